/*
 * Turns the chosen member, congregation, typed inputs and print options into a positioned letter,
 * shows it in a preview, and records each issued letter as a row of the design's history table.
 * applyCongregation sets m_congregation. values(), the history filter and saveIssue all read it,
 * so until a congregation is applied they work with code 0. Preview and save first run the
 * design's checks through passes, which stops at the first empty input. Database work runs inside
 * ui::runDbAction, and savePosition uses its boolean result to tell whether the save succeeded.
 */
#include "LetterPage.h"
#include "PositionedLetterForm.h"

#include "datastore/Conventions.h"
#include "datastore/PrintPosition.h"
#include "datastore/Signatories.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace letters {

namespace {

const QString kCdMembro = QStringLiteral("CdMembro");
const QString kCdIgreja = QStringLiteral("CdIgreja");
const QString kRegistro = QStringLiteral("Registro");
constexpr int CongregacaoLength = 20; // TbCartMud.Congregacao keeps 20 of a sector name's 30

QString dateText(const QVariant& v)
{
    // Converts the value to a QDate and then formats it for the screen.
    return datastore::screenDate(v.toDate());
}

// The head church's contact lines, which the report header does not carry.
void readContacts(db::Database& db, LetterValues& v)
{
    // Opened read-only. Only the first row is read, so a profile table with several rows
    // contributes its first one.
    db::Table profile(db, QStringLiteral("TbIgr"));
    profile.setReadOnly(true);
    profile.open();
    // With no profile row, fone, mail and site keep the values LetterValues starts with.
    if (profile.isEmpty())
        return;
    profile.first();
    v.fone = profile.asString(QStringLiteral("IgrFone")).trimmed();
    v.mail = profile.asString(QStringLiteral("IgrMail")).trimmed();
    v.site = profile.asString(QStringLiteral("IgrSite")).trimmed();
}

} // namespace

void PositionedLetterForm::applyCongregation(int reg2)
{
    // Stored first because applyHistoryFilter, values() and saveIssue all read it.
    m_congregation = reg2;
    db::Filter members = db::Filter::eq(QStringLiteral("CodIgr"), reg2);
    // Designs marked membersOnly also require Membro = 1, on top of the congregation.
    if (m_design.membersOnly)
        members = members && db::Filter::eq(QStringLiteral("Membro"), 1);
    ui::runDbAction([&] {
        m_members.setFilter(members);
        // Moving to the first row selects a member, so the member combo and the read-only member
        // fields show someone at once.
        m_members.first();
    });
    applyHistoryFilter();
    // The member shown has changed, so saving stays off until a member is activated in the list
    // again.
    m_saveIssue->setEnabled(false);
}

void PositionedLetterForm::applyHistoryFilter()
{
    ui::runDbAction([this] {
        // An empty filter lists every church's letters. Otherwise only the current congregation's
        // are listed. This also runs when the "all churches" box is toggled.
        m_history.setFilter(m_allChurches->isChecked() ? db::Filter() : db::Filter::eq(kCdIgreja, m_congregation));
        m_history.first();
    });
}

QWidget* PositionedLetterForm::inputWidget(LetterInput input) const
{
    // Returns null for an input the design does not include, because QHash::value returns a
    // default-constructed value.
    return m_inputs.value(int(input));
}

QString PositionedLetterForm::inputText(LetterInput input) const
{
    QWidget* w = inputWidget(input);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().trimmed();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex() < 0 ? QString() : combo->currentText().trimmed();
    return {};
}

