/*
 * Lets the user add members to one group by working directly on the register form's participant
 * table. Because of that, the register's master link, new-record guard, save preparation and list
 * refresh all apply to rows made here. The group name in the title and label, and the congregation
 * that filters the member drop-down, are read once when the dialog is built. Printing previews all
 * groups with their participants, and closing cancels any row still pending in the shared table.
 */
#include "TFGrupMem.h"

#include "GroupParticipants.h"
#include "TFGrup1.h"
#include "TFPrintGrup.h"
#include "datastore/CodeLookups.h"
#include "forms/AccessLog.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

TFGrupMem::TFGrupMem(forms::TDm& dm, TFGrup1& groups, QWidget* parent) : ui::Form(parent), m_dm(dm), m_groups(groups)
{
    // A reference into the register, so the cursor and edit state are shared with it.
    db::Table& participants = groups.participants();
    const QString groupName = groups.groups().asString(QStringLiteral("NomeGrup"));
    setObjectName(QStringLiteral("TFGrupMem"));
    setWindowTitle(QStringLiteral("Cadastro de Membros no Grupo: ") + groupName);
    resize(560, 480);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imprimir =
        bar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("imprimirAction"));
    QAction* sair = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("sairAction"));
    // The toolbar button for the print action is kept so the consult-only check can disable it.
    m_print = bar->widgetForAction(imprimir);
    connect(imprimir, &QAction::triggered, this,
            [this] { TFPrintGrup::preview(m_dm.database(), m_groups.groups(), m_groups.scope()->code(), true, this); });
    connect(sair, &QAction::triggered, this, &QDialog::close);

    auto* caption = new QLabel(QStringLiteral("Cadatro no Grupo:"), this);
    auto* name = new QLabel(groupName, this);
    name->setObjectName(QStringLiteral("nomeGrupoLabel"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* header = new QHBoxLayout;
    header->addWidget(caption);
    header->addWidget(name, 1);

    auto* grid = new ui::DbGrid(&participants, {{QStringLiteral("Nome"), QStringLiteral("Nome")}}, this);
    grid->setObjectName(QStringLiteral("participantesGrid"));
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, participants, boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    // The code box and the member drop-down both write CodMem, so typing a code or picking a name
    // sets the same field.
    auto* code = b.field<ui::DbEdit>(QStringLiteral("CodMem"), QStringLiteral("CodMem"));
    auto* member = b.lookup(QStringLiteral("CodMem"), QStringLiteral("Membro"), GroupParticipants::memberLookup(), 3);
    member->setObjectName(QStringLiteral("membroCombo"));
    member->setMaxVisibleItems(15);
    // Read once; a later change of congregation on the register does not refilter this list.
    const int congregation = groups.scope()->code();
    ui::runDbAction([&] { member->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), congregation)); });
    m_member = member;

    auto* novo = new QPushButton(QStringLiteral("Novo participante"), this);
    novo->setObjectName(QStringLiteral("novoParticipanteButton"));
    novo->setAutoDefault(false);
    connect(novo, &QPushButton::clicked, this, &TFGrupMem::startParticipant);

    auto* navigator = new ui::DbNavigator(
        &participants,
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel},
        this);
    navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator = navigator;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(header);
    layout->addWidget(grid, 1);
    layout->addWidget(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(novo);
    buttons->addWidget(navigator);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The start button is usable only while no row is pending, and the code box and member
    // drop-down only while one is.
    bindEditState(&participants, {novo}, {code, static_cast<QWidget*>(member)});
}

void TFGrupMem::startParticipant()
{
    db::Table& participants = m_groups.participants();
    if (participants.isEditing())
        return;
    // The register's new-record guard can refuse the row, so focus moves only if editing really
    // began.
    ui::runDbAction([&] { participants.append(); });
    if (participants.isEditing())
        m_member->setFocus();
}

void TFGrupMem::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    // Done once, on the first activation; consult-only users lose the navigator and printing.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_consultChecked)
        return;
    m_consultChecked = true;
    if (forms::AccessLog::isConsultOnly(m_dm.database())) {
        m_navigator->setEnabled(false);
        m_print->setEnabled(false);
    }
}

void TFGrupMem::done(int result)
{
    db::Table& participants = m_groups.participants();
    // The table belongs to the register, so a row left pending here would stay in edit after the
    // dialog closes; it is cancelled first.
    if (participants.isEditing())
        participants.cancel();
    ui::Form::done(result);
}

} // namespace community
