#pragma once

#include <QWidget>

class QLineEdit;

namespace shell {

// The administrator's new password, typed twice, wherever Kelma leaves the initial password behind.
class AdminPasswordBoxes : public QWidget {
    Q_OBJECT
public:
    explicit AdminPasswordBoxes(QWidget* parent = nullptr);

    // The refusal to show, with the cursor already in the box at fault; empty when the password may be stored.
    QString check();
    QString password() const;

    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* confirmationEdit() const { return m_confirmation; }

private:
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
};

} // namespace shell
