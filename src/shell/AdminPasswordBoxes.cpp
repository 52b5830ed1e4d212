/*
 * Puts two password boxes, the new password and its repetition, in a form labelled with the
 * administrator's name from Users. check passes both texts to Users::checkNewAdministratorPassword
 * and puts the cursor in the box to retype; password returns the first box's text.
 */
#include "AdminPasswordBoxes.h"

#include "Users.h"

#include <QFormLayout>
#include <QLineEdit>

namespace shell {

namespace {

QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#', as in the login
    return edit;
}

} // namespace

AdminPasswordBoxes::AdminPasswordBoxes(QWidget* parent)
    : QWidget(parent), m_password(passwordBox(QStringLiteral("novaSenhaEdit"), this)),
      m_confirmation(passwordBox(QStringLiteral("confirmaSenhaEdit"), this))
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Nova senha de %1:").arg(Users::administrator()), m_password);
    form->addRow(QStringLiteral("Repita a nova senha:"), m_confirmation);
}

QString AdminPasswordBoxes::check()
{
    // An empty refusal means the pair was accepted; a non-empty one is returned unchanged for the
    // caller to show.
    const QString refusal = Users::checkNewAdministratorPassword(m_password->text(), m_confirmation->text());
    if (!refusal.isEmpty()) {
        // A mismatch is retyped in the second box; anything else starts again at the first.
        QLineEdit* fault = refusal == QString::fromUtf8(Users::NewPasswordMismatch) ? m_confirmation : m_password;
        fault->setFocus();
        // Selecting all lets the next typing replace the refused text.
        fault->selectAll();
    }
    return refusal;
}

QString AdminPasswordBoxes::password() const
{
    return m_password->text();
}

} // namespace shell
