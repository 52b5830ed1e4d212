/*
 * Runs the register of fields on the data module's shared field table. The constructor opens the
 * table if needed, hooks a delete guard to it and lays out a register pane over it. Because the
 * table stays open after the form goes, both exits (done and the destructor) cancel a half-typed
 * row through dropPending.
 */
#include "TFCampo.h"

#include "ReferenceUsage.h"
#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

namespace churches {

TFCampo::TFCampo(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFCampo"));
    setWindowTitle(QStringLiteral("Cadastro do Campo"));

    db::Table& fields = m_dm.TbCampo;
    // Opens only when inactive, so a table another form already has open keeps its current row and
    // state.
    ui::runDbAction([&fields] {
        if (!fields.isActive())
            fields.open();
    });
    guardDeletes(fields);

    auto* pane = new forms::RegisterPane(m_dm, fields, forms::RegisterPane::fullNavigator(),
                                         {{QStringLiteral("CodCampo"), QStringLiteral("Codigo")},
                                          {QStringLiteral("Campo"), QStringLiteral("Campo")},
                                          {QStringLiteral("Obs"), QStringLiteral("Obs")}},
                                         this);
    pane->boxes().field(QStringLiteral("CodCampo"), QStringLiteral("Codigo"));
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Campo")));
    pane->boxes().field(QStringLiteral("Obs"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    resize(460, 380);
}

// Covers closing without done, for example when the parent is destroyed; the isEditing check makes
// a second call after done harmless.
TFCampo::~TFCampo()
{
    dropPending();
}

void TFCampo::done(int result)
{
    // Drops the pending row before the base class finishes the dialog.
    dropPending();
    ui::Form::done(result);
}

void TFCampo::dropPending()
{
    // The table outlives the form: a row left half-typed must not stay pending for the next user of it.
    if (m_dm.TbCampo.isEditing())
        m_dm.TbCampo.cancel();
}

void TFCampo::guardDeletes(db::Table& fields)
{
    // The shared table outlives the form: the guard goes with the form.
    fields.onBeforeDelete(this, [](db::DataSet& ds) {
        // An empty refusal means no congregation uses this field code, and the delete goes ahead.
        const QString refusal = campoDeleteRefusal(ds.database(), ds.value(QStringLiteral("CodCampo")));
        if (refusal.isEmpty())
            return;
        // The user sees why, and throwing db::Abort from the before-delete hook refuses the
        // delete.
        ui::dialogs().warning(refusal);
        throw db::Abort();
    });
}

} // namespace churches
