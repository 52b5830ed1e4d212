#pragma once

#include "PositionedLetterForm.h"

namespace letters {

// Carta de Recomendação, for a member travelling or visiting.
class TFCartaRecom : public PositionedLetterForm {
    Q_OBJECT
public:
    explicit TFCartaRecom(forms::TDm& dm, QWidget* parent = nullptr)
        : PositionedLetterForm(LetterKind::Recommendation, dm, parent)
    {}
};

} // namespace letters
