#pragma once

#include "CodeTableForm.h"

namespace churches {

// The neighbourhoods of addresses.
class TFCadBairro : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadBairro(shell::TDm& dm, QWidget* parent = nullptr);
};

} // namespace churches
