#pragma once

#include "CodeTableForm.h"

namespace churches {

// The situations a member can be in.
class TFCadSitMem : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadSitMem(forms::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
