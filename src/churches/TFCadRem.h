#pragma once

#include "CodeTableForm.h"

namespace churches {

// The kinds of removal of a member.
class TFCadRem : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadRem(forms::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
