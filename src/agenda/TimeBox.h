#pragma once

#include "platform/ui/MaskLineEdit.h"

#include <QTime>

namespace agenda {

// The posting forms' "Horas": hours and minutes typed over the mask "!90:00;1;_". Leaving it with a time that does
// not exist says "Hora inválida" and keeps the cursor in it; an untouched box holds no time.
class TimeBox : public ui::MaskLineEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);

    QTime time() const; // invalid when nothing or an impossible time was typed

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_warning = false;
};

} // namespace agenda
