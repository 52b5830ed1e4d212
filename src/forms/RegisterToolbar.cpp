/*
 * Builds a row of tool buttons over one data set and routes each click to add, alter, remove,
 * cancel or save. The form's bindEditState enables add, alter and delete only while browsing, and
 * cancel and save only while a row is pending; setBrowseOnly passes further widgets to the same
 * call. Adding and altering go through start, which applies the consult-only refusal and emits
 * aboutToStart and started around the append or edit. A before-post hook on the data set applies
 * the same refusal to every post, including one started by moving off the row.
 */
#include "RegisterToolbar.h"

#include "ConsultOnly.h"
#include "ToolButtons.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace forms {

RegisterToolbar::RegisterToolbar(ui::Form* form, db::DataSet* dataSet, Variant variant)
    : QWidget(form), m_form(form), m_dataSet(dataSet), m_variant(variant)
{
    setObjectName(QStringLiteral("registerToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    addButton(Action::Add, QStringLiteral("Adicionar"), "adicionarButton", QStyle::SP_FileIcon);
    if (variant == Variant::Alter)
        addButton(Action::Alter, QStringLiteral("Alterar"), "alterarButton", QStyle::SP_FileDialogContentsView);
    else
        addButton(Action::Delete, QStringLiteral("Deletar"), "deletarButton", QStyle::SP_TrashIcon);
    addButton(Action::Cancel, QStringLiteral("Cancelar"), "cancelarButton", QStyle::SP_DialogCancelButton);
    addButton(Action::Save, QStringLiteral("Salvar"), "salvarButton", QStyle::SP_DialogSaveButton);
    row->addStretch();
    QList<QWidget*> browseOnly;
    // Only buttons that were created are collected; button() returns null for the one this variant
    // left out.
    for (Action a : {Action::Add, Action::Alter, Action::Delete})
        if (QToolButton* b = button(a))
            browseOnly.append(b);
    form->bindEditState(dataSet, browseOnly, {button(Action::Cancel), button(Action::Save)});
    // Every save of the row, "Salvar" or a move that posts it (a grid click), passes the consult-only test.
    if (dataSet)
        dataSet->onBeforePost(this, [this](db::DataSet& ds) {
            // Throwing db::Abort out of the hook is what stops the post.
            if (!m_savesInConsultOnly && refuseIfConsultOnly(ds.database()))
                throw db::Abort{true};
        });
}

QToolButton* RegisterToolbar::addToolButton(const QString& hint, const char* name, int icon)
{
    QToolButton* b = makeToolButton(this, hint, name, QStyle::StandardPixmap(icon));
    layout()->addWidget(b);
    return b;
}

QToolButton* RegisterToolbar::addButton(Action action, const QString& hint, const char* name, int icon)
{
    QToolButton* b = addToolButton(hint, name, icon);
    m_buttons.insert(action, b);
    connect(b, &QToolButton::clicked, this, [this, action] {
        switch (action) {
        case Action::Add:
            add();
            break;
        case Action::Alter:
            alter();
            break;
        case Action::Delete:
            remove();
            break;
        case Action::Cancel:
            cancel();
            break;
        case Action::Save:
            save();
            break;
        }
    });
    return b;
}

void RegisterToolbar::setBrowseOnly(const QList<QWidget*>& widgets)
{
    m_form->bindEditState(m_dataSet, widgets, {});
}

QToolButton* RegisterToolbar::addCloseButton()
{
    QToolButton* b = addToolButton(QStringLiteral("Fechar"), "fecharButton", QStyle::SP_DialogCloseButton);
    connect(b, &QToolButton::clicked, m_form, &QDialog::close);
    return b;
}

bool RegisterToolbar::refused() const
{
    // A missing data set counts as refused, so remove() never reaches a null m_dataSet.
    return !m_dataSet || (!m_savesInConsultOnly && refuseIfConsultOnly(m_dataSet->database()));
}

void RegisterToolbar::start(Action action)
{
    // With setEditNeedsRow, "Alterar" on an empty data set returns before anything is emitted;
    // otherwise edit() on an empty set is left to the data set.
    if (!m_dataSet || (action == Action::Alter && m_editNeedsRow && m_dataSet->isEmpty()))
        return;
    if (refused() || m_dataSet->isEditing())
        return;
    Q_EMIT aboutToStart(action);
    // Focus moves before the append or edit, so the target already holds the cursor when started
    // is emitted.
    if (m_focusTarget)
        m_focusTarget->setFocus();
    const bool ok = ui::runDbAction([this, action] {
        if (action == Action::Add)
            m_dataSet->append();
        else
            m_dataSet->edit();
    });
    // started is emitted only when the action ran without error and the data set really is
    // editing.
    if (ok && m_dataSet->isEditing())
        Q_EMIT started(action);
}

void RegisterToolbar::add()
{
    start(Action::Add);
}

void RegisterToolbar::alter()
{
    start(Action::Alter);
}

void RegisterToolbar::remove()
{
    if (refused() || m_dataSet->isEditing())
        return;
    Q_EMIT deleteRequested();
}

void RegisterToolbar::cancel()
{
    if (!m_dataSet || !m_dataSet->isEditing())
        return;
    m_dataSet->cancel();
    Q_EMIT cancelled();
}

bool RegisterToolbar::save()
{
    if (!m_dataSet || !m_dataSet->isEditing())
        return false;
    bool posted = false;
    // An engine error inside runDbAction leaves posted false, so saved is not emitted and the row
    // stays pending.
    ui::runDbAction([this, &posted] { posted = m_dataSet->post(); });
    if (posted)
        Q_EMIT saved();
    return posted;
}

} // namespace forms
