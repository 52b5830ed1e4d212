#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace shell {

// One of the user administration's small panels (" Adicionar ", " Alterar ", " Deletar "): a user name and
// a password to confirm before the action. Object names start with `prefix` ("adicionar" -> "adicionarUsuarioEdit").
class LoginPanel : public QGroupBox {
    Q_OBJECT
public:
    LoginPanel(const QString& title, const QString& prefix, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QString name() const;
    QString password() const;

    // Shows the panel with empty boxes and the cursor in the name box.
    void start();
    void clearBoxes();

Q_SIGNALS:
    void confirmed(); // "OK"
    void nameTyped(const QString& name);

private:
    QLineEdit* m_nameEdit;
    QLineEdit* m_passwordEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace shell
