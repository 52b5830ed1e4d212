#pragma once

#include "CodeTableForm.h"

namespace churches {

// The neighbourhoods of addresses.
class TFCadBairro : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadBairro(forms::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