int PositionedLetterForm::sectorCode(LetterInput input) const
{
    auto* combo = qobject_cast<QComboBox*>(inputWidget(input));
    // The item data holds TbSetor.Cod. A missing combo or no selection gives 0, which values()
    // treats as "no sector".
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

bool PositionedLetterForm::passes(const QVector<LetterCheck>& checks)
{
    // Checks run in the design's order, so its first empty input is the one reported.
    for (const LetterCheck& check : checks) {
        if (!inputText(check.input).isEmpty())
            continue;
        ui::dialogs().information(check.message);
        // Focus moves only when the input exists on this design.
        if (QWidget* w = inputWidget(check.input))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

LetterValues PositionedLetterForm::values()
{
    db::Database& db = m_dm.database();
    LetterValues v;
    v.church = datastore::ChurchHeader::church(db);
    readContacts(db, v);
    // Member fields come from the row currently selected in the member list. With no members they
    // stay at their defaults.
    if (!m_members.isEmpty()) {
        v.nome = m_members.asString(QStringLiteral("Nome")).trimmed();
        v.nascimento = dateText(m_members.value(QStringLiteral("DataNascimento")));
        v.natural = m_members.asString(QStringLiteral("Cid_Nasc")).trimmed();
        v.estadoCivil = m_members.asString(QStringLiteral("Estado_Civil")).trimmed();
        v.sexo = m_members.asString(QStringLiteral("Sx")).trimmed();
        v.batismo = dateText(m_members.value(QStringLiteral("DataBatismo")));
        v.admissao = dateText(m_members.value(QStringLiteral("DataAdmissao")));
        v.consagracao = dateText(m_members.value(QStringLiteral("DataConsag")));
        v.cargo = m_members.asString(QStringLiteral("Car_go")).trimmed();
        // A member whose office lookup is empty is printed as "Membro".
        if (v.cargo.isEmpty())
            v.cargo = QStringLiteral("Membro");
    }
    // The congregation's name is looked up by its Reg2 code in TbIgr2.
    v.congregacao =
        db.lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), m_congregation, QStringLiteral("Igreja"))
            .toString()
            .trimmed();
    v.destino =
        inputText(m_design.kind == LetterKind::Change ? LetterInput::DestinationCity : LetterInput::Destination);
    // Code and name are filled only when a sector is selected. For example, a selected item with
    // data 7 gives setorCod "7" and its combo text as setorNome.
    if (sectorCode(LetterInput::Sector) > 0) {
        v.setorCod = QString::number(sectorCode(LetterInput::Sector));
        v.setorNome = inputText(LetterInput::Sector);
    }
    if (sectorCode(LetterInput::DestinationSector) > 0) {
        v.paraSetorCod = QString::number(sectorCode(LetterInput::DestinationSector));
        v.paraSetorNome = inputText(LetterInput::DestinationSector);
    }
    // The place text, a comma and a space, then the chosen date in long form. With an empty place
    // the text starts with ", ".
    v.cidadeData = inputText(LetterInput::Place) + QStringLiteral(", ") + datastore::DataExtenso(m_date->date());
    // Checking "administração" signs with the head church's names. Otherwise the current
    // congregation's signatories are used.
    const datastore::Signatories names = m_administration->isChecked()
                                             ? datastore::Signatories::headChurch(db)
                                             : datastore::Signatories::congregation(db, m_congregation);
    v.pastor = m_withPastor->isChecked() ? names.pastor : QString();
    v.secretario = m_withSecretary->isChecked() ? names.secretario : QString();
    // m_obs exists only for designs with observations.
    if (m_obs)
        v.obs = m_obs->toPlainText().trimmed();
    return v;
}

report::RenderedDocument PositionedLetterForm::document()
{
    report::RenderedDocument out;
    ui::runDbAction([&] {
        // values() reads the database, so it runs inside the action along with the layout.
        report::PositionedDoc doc = LetterPage::document(m_design.kind, values());
        doc.mode =
            m_dataOnly->isChecked() ? report::PositionedDoc::Mode::DataOnly : report::PositionedDoc::Mode::DataAndForm;
        // The position as the screen shows it, saved or not.
        doc.topOffset = m_vertical->value();
        doc.leftOffset = m_horizontal->value();
        doc.printedAt = os::clock().now();
        // A single-row source makes the layout render the letter once. If the action fails, out
        // stays default-constructed with no pages.
        out = report::PositionedLayout::layout(doc, report::MemoryRowSource({QStringLiteral("Carta")}, {{1}}));
    });
    return out;
}

void PositionedLetterForm::preview()
{
    if (m_members.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return;
    }
    if (!passes(m_design.previewChecks))
        return;
    const report::RenderedDocument doc = document();
    // Nothing opens when the document came back with no pages.
    if (!doc.pages.isEmpty())
        report::preview(doc, this);
}

bool PositionedLetterForm::saveIssue()
{
    if (m_members.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para salvar!"));
        return false;
    }
    if (!passes(m_design.saveChecks))
        return false;
    // The member's Registro becomes the history row's CdMembro and is the key of the duplicate
    // check.
    const QVariant member = m_members.value(kRegistro);
    bool saved = false;
    ui::runDbAction([&] {
        // Among the letters listed: the congregation's, or every one while all are shown.
        db::Filter listed = db::Filter::eq(kCdMembro, member);
        if (!m_allChurches->isChecked())
            listed = listed && db::Filter::eq(kCdIgreja, m_congregation);
        // One letter per member among the rows the history tab currently lists. The returns inside
        // the lambda leave saved false.
        if (m_dm.database().count(m_design.historyTable, listed) > 0) {
            ui::dialogs().information(QStringLiteral("Membro já cadastrado!"));
            return;
        }
        m_history.append();
        m_history.setValue(kCdIgreja, m_congregation);
        m_history.setValue(kCdMembro, member);
        m_history.setValue(QStringLiteral("Local"), inputText(LetterInput::Place));
        m_history.setValue(QStringLiteral("Data"), m_date->date());
        if (m_design.kind == LetterKind::Change) {
            // Change letters store the sector name cut to 20 characters, so a 30-character name
            // keeps its first 20.
            m_history.setValue(QStringLiteral("Congregacao"), inputText(LetterInput::Sector).left(CongregacaoLength));
            m_history.setValue(QStringLiteral("Cidade"), inputText(LetterInput::DestinationCity));
        } else {
            // Recommendation letters take their destination from the Sector input, and the
            // remaining non-Change kinds from DestinationSector. Non-Change rows also copy the
            // member's ministry, office and consecration date.
            const LetterInput to =
                m_design.kind == LetterKind::Recommendation ? LetterInput::Sector : LetterInput::DestinationSector;
            m_history.setValue(QStringLiteral("ParaSetor"), inputText(to));
            m_history.setValue(QStringLiteral("CdMinisterio"), m_members.value(QStringLiteral("CdMin")));
            m_history.setValue(QStringLiteral("CdCargo"), m_members.value(QStringLiteral("CdCargo")));
            m_history.setValue(QStringLiteral("DataCons"), m_members.value(QStringLiteral("Data_Cons")));
        }
        if (m_obs)
            m_history.setValue(QStringLiteral("Obs"), m_obs->toPlainText());
        // Whether the append was stored.
        saved = m_history.post();
    });
    // If post failed or the action threw while the row was pending, the half-filled row is dropped
    // so the table does not stay in edit mode.
    if (m_history.isEditing())
        m_history.cancel();
    if (saved)
        m_saveIssue->setEnabled(false);
    return saved;
}

void PositionedLetterForm::savePosition()
{
    const datastore::PrintPosition position{m_vertical->value(), m_horizontal->value()};
    // The button is disabled only when the save succeeds, so after a failed save done() still asks
    // before closing.
    if (ui::runDbAction([&] { position.save(m_dm.database(), m_design.topField, m_design.leftField); }))
        m_savePosition->setEnabled(false);
}

void PositionedLetterForm::done(int result)
{
    // The button is enabled only when a spin box changed after the window opened or after the last
    // save.
    if (m_savePosition->isEnabled() &&
        ui::dialogs().question(QStringLiteral("Você fez alterações no posicionamento do relatório!\nDeseja Salvar?")))
        savePosition();
    // The window closes whatever the answer was and whether or not the save worked.
    ui::Form::done(result);
}

} // namespace letters
