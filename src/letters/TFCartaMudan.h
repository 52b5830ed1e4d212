#pragma once

#include "PositionedLetterForm.h"

namespace letters {

// Carta de Mudança, issued for a member moving to another city.
class TFCartaMudan : public PositionedLetterForm {
    Q_OBJECT
public:
    explicit TFCartaMudan(forms::TDm& dm, QWidget* parent = nullptr)
        : PositionedLetterForm(LetterKind::Change, dm, parent)
    {}
};

} // namespace letters
