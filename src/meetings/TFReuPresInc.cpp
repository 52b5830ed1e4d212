/*
 * Lets the user add members to one meeting's attendance list, one row at a time. The participants
 * table is filtered to the meeting and feeds a grid and a navigator. Entering insert state fills
 * the congregation chooser, and picking a congregation fills the member chooser. Posting runs
 * completeRow, which insists on both choices and refuses a member already on the list. It then
 * copies the member's CdIgreja, CdAss and CdMin and the meeting's date and times into the row, and
 * marks the row absent. Leaving insert state, by post or cancel, empties both choosers again.
 */
#include "TFReuPresInc.h"

#include "MeetingStore.h"
#include "MeetingTables.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace meetings {

using Nav = ui::DbNavigator::Button;

namespace {

// The fields of the row of `table` whose `key` is `value`.
db::QueryDef oneRow(const QString& table, const QStringList& fields, const QString& key, const QVariant& value)
{
    // Callers open the query and read the fields with value(), so the key is expected to match at
    // most one row.
    db::QueryDef q;
    q.from = table;
    q.select = fields;
    q.where = db::Filter::eq(key, value);
    return q;
}

} // namespace

TFReuPresInc::TFReuPresInc(forms::TDm& dm, int meeting, QWidget* parent)
    : ui::Form(parent), m_meeting(meeting), m_participants(dm.database(), QStringLiteral("TbReuPres"))
{
    setObjectName(QStringLiteral("TFReuPresInc"));
    setWindowTitle(QStringLiteral("Inclusão de novos participantes na reunião"));
    MeetingTables::prepareParticipants(m_participants, this);
    // Only this meeting's rows are shown, and the new-record hook sets CdReuniao so a freshly
    // inserted row still matches the filter.
    m_participants.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
    m_participants.onNewRecord(this, [this](db::DataSet& ds) { ds.setValue(QStringLiteral("CdReuniao"), m_meeting); });
    // completeRow may throw db::Abort, which stops the post and leaves the row in insert state.
    m_participants.onBeforePost(this, [this](db::DataSet& ds) { completeRow(ds); });
    ui::runDbAction([this] { m_participants.open(); });

    auto* layout = new QVBoxLayout(this);
    m_grid = new ui::DbGrid(&m_participants, {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                              {QStringLiteral("Controle"), QStringLiteral("Controle")},
                                              {QStringLiteral("Obs"), QStringLiteral("Obs")},
                                              {QStringLiteral("Ministerio"), QStringLiteral("Ministerio")},
                                              {QStringLiteral("Igreja"), QStringLiteral("Igreja")}});
    m_grid->setObjectName(QStringLiteral("participantesGrid"));
    layout->addWidget(m_grid, 1);

    auto* choosers = new QFormLayout;
    m_congregations = new QComboBox(this);
    m_congregations->setObjectName(QStringLiteral("igrejaCombo"));
    m_members = new QComboBox(this);
    m_members->setObjectName(QStringLiteral("membroCombo"));
    choosers->addRow(QStringLiteral("Igreja"), m_congregations);
    choosers->addRow(QStringLiteral("Membro"), m_members);
    layout->addLayout(choosers);
    // QComboBox::activated fires only on a user choice, so the setCurrentIndex(-1) calls below
    // never trigger a member reload.
    connect(m_congregations, &QComboBox::activated, this, [this] { congregationChosen(); });

    // The navigator offers Insert but no Edit or Delete buttons.
    m_navigator = new ui::DbNavigator(
        &m_participants, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Post, Nav::Cancel}, this);
    m_navigator->setObjectName(QStringLiteral("participantesNavigator"));
    layout->addWidget(m_navigator);
    connect(&m_participants, &db::DataSet::stateChanged, this, &TFReuPresInc::stateChanged);
    // Called once by hand because the signal only reports later changes; the table has just opened
    // and is not inserting, so the choosers start disabled and empty.
    stateChanged(m_participants.state());
    setMinimumSize(640, 440);
    resize(760, 520);
}

