/*
 * Carries out the family register's actions: adding, altering, saving, cancelling and deleting
 * families, refreshing the leader data copied into each family, ordering, the household panel,
 * finding a member's family and previewing the reports. Most actions return at once while a family
 * row is being edited, and database work runs inside ui::runDbAction, so a failure ends only that
 * action. beforeSave refuses a leader that FamilyRules rejects by throwing db::Abort, and records
 * in m_leaderMissing whether the leader's data could be copied. refreshCopies posts every family
 * and reads that flag after each post. showFamilyOf keeps a member in m_subject until the family
 * table is active, and locateSubject uses it once.
 */
#include "FamilyMembersPanel.h"
#include "FamilyRules.h"
#include "TFCadFam.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QToolBar>

namespace community {

namespace {

const QString CodFam = QStringLiteral("CodFam");
const QString Lider = QStringLiteral("Lider");
const QString LeaderMissing = QStringLiteral("Líder não encontrado no cadastro de membros: mantidos os dados "
                                             "copiados antes.");

} // namespace

void TFCadFam::addFamily()
{
    if (m_families.isEditing())
        return;
    // Focus moves to the leader box before the append; it moves there again afterwards only if the
    // append succeeded and left the table editing.
    m_leader->setFocus();
    // Without a congregation the scope says so and refuses the row.
    if (ui::runDbAction([this] { m_families.append(); }) && m_families.isEditing())
        m_leader->setFocus();
}

void TFCadFam::alterFamily()
{
    // An empty list has no row to alter, so the action returns.
    if (m_families.isEditing() || m_families.isEmpty())
        return;
    if (ui::runDbAction([this] { m_families.edit(); }))
        m_leader->setFocus();
}

bool TFCadFam::save()
{
    // Returns false when no row is open, so callers can tell that nothing was posted.
    if (!m_families.isEditing())
        return false;
    bool posted = false;
    // If the post throws, runDbAction catches it and posted stays false.
    ui::runDbAction([this, &posted] { posted = m_families.post(); });
    return posted;
}

void TFCadFam::cancel()
{
    m_families.cancel();
}

// A family without a leader is not checked; on Edit the family's own CodFam goes to leaderCheck,
// for example 12 when altering family 12, and on Insert 0 goes instead.
void TFCadFam::beforeSave(db::DataSet& family)
{
    const QVariant leader = family.value(Lider);
    if (!leader.isNull()) {
        const qint64 own = family.state() == db::DataSet::State::Edit ? family.value(CodFam).toLongLong() : 0;
        const FamilyRules::Check check = FamilyRules::leaderCheck(m_dm.database(), leader.toLongLong(), own);
        if (check != FamilyRules::Check::Ok) {
            ui::dialogs().information(FamilyRules::leaderMessage(check));
            // The message comes first, then Abort stops the save with the row still open for
            // correction.
            throw db::Abort();
        }
    }
    // The flag is true only when a leader is set and copyLeader fails; a family with no leader
    // clears both the flag and the status line.
    m_leaderMissing = !leader.isNull() && !FamilyRules::copyLeader(family);
    m_status->setText(m_leaderMissing ? LeaderMissing : QString());
}

// Checks the picked leader at once instead of waiting for the save, using the same own-code rule
// as beforeSave.
void TFCadFam::leaderPicked()
{
    if (!m_families.isEditing())
        return;
    const QVariant leader = m_families.value(Lider);
    if (leader.isNull())
        return;
    const qint64 own = m_families.state() == db::DataSet::State::Edit ? m_families.value(CodFam).toLongLong() : 0;
    FamilyRules::Check check = FamilyRules::Check::Ok;
    // If the check itself fails, the edit stays open and nothing is cancelled.
    if (!ui::runDbAction([&] { check = FamilyRules::leaderCheck(m_dm.database(), leader.toLongLong(), own); }))
        return;
    if (check == FamilyRules::Check::Ok)
        return;
    ui::dialogs().information(FamilyRules::leaderMessage(check));
    // A refused leader cancels the whole row, including the other fields typed so far.
    m_families.cancel();
}

void TFCadFam::deleteFamily()
{
    if (m_families.isEditing() || m_families.isEmpty())
        return;
    // A family that still has household members cannot be deleted; if the count fails, the
    // deletion does not go ahead.
    bool members = false;
    if (!ui::runDbAction(
            [&] { members = FamilyRules::hasMembers(m_dm.database(), m_families.value(CodFam).toLongLong()); }))
        return;
    if (members) {
        ui::dialogs().information(QStringLiteral("Existe membros cadastrado nesta família!, não pode excluir!"));
        return;
    }
    if (ui::dialogs().question(QStringLiteral("Deseja realmente eliminar registro selecionado?")))
        ui::runDbAction([this] { m_families.remove(); });
}

// Posts every family again without changing it, so the leader data is copied afresh, and counts
// the families whose leader was not found.
void TFCadFam::refreshCopies()
{
    if (m_families.isEditing())
        return;
    int missing = 0;
    const bool done = ui::runDbAction([&] {
        // Sets the order to CodFam, and it stays CodFam afterwards, so the reports use that order
        // too.
        setOrder(CodFam);
        // One write to disk for the whole list; a failure leaves every family as it was.
        m_dm.database().transaction([&] {
            // recordCount is read on each pass; every row is opened and posted with no change.
            for (int row = 0; row < m_families.recordCount(); ++row) {
                m_families.moveTo(row);
                m_families.edit();
                if (!m_families.post())
                    throw db::Abort();
                // m_leaderMissing is read right after each post, before the next row sets it
                // again.
                missing += m_leaderMissing ? 1 : 0;
            }
        });
        m_families.first();
    });
    // After a failure, any open edit is dropped and the rows are read again, so the grid shows
    // what the database holds after the rollback.
    if (!done) {
        m_families.cancel();
        ui::runDbAction([this] { m_families.refresh(); });
        return;
    }
    // With missing = 3 the line reads "3 família(s) com líder não encontrado…"; with 0 it is
    // cleared.
    m_status->setText(missing == 0 ? QString()
                                   : QStringLiteral("%1 família(s) com líder não encontrado no cadastro de membros: "
                                                    "mantidos os dados copiados antes.")
                                         .arg(missing));
}

void TFCadFam::setOrder(const QString& field)
{
    // m_order is kept so that previewReport and previewLabels sort as the list does.
    m_order = field;
    m_families.setOrder({field});
}

void TFCadFam::showPanel()
{
    if (m_families.isEditing())
        return;
    // Toolbar and body are disabled while the panel is shown, so the panel is the only part in
    // use; it sits at the top left, at most 760 by 460.
    m_toolBar->setEnabled(false);
    m_body->setEnabled(false);
    m_panel->move(0, 0);
    m_panel->resize(std::min(width(), 760), std::min(height(), 460));
    m_panel->show();
    m_panel->raise();
}

void TFCadFam::hidePanel()
{
    // The panel cannot be closed while a household row is being edited.
    if (m_familyMembers.isEditing())
        return;
    m_panel->hide();
    m_toolBar->setEnabled(true);
    m_body->setEnabled(true);
}

void TFCadFam::showFamilyOf(const QVariant& registro)
{
    m_subject = registro;
    // If the table is not active yet, the member stays in m_subject for a later locateSubject.
    if (m_families.isActive())
        locateSubject();
}

void TFCadFam::locateSubject()
{
    if (m_subject.isNull())
        return;
    // m_subject is cleared before the search, so each requested member is looked for once only.
    const QVariant reg = m_subject;
    m_subject = QVariant();
    db::Database& db = m_dm.database();
    QVariant family;
    // A member who leads a family in TbFam is found by Lider; otherwise their RegMem row in
    // TbGrFam gives the CodFam. If neither exists, the current row stays as it is.
    if (db.count(QStringLiteral("TbFam"), db::Filter::eq(Lider, reg)) > 0) {
        m_families.locate(Lider, reg);
        return;
    }
    family = db.lookup(QStringLiteral("TbGrFam"), QStringLiteral("RegMem"), reg, CodFam);
    if (!family.isNull())
        m_families.locate(CodFam, family);
}

void TFCadFam::previewReport(FamilyReports::Layout layout)
{
    if (m_families.isEditing())
        return;
    report::RenderedDocument doc;
    if (ui::runDbAction([&] {
            // The report is built from the database for the scope's congregation in m_order,
            // stamped with the current time, and not from the grid's rows.
            doc = FamilyReports::document(m_dm.database(), layout, m_scope->code(), m_order, os::clock().now());
        }))
        report::preview(doc, this);
}

void TFCadFam::previewLabels()
{
    if (m_families.isEditing())
        return;
    report::RenderedDocument doc;
    if (ui::runDbAction(
            [&] { doc = FamilyReports::labels(m_dm.database(), m_scope->code(), m_order, os::clock().now()); }))
        report::preview(doc, this);
}

bool TFCadFam::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering the member grid while a family is unsaved is refused; returning true consumes
    // the event.
    if (watched == m_memberGrid && event->type() == QEvent::FocusIn && m_families.isEditing()) {
        ui::dialogs().information(QStringLiteral("Salve Cad Familia!"));
        m_familyGrid->setFocus();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void TFCadFam::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    // A visible panel keeps the same 760 by 460 limit when the form is resized.
    if (m_panel && m_panel->isVisible())
        m_panel->resize(std::min(width(), 760), std::min(height(), 460));
}

} // namespace community
