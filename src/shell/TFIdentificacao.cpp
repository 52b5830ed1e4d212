/*
 * Asks in one dialog for the church identity fields of the data module's TbIgr and for the
 * administrator's password. One line edit is made per identityFields entry, capped at its column's
 * stored length and kept in m_edits by field name. accept() checks the name and the password
 * boxes, then writes the profile row and the password inside one transaction. needed() tells from
 * a blank Igreja field whether askIfNeeded() shows the dialog.
 */
#include "TFIdentificacao.h"

#include "AdminPasswordBoxes.h"
#include "forms/TDm.h"
#include "Users.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

struct IdentityField {
    const char* field;
    const char* caption;
};

// The field names must match TbIgr's columns: the constructor reads each length from the table
// definition, and accept() writes by these names.
const IdentityField identityFields[] = {
    {"Igreja", "Nome da Igreja:"}, {"Missao", "Missão:"}, {"Endereco", "Endereço:"}, {"Bairro", "Bairro:"},
    {"Cidade", "Cidade:"},         {"Uf", "UF:"},         {"Cep", "CEP:"},
};

} // namespace

TFIdentificacao::TFIdentificacao(forms::TDm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_password(nullptr)
{
    setWindowTitle(QStringLiteral("Identificação da Igreja"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Informe os dados da Igreja Matriz desta instalação.")));
    auto* form = new QFormLayout;
    const db::TableDef& def = dm.TbIgr.def();
    for (const IdentityField& f : identityFields) {
        const QString name = QLatin1String(f.field);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name.toLower() + QStringLiteral("Edit"));
        edit->setMaxLength(def.field(name)->length);
        // UF is upper-cased as it is typed; textEdited is not raised by setText, so the handler
        // does not trigger itself.
        if (name == QLatin1String("Uf"))
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) { edit->setText(t.toUpper()); });
        form->addRow(QString::fromUtf8(f.caption), edit);
        m_edits.insert(name, edit);
    }
    layout->addLayout(form);
    auto* admin = new QGroupBox(QStringLiteral("Senha do administrador"), this);
    m_password = new AdminPasswordBoxes(admin);
    (new QVBoxLayout(admin))->addWidget(m_password);
    layout->addWidget(admin);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFIdentificacao::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFIdentificacao::reject);
    layout->addWidget(buttons);
}

bool TFIdentificacao::needed(forms::TDm& dm)
{
    // Opens the table if it is closed, so this can be called on a fresh start; a name made only of
    // spaces counts as missing.
    if (!dm.TbIgr.isActive())
        dm.TbIgr.open();
    return dm.TbIgr.asString(QStringLiteral("Igreja")).trimmed().isEmpty();
}

void TFIdentificacao::askIfNeeded(forms::TDm& dm)
{
    if (!needed(dm))
        return;
    TFIdentificacao dialog(dm);
    dialog.exec();
}

void TFIdentificacao::accept()
{
    // Both checks run before anything is written, and both leave the dialog open; the refusal text
    // from the password boxes is shown as it stands.
    if (m_edits.value(QStringLiteral("Igreja"))->text().trimmed().isEmpty()) {
        ui::dialogs().warning(QStringLiteral("Informe o nome da igreja."));
        m_edits.value(QStringLiteral("Igreja"))->setFocus();
        return;
    }
    const QString refusal = m_password->check();
    if (!refusal.isEmpty()) {
        ui::dialogs().warning(refusal);
        return;
    }
    db::Table& profile = m_dm.TbIgr;
    bool posted = false;
    try {
        // Both or neither: a named church with the administrator still on the initial password is not set up.
        db::Transaction transaction(m_dm.database());
        // With no profile row yet, one is appended; otherwise the current row is edited.
        if (profile.isEmpty())
            profile.append();
        else
            profile.edit();
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            profile.setValue(it.key(), it.value()->text().trimmed());
        // A post that returns false cancels the row and returns with the dialog open, before the
        // password write and the commit.
        if (!profile.post()) {
            profile.cancel();
            return;
        }
        posted = true;
        Users::setPassword(m_dm.database(), Users::administrator(), m_password->password());
        transaction.commit();
    } catch (const db::DbError& e) {
        // Any database error, from the row or from the password, cancels the edit and shows its
        // message; the dialog stays open for another try.
        profile.cancel();
        if (posted)
            profile.refresh(); // the rolled-back row must not stay on show
        ui::dialogs().error(e.message());
        return;
    }
    QDialog::accept();
}

} // namespace shell
