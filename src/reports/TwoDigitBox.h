#pragma once

#include <QLineEdit>

namespace reports {

// A day or month box of two digits: only digits and backspace are typed (any other character beeps), and the
// second digit moves the cursor on. Leaving it for another control of the same window is reported, so the screen
// can check the value and take the cursor back.
class TwoDigitBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TwoDigitBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace reports