void TFReuPresInc::stateChanged(db::DataSet::State state)
{
    const bool inserting = state == db::DataSet::State::Insert;
    m_congregations->setEnabled(inserting);
    m_members->setEnabled(inserting);
    if (!inserting) {
        // Clearing on every non-insert state means the next insert reloads the congregations from
        // scratch instead of appending a second copy.
        clearChoosers();
        return;
    }
    ui::runDbAction([this] {
        db::QueryDef congregations;
        congregations.from = QStringLiteral("TbIgr2");
        congregations.select = {QStringLiteral("Reg2"), QStringLiteral("Igreja")};
        congregations.order = {{QStringLiteral("Igreja")}};
        db::Query q(m_participants.database());
        q.setDefinition(congregations);
        q.open();
        for (int row = 0; row < q.recordCount(); ++row)
            m_congregations->addItem(q.valueAt(row, QStringLiteral("Igreja")).toString(),
                                     q.valueAt(row, QStringLiteral("Reg2")));
    });
    // Without this, the combo would show its first item as chosen; with no choice, completeRow
    // refuses the post until the user picks one.
    m_congregations->setCurrentIndex(-1);
    m_congregations->setFocus();
}

void TFReuPresInc::clearChoosers()
{
    m_congregations->clear();
    m_members->clear();
}

void TFReuPresInc::congregationChosen()
{
    // Cleared first so members of an earlier congregation never linger; when no congregation is
    // chosen, the list stays empty.
    m_members->clear();
    const QVariant congregation = m_congregations->currentData();
    if (congregation.isNull())
        return;
    ui::runDbAction([&] {
        db::QueryDef members;
        members.from = QStringLiteral("TbCad");
        members.select = {QStringLiteral("Registro"), QStringLiteral("Nome")};
        // Only active members of the chosen congregation are listed, ordered by name and then
        // Registro, so namesakes keep a fixed order.
        members.where =
            db::Filter::eq(QStringLiteral("Ativo"), true) && db::Filter::eq(QStringLiteral("CodIgr"), congregation);
        members.order = {{QStringLiteral("Nome")}, {QStringLiteral("Registro")}};
        db::Query q(m_participants.database());
        q.setDefinition(members);
        q.open();
        for (int row = 0; row < q.recordCount(); ++row)
            m_members->addItem(q.valueAt(row, QStringLiteral("Nome")).toString(),
                               q.valueAt(row, QStringLiteral("Registro")));
    });
    m_members->setCurrentIndex(-1);
}

void TFReuPresInc::completeRow(db::DataSet& ds)
{
    // Only new rows are checked and filled; posts of existing rows pass through unchanged.
    if (ds.state() != db::DataSet::State::Insert)
        return;
    if (m_congregations->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Qual a igreja?"));
        m_congregations->setFocus();
        throw db::Abort();
    }
    if (m_members->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Qual o membro?"));
        m_members->setFocus();
        throw db::Abort();
    }
    db::Database& database = ds.database();
    const QVariant member = m_members->currentData();
    const db::Filter onList =
        db::Filter::eq(QStringLiteral("CdReuniao"), m_meeting) && db::Filter::eq(QStringLiteral("CdMem"), member);
    // This counts rows already saved in the database for this meeting and member. So a member
    // already on the list, even one the grid does not show, is refused before any field is
    // written.
    if (database.count(QStringLiteral("TbReuPres"), onList) > 0) {
        ui::dialogs().information(
            QStringLiteral("\"%1\" já está cadastrado(a) nesta reunião!").arg(m_members->currentText()));
        clearChoosers();
        m_grid->setFocus();
        throw db::Abort{true};
    }
    db::Query m(database);
    m.setDefinition(oneRow(QStringLiteral("TbCad"), {"CodIgr", "CdAss", "CdMin"}, QStringLiteral("Registro"), member));
    m.open();
    db::Query meeting(database);
    meeting.setDefinition(
        oneRow(QStringLiteral("TbReuniao"), {"Data", "HoraIni", "HoraFim"}, QStringLiteral("Cod"), m_meeting));
    meeting.open();
    // CdReuniao is set again here, not just on the new record, so the saved row always carries
    // this form's meeting.
    ds.setValue(QStringLiteral("CdReuniao"), m_meeting);
    ds.setValue(QStringLiteral("CdIgreja"), m.value(QStringLiteral("CodIgr")));
    ds.setValue(QStringLiteral("CdMem"), member);
    ds.setValue(QStringLiteral("CdAss"), m.value(QStringLiteral("CdAss")));
    ds.setValue(QStringLiteral("CdMin"), m.value(QStringLiteral("CdMin")));
    for (const char* f : {"Data", "HoraIni", "HoraFim"})
        ds.setValue(QLatin1String(f), meeting.value(QLatin1String(f)));
    // Every row added here starts as absent; presence is marked later on the attendance list form.
    ds.setValue(QStringLiteral("CdControle"), int(Absent));
}

} // namespace meetings
