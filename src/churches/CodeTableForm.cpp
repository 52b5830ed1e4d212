#include "CodeTableForm.h"

#include "forms/ConsultOnly.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace churches {

CodeTableForm::CodeTableForm(forms::TDm& dm, const CodeTableDescription& d, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_table(&(dm.*d.table))
{
    setObjectName(d.formClass);
    setWindowTitle(d.caption);
    setToolTip(d.formHint);
    ui::runDbAction([this] {
        if (!m_table->isActive())
            m_table->open();
    });

    m_toolbar = new forms::RegisterToolbar(this, m_table, d.variant);

    // The text with its caption over it; the code, when shown, beside it and never typed.
    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, *m_table, boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    m_textEdit = b.field<ui::DbEdit>(d.textField, d.textLabel, 3);
    if (!d.codeField.isEmpty())
        b.shown(d.codeField, QStringLiteral("Código"))->setMaximumWidth(80);

    m_navigator = ui::DbNavigator::moving(m_table, this);

    auto* list = new QGroupBox(d.listCaption, this);
    list->setObjectName(QStringLiteral("listaGroup"));
    m_grid = new ui::DbGrid(m_table, {{d.textField, d.textLabel}}, list);
    m_grid->setObjectName(QStringLiteral("listaGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    forms::allowGridDelete(m_grid, dm.database());
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(boxes);
    layout->addWidget(m_navigator);
    layout->addWidget(list, 1);

    m_toolbar->setFocusTarget(m_textEdit);
    m_toolbar->setBrowseOnly({m_navigator});
}

void CodeTableForm::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        checkConsultOnly();
}

void CodeTableForm::checkConsultOnly()
{
    // Closing the notice activates the form again: one notice per opening, not one per activation.
    if (m_consultChecked)
        return;
    m_consultChecked = true;
    forms::lockIfConsultOnly(m_dm.database(), {m_navigator, m_textEdit});
}

void CodeTableForm::done(int result)
{
    // The table is shared with every other form: a row left pending here would block them.
    if (m_table->isEditing())
        m_table->cancel();
    ui::Form::done(result);
}

} // namespace churches
