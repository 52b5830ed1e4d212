#pragma once

#include "CodeTableForm.h"

namespace churches {

// The kinds of admission of a member.
class TFCadAdm : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadAdm(forms::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
