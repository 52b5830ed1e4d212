/*
 * Panel that attaches members to the family selected in the families table, editing rows of the
 * members table. add or alter go through start, which opens an append or edit and enables the name
 * box. Picking a name runs memberPicked, which applies FamilyRules and cancels on a conflict. save
 * checks the rules again before posting, and cancel discards the row. m_originalRegMem, set in
 * start, lets the rules exempt the member the edited row already had. The form enables the toolbar
 * buttons according to the members table's edit state.
 */
#include "FamilyMembersPanel.h"

#include "FamilyRules.h"
#include "datastore/CodeLookups.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

// Field of a member row that holds the attached member's register number; it is both the grid
// column and the lookup's target.
const QString RegMem = QStringLiteral("RegMem");

} // namespace

FamilyMembersPanel::FamilyMembersPanel(forms::TDm& dm, db::Table& families, db::Table& members,
                                       forms::CongregationScope& scope, ui::Form* form)
    : QFrame(form), m_dm(dm), m_families(families), m_members(members)
{
    setObjectName(QStringLiteral("familiaresPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // New member rows get CdIgr2 filled in by the congregation scope, so they belong to the
    // current congregation without the user typing it.
    scope.stampNewRows(m_members, QStringLiteral("CdIgr2"));
    // A member row without its member is no row (the key is the member).
    m_members.onBeforePost(this, [](db::DataSet& row) {
        // Throwing db::Abort here stops the post, so a row whose member was never picked cannot be
        // saved.
        if (row.value(RegMem).isNull())
            throw db::Abort();
    });

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("familiaresToolBar"));
    QToolButton* addButton =
        forms::addToolButton(bar, QStringLiteral("Adicionar"), "adicionarMembroButton", QStyle::SP_FileIcon);
    QToolButton* alterButton =
        forms::addToolButton(bar, QStringLiteral("Alterar"), "alterarMembroButton", QStyle::SP_FileDialogContentsView);
    QToolButton* deleteButton = forms::addToolButton(bar, QStringLiteral("Excluir Membro da Família"),
                                                     "excluirMembroButton", QStyle::SP_TrashIcon);
    QToolButton* cancelButton =
        forms::addToolButton(bar, QStringLiteral("Cancelar"), "cancelarMembroButton", QStyle::SP_DialogCancelButton);
    QToolButton* saveButton =
        forms::addToolButton(bar, QStringLiteral("Salvar"), "salvarMembroButton", QStyle::SP_DialogSaveButton);
    QToolButton* exitButton =
        forms::addToolButton(bar, QStringLiteral("Sair"), "sairPanelButton", QStyle::SP_DialogCloseButton);
    connect(addButton, &QToolButton::clicked, this, &FamilyMembersPanel::add);
    connect(alterButton, &QToolButton::clicked, this, &FamilyMembersPanel::alter);
    connect(deleteButton, &QToolButton::clicked, this, &FamilyMembersPanel::deleteMember);
    connect(cancelButton, &QToolButton::clicked, this, &FamilyMembersPanel::cancel);
    connect(saveButton, &QToolButton::clicked, this, &FamilyMembersPanel::save);
    // "Sair" only emits closeRequested; it does not cancel a pending row. That is why exitButton
    // sits with the browsing controls disabled during an edit.
    connect(exitButton, &QToolButton::clicked, this, &FamilyMembersPanel::closeRequested);

    auto* familyBox = new QGroupBox(QStringLiteral("Cadastro na família de:"), this);
    // Shows the current family's leader name for reference only; the panel never edits the
    // families table.
    auto* leader = new ui::DbEdit(&m_families, QStringLiteral("LidNom"), familyBox);
    leader->setObjectName(QStringLiteral("familiaDeEdit"));
    leader->setDisplayOnly(true);
    leader->setAccessibleName(QStringLiteral("Cadastro na família de:"));
    auto* familyGrid =
        new ui::DbGrid(&m_families, {{QStringLiteral("LidNom"), QStringLiteral("Lider da Família")}}, familyBox);
    familyGrid->setObjectName(QStringLiteral("panelFamiliaGrid"));
    auto* navigator = ui::DbNavigator::moving(&m_families, familyBox, QStringLiteral("panelNavigator"));
    auto* familyColumn = new QVBoxLayout(familyBox);
    familyColumn->addWidget(leader);
    familyColumn->addWidget(familyGrid, 1);
    familyColumn->addWidget(navigator);

    auto* memberBox = new QGroupBox(QStringLiteral("Membros"), this);
    m_memberGrid =
        new ui::DbGrid(&m_members, {{RegMem, QStringLiteral("Registro")}, {QStringLiteral("Nome"), {}}}, memberBox);
    m_memberGrid->setObjectName(QStringLiteral("panelMembroGrid"));
    m_nameBox = new QWidget(memberBox);
    forms::FormBuilder b(dm, m_members, m_nameBox, forms::FormBuilder::Captions::Over, 3);
    b.shown(RegMem, QStringLiteral("Registro"));
    // The lookup shows TbCad names matched on Registro and writes the chosen Registro into the
    // row's RegMem. restrictTo narrows its list by filtering the lookup table.
    m_name = b.lookup(RegMem, QStringLiteral("Nome"),
                      {QStringLiteral("TbCad"), QStringLiteral("Registro"), QStringLiteral("Nome"), {}}, 2);
    m_name->setObjectName(QStringLiteral("nomeMembroCombo"));
    m_name->setToolTip(QStringLiteral("Selecione Membro"));
    m_name->setMaxVisibleItems(12);
    // After the box's own handler wrote the pick into the row.
    connect(m_name, &QComboBox::activated, this, &FamilyMembersPanel::memberPicked);
    // The name box stays disabled until start opens a row, so a pick cannot change a row that is
    // not being edited.
    setNameEnabled(false);
    auto* memberColumn = new QVBoxLayout(memberBox);
    memberColumn->addWidget(m_memberGrid, 1);
    memberColumn->addWidget(m_nameBox);

    auto* columns = new QHBoxLayout;
    columns->addWidget(familyBox, 2);
    columns->addWidget(memberBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(columns, 1);

    // The first group is bound to browsing and the second (save, cancel) to editing. Both follow
    // the members table's edit state.
    form->bindEditState(&m_members, {addButton, alterButton, deleteButton, navigator, familyGrid, exitButton},
                        {saveButton, cancelButton});
}

void FamilyMembersPanel::restrictTo(int reg2)
{
    // Only TbCad rows with CodIgr equal to reg2 are offered. Rows already attached keep showing
    // their names in the grid.
    m_name->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2));
}

