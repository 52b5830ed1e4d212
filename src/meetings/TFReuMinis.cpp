/*
 * Form editing the TbReuMin rows of one meeting. The table is filtered to rows whose CdReuniao
 * equals the meeting, and new rows are given that meeting number. A post is stopped when another
 * row of the same meeting already holds the chosen ministry. The ministry is picked through a
 * lookup combo when a code lookup is registered for TbReuMin.CdMinis, and otherwise through a
 * plain field.
 */
#include "TFReuMinis.h"

#include "MeetingTables.h"
#include "datastore/CodeLookups.h"
#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

namespace meetings {

TFReuMinis::TFReuMinis(forms::TDm& dm, int meeting, QWidget* parent)
    : ui::Form(parent), m_meeting(meeting), m_ministries(dm.database(), QStringLiteral("TbReuMin"))
{
    setObjectName(QStringLiteral("TFReuMinis"));
    setWindowTitle(QStringLiteral("Reunião - Ministérios Participantes"));
    MeetingTables::prepareMinistries(m_ministries, this);
    m_ministries.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
    m_ministries.onNewRecord(this, [this](db::DataSet& ds) { ds.setValue(QStringLiteral("CdReuniao"), m_meeting); });
    m_ministries.onBeforePost(this, [this](db::DataSet& ds) {
        // Cod is excluded so that re-saving a row does not count itself: saving row 5 with
        // ministry 3 looks only at the meeting's other rows with ministry 3.
        const db::Filter same = db::Filter::eq(QStringLiteral("CdReuniao"), m_meeting) &&
                                db::Filter::eq(QStringLiteral("CdMinis"), ds.value(QStringLiteral("CdMinis"))) &&
                                db::Filter::ne(QStringLiteral("Cod"), ds.value(QStringLiteral("Cod")).toInt());
        if (ds.database().count(QStringLiteral("TbReuMin"), same) > 0) {
            ui::dialogs().information(QStringLiteral("Ministério já cadastrada nesta reunião!"));
            // Throwing db::Abort from the before-post handler keeps the row from being written,
            // after the user has been shown the message.
            throw db::Abort{true};
        }
    });
    ui::runDbAction([this] { m_ministries.open(); });

    auto* pane = new forms::RegisterPane(dm, m_ministries, forms::RegisterPane::fullNavigator(),
                                         {{QStringLiteral("Ministerio"), QStringLiteral("Ministério")}}, this);
    const datastore::CodeLookup* ministry =
        datastore::codeLookup(QStringLiteral("TbReuMin"), QStringLiteral("CdMinis"));
    QWidget* chooser = ministry ? static_cast<QWidget*>(pane->boxes().lookup(QStringLiteral("CdMinis"),
                                                                             QStringLiteral("Ministério"), *ministry))
                                : pane->boxes().field(QStringLiteral("CdMinis"), QStringLiteral("Ministério"));
    // Whichever widget was built gets the focus on a new row.
    pane->focusOnNew(chooser);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    setMinimumSize(380, 340);
    resize(420, 380);
}

} // namespace meetings
