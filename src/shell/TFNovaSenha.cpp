/*
 * Shows a note naming the administrator, the AdminPasswordBoxes and OK/Cancel buttons. OK closes
 * the dialog as Accepted only after check() returns no refusal and Users::setPassword has stored
 * the new password. A refusal brings up a warning, and a database error an error dialog; in both
 * cases the dialog stays open. ask builds the dialog on the stack and reports whether it was
 * accepted.
 */
#include "TFNovaSenha.h"

#include "AdminPasswordBoxes.h"
#include "forms/EnterAsTab.h"
#include "Users.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TFNovaSenha::TFNovaSenha(db::Database& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_boxes(new AdminPasswordBoxes(this))
{
    setObjectName(QStringLiteral("TFNovaSenha"));
    setWindowTitle(QStringLiteral("Nova Senha do Administrador"));
    const QString text = QStringLiteral("A senha inicial não dá acesso a %1.\nEscolha a nova senha para continuar.");
    auto* note = new QLabel(text.arg(Users::administrator()), this);
    note->setObjectName(QStringLiteral("avisoLabel"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFNovaSenha::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFNovaSenha::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_boxes);
    layout->addWidget(buttons);

    auto* enter = new forms::EnterAsTab(this);
    enter->watch(m_boxes->passwordEdit());
    m_boxes->passwordEdit()->setFocus();
}

bool TFNovaSenha::ask(db::Database& db, QWidget* parent)
{
    TFNovaSenha dialog(db, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TFNovaSenha::accept()
{
    // An empty string means the boxes passed; any other text is the reason shown.
    const QString refusal = m_boxes->check();
    if (!refusal.isEmpty()) {
        ui::dialogs().warning(refusal);
        return;
    }
    try {
        // The password is stored for the administrator's name only, whatever user began the login.
        Users::setPassword(m_db, Users::administrator(), m_boxes->password());
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return;
    }
    QDialog::accept();
}

} // namespace shell