void FamilyMembersPanel::setNameEnabled(bool enabled)
{
    // The box itself follows the row's state; its holder decides.
    m_nameBox->setEnabled(enabled);
}

void FamilyMembersPanel::start(bool adding)
{
    // A second add or alter while a row is pending is ignored, so the pending row is not lost.
    if (m_members.isEditing())
        return;
    // recNo() < 0 means no family is current; a family in edit is also refused, so the member row
    // always has a settled family behind it.
    if (m_families.recNo() < 0 || m_families.isEditing()) {
        ui::dialogs().information(QStringLiteral("Escolha a família na lista!"));
        return;
    }
    // Alter on an empty member list has no row to change and does nothing.
    if (!adding && m_members.isEmpty())
        return;
    // On alter this keeps the row's current member, so choosing it again is not reported as
    // already in a family. On add it is null, which toLongLong turns into 0 in the rule checks.
    m_originalRegMem = adding ? QVariant() : m_members.value(RegMem);
    const bool started = ui::runDbAction([&] {
        if (adding)
            m_members.append();
        else
            m_members.edit();
    });
    // If the table call failed or left no row in edit, the name box stays disabled.
    if (!started || !m_members.isEditing())
        return;
    setNameEnabled(true);
    m_name->setFocus();
}

void FamilyMembersPanel::add()
{
    start(true);
}

void FamilyMembersPanel::alter()
{
    start(false);
}

void FamilyMembersPanel::memberPicked()
{
    // The combo can be activated outside an edit; then there is nothing to check.
    if (!m_members.isEditing())
        return;
    const QVariant reg = m_members.value(RegMem);
    if (reg.isNull())
        return;
    // If the rule check itself fails inside runDbAction, the method returns and leaves the row
    // pending as it was.
    FamilyRules::Check check = FamilyRules::Check::Ok;
    if (!ui::runDbAction([&] {
            check = FamilyRules::memberCheck(m_dm.database(), reg.toLongLong(), m_originalRegMem.toLongLong());
        }))
        return;
    if (check == FamilyRules::Check::Ok)
        return;
    ui::dialogs().information(FamilyRules::memberMessage(check));
    // On a conflict the pending append or edit is discarded and the name box is closed again, so
    // the user must start over.
    m_members.cancel();
    setNameEnabled(false);
}

bool FamilyMembersPanel::save()
{
    if (!m_members.isEditing())
        return false;
    // The name box is closed before posting. If posting fails, the end of the method reopens it.
    setNameEnabled(false);
    m_memberGrid->setFocus();
    bool posted = false;
    const QVariant reg = m_members.value(RegMem);
    try {
        // The rules again: another program may have attached the member since the pick.
        const bool allowed =
            !reg.isNull() && FamilyRules::memberCheck(m_dm.database(), reg.toLongLong(),
                                                      m_originalRegMem.toLongLong()) == FamilyRules::Check::Ok;
        // The && keeps post() from running when the rules refuse the member or no member was
        // picked.
        posted = allowed && m_members.post();
    } catch (const db::DbError&) {
        // An engine error during the check or the post counts as not saved; it does not leave the
        // method as an exception.
        posted = false;
    }
    if (!posted) {
        ui::dialogs().information(QStringLiteral("Não foi possível salvar!"));
        setNameEnabled(true); // the row stays pending, and its member can be chosen again
    }
    return posted;
}

void FamilyMembersPanel::cancel()
{
    setNameEnabled(false);
    m_memberGrid->setFocus();
    m_members.cancel();
}

void FamilyMembersPanel::deleteMember()
{
    // Deleting is refused while a row is pending, so a half-edited row is never the one removed,
    // and on an empty list.
    if (m_members.isEditing() || m_members.isEmpty())
        return;
    if (ui::dialogs().question(QStringLiteral("Deseja realmente eliminar registro selecionado?")))
        ui::runDbAction([this] { m_members.remove(); });
}

} // namespace community
