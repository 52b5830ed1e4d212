/*
 * Edits the kinds of visitor activity in TbVisAtv. It works on a table passed in by the caller, or
 * else on one it creates, owns and orders by Atividade. Handlers attached to that table refuse
 * deletes and saves in consult-only mode, and refuse deleting a kind that any planned activity in
 * TbVisPed still uses. A RegisterPane shows the code and name, and closing cancels any pending
 * edit on the table.
 */
#include "TFVisAtiv.h"

#include "forms/ConsultOnly.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace community {

// When a table is passed in, m_own stays empty and the form works on the caller's table. That
// table must therefore outlive the form.
TFVisAtiv::TFVisAtiv(forms::TDm& dm, QWidget* parent, db::Table* activities) : ui::Form(parent), m_table(activities)
{
    setObjectName(QStringLiteral("TFVisAtiv"));
    setWindowTitle(QStringLiteral("Cadastro de Atividades para Visistas"));
    resize(420, 420);
    // The Atividade ordering is set only on the form's own table; a passed-in table keeps its own
    // order.
    if (!m_table) {
        m_own = std::make_unique<db::Table>(dm.database(), QStringLiteral("TbVisAtv"));
        m_table = m_own.get();
        m_table->setOrder({QStringLiteral("Atividade")});
    }
    // A kind that planned activities use stays, or they would show no activity.
    m_table->onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
        // Counts the TbVisPed rows whose CdAtividade equals this kind's code. Any count above zero
        // aborts the delete after the message.
        const QVariant code = ds.value(QStringLiteral("CodAtiv"));
        if (ds.database().count(QStringLiteral("TbVisPed"), db::Filter::eq(QStringLiteral("CdAtividade"), code)) > 0) {
            ui::dialogs().information(QStringLiteral("Este registro não pode ser deletado!"));
            throw db::Abort();
        }
    });
    m_table->onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
    });
    // A passed-in table may already be open, so it is opened only when it is not active.
    ui::runDbAction([this] {
        if (!m_table->isActive())
            m_table->open();
    });

    m_pane = new forms::RegisterPane(dm, *m_table, forms::RegisterPane::fullNavigator(),
                                     {{QStringLiteral("CodAtiv"), QStringLiteral("Cod")},
                                      {QStringLiteral("Atividade"), QStringLiteral("Atividade")}},
                                     this);
    QWidget* text = m_pane->boxes().field(QStringLiteral("Atividade"), QStringLiteral("Atividade"));
    // A new row puts the cursor straight into the Atividade box.
    m_pane->focusOnNew(text);
    m_pane->grid()->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pane);
}

TFVisAtiv::~TFVisAtiv() = default;

// Cancels a pending insert or edit before closing, so a shared table is not left in edit state.
void TFVisAtiv::done(int result)
{
    if (m_table->isEditing())
        m_table->cancel();
    ui::Form::done(result);
}

} // namespace community
