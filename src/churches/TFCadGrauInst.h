#pragma once

#include "CodeTableForm.h"

namespace churches {

// The education levels.
class TFCadGrauInst : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadGrauInst(forms::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
