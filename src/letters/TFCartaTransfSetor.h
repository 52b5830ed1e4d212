#pragma once

#include "PositionedLetterForm.h"

namespace letters {

// the letter that moves a member from one sector to another.
class TFCartaTransfSetor : public PositionedLetterForm {
    Q_OBJECT
public:
    explicit TFCartaTransfSetor(forms::TDm& dm, QWidget* parent = nullptr)
        : PositionedLetterForm(LetterKind::SectorTransfer, dm, parent)
    {}
};

} // namespace letters
