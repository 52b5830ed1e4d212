/*
 * Builds a titled group with a name box, a password box that hides its characters, and OK/Cancel
 * buttons. OK and typing are passed on as signals. The panel starts hidden and appears through
 * start().
 */
#include "LoginPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

LoginPanel::LoginPanel(const QString& title, const QString& prefix, QWidget* parent) : QGroupBox(title, parent)
{
    setObjectName(prefix + QStringLiteral("Panel"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(prefix + QStringLiteral("UsuarioEdit"));
    // Names longer than 12 characters cannot be typed.
    m_nameEdit->setMaxLength(12);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(prefix + QStringLiteral("SenhaEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(prefix + QStringLiteral("OkButton"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(prefix + QStringLiteral("CancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    grid->addWidget(m_passwordEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // OK only emits confirmed; the panel stays shown and the boxes keep their text until the
    // receiver acts.
    connect(m_okButton, &QPushButton::clicked, this, &LoginPanel::confirmed);
    // Cancel hides the panel without clearing it; start() clears the boxes the next time the panel
    // is shown.
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    // Every change in the name box is forwarded, including the change clear() makes in clearBoxes
    // when the box had text.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &LoginPanel::nameTyped);
    hide();
}

QString LoginPanel::name() const
{
    return m_nameEdit->text();
}

QString LoginPanel::password() const
{
    return m_passwordEdit->text();
}

void LoginPanel::start()
{
    clearBoxes();
    show();
    // Focus is set after show so it lands on the now-visible name box.
    m_nameEdit->setFocus();
}

void LoginPanel::clearBoxes()
{
    m_nameEdit->clear();
    m_passwordEdit->clear();
}

} // namespace shell
