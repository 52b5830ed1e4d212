/*
 * Maintains the congregation's groups on a tabbed form. The group table (TbGrup1) is limited to
 * the chosen congregation, the participant table (TbGrup2) follows the current group through a
 * master link, and a separate query feeds the participant grid on the second tab. The congregation
 * selector drives the scope, and the scope's apply callback refilters the leader drop-down and
 * reloads that list. Scrolling groups, posting or deleting participants and switching tabs all
 * lead to refreshParticipantList. Participants are added in TFGrupMem, which edits this form's
 * participant table, and printing goes to TFPrintGrup.
 */
#include "TFGrup1.h"

#include "GroupParticipants.h"
#include "TFGrupMem.h"
#include "TFPrintGrup.h"
#include "datastore/CodeLookups.h"
#include "forms/AccessLog.h"
#include "forms/CongregationScope.h"
#include "forms/ConsultOnly.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

// Key field of a group; participant rows point to it through CodGrup1.
const QString kRegGrup = QStringLiteral("RegGrup");
const QString kNoCongregation = QStringLiteral("Ops! Qual igreja?");

} // namespace

TFGrup1::TFGrup1(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_grupos(dm.database(), QStringLiteral("TbGrup1"), this),
      m_participantes(dm.database(), QStringLiteral("TbGrup2"), this), m_lista(dm.database(), this)
{
    setObjectName(QStringLiteral("TFGrup1"));
    setWindowTitle(QStringLiteral("Cadastro de Grupo / Célula"));
    setMinimumSize(640, 480);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    // The scope must exist before setUpTables, which restricts the group table through it and
    // registers its apply callback.
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(kNoCongregation);
    setUpTables();

    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    m_tabs->addTab(buildGroupPage(), QStringLiteral("Grupo"));
    m_tabs->addTab(buildParticipantPage(), QStringLiteral("Participantes"));
    // Switching tabs reloads the list, but the list query is first opened only when the
    // participant tab is shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { refreshParticipantList(); });

    // Made with all buttons, then narrowed. The hints follow the order of the visible buttons, so
    // a button added to one list needs its hint in the same place.
    m_navigator = new ui::DbNavigator(&m_grupos, ui::DbNavigator::allButtons(), this);
    m_navigator->setVisibleButtons(
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel});
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                           QStringLiteral("Último"), QStringLiteral("Novo"), QStringLiteral("Deletar"),
                           QStringLiteral("Alterar"), QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    m_navigator->setDeleteQuestion({}); // deletes without asking; the guard says when it may not

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);

    // While a group row is being inserted or edited, the congregation selector is out of use, so
    // the scope can't change under a pending row.
    bindEditState(&m_grupos, {m_selector}, {});
    // A group started or edited from the navigator is typed on the first tab.
    connect(m_navigator, &ui::DbNavigator::pressed, this, [this](ui::DbNavigator::Button pressed) {
        const bool starts = pressed == ui::DbNavigator::Button::Insert || pressed == ui::DbNavigator::Button::Edit;
        // Checked after the press: if the insert or edit did not start, the table is not editing
        // and the tab stays as it is.
        if (starts && m_grupos.isEditing()) {
            m_tabs->setCurrentIndex(0);
            m_nome->setFocus();
        } else if (starts && m_scope->code() <= 0) {
            m_selector->setFocus(); // refused for want of a congregation: it was disabled while the row started
        }
    });
    m_selector->setFocus();
}

TFGrup1::~TFGrup1()
{
    // The detail table is closed before its master.
    m_participantes.close();
    m_grupos.close();
}

void TFGrup1::setUpTables()
{
    m_grupos.setOrder({kRegGrup});
    m_grupos.addLookup(QStringLiteral("NomeLider"), QStringLiteral("Lider"), QStringLiteral("TbCad"),
                       QStringLiteral("Registro"), QStringLiteral("Nome"));
    // Only groups whose CdIgr2 matches the chosen congregation are shown.
    m_scope->restrictTable(m_grupos, QStringLiteral("CdIgr2"));
    // A consult-only user can't save groups; refuseIfConsultOnly decides, and the throw stops the
    // post.
    m_grupos.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
    });
    m_grupos.onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
        // Counted in the database, not in the loaded rows. Example: group 7 with two TbGrup2 rows
        // counts 2, so the delete is refused with the message; only a group with no participant
        // rows can be deleted.
        const QVariant code = ds.value(kRegGrup);
        if (ds.database().count(QStringLiteral("TbGrup2"), db::Filter::eq(QStringLiteral("CodGrup1"), code)) > 0) {
            ui::dialogs().information(QStringLiteral("Tem participantes neste grupo!\nImpossível deletar!"));
            throw db::Abort();
        }
    });

    m_participantes.setOrder({QStringLiteral("NomeAbr")});
    // Participants are limited to rows whose CodGrup1 equals the current group's RegGrup, and they
    // follow the group cursor as it moves.
    m_participantes.setMasterLink(&m_grupos, {kRegGrup}, {QStringLiteral("CodGrup1")});
    m_participantes.addLookup(QStringLiteral("Nome"), QStringLiteral("CodMem"), QStringLiteral("TbCad"),
                              QStringLiteral("Registro"), QStringLiteral("Nome"));
    m_grupos.addDetail(&m_participantes);
    // A new participant needs a congregation and a posted current group. When there is no group,
    // or the group row is still being inserted or edited, the new row is refused.
    m_participantes.onNewRecord(this, [this](db::DataSet&) {
        if (!hasCongregation())
            throw db::Abort();
        if (m_grupos.isEmpty() || m_grupos.isEditing()) {
            ui::dialogs().information(QStringLiteral("Não há Grupo para cadastro de participantes!"));
            throw db::Abort();
        }
    });
    m_participantes.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
        GroupParticipants::prepareSave(ds);
    });
    // Each change to participants and each move between groups keeps the second tab's label and
    // list in step.
    m_participantes.onAfterPost(this, [this](db::DataSet&) { refreshParticipantList(); });
    m_participantes.onAfterDelete(this, [this](db::DataSet&) { refreshParticipantList(); });
    m_grupos.onAfterScroll(this, [this](db::DataSet&) { refreshParticipantList(); });
    m_scope->onApply([this](int reg2) { congregationApplied(reg2); });

    // The group table is the master, so it opens before its detail.
    ui::runDbAction([this] {
        m_grupos.open();
        m_participantes.open();
    });
}

QWidget* TFGrup1::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    m_print = new QToolButton(bar);
    m_print->setObjectName(QStringLiteral("imprimirButton"));
    m_print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_print->setText(QStringLiteral("Imprimir"));
    m_print->setToolTip(QStringLiteral("Imprimir"));
    m_print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup makes a click open the menu of the two print variants instead of acting by
    // itself.
    m_print->setPopupMode(QToolButton::InstantPopup);
    // These toolbar buttons take no focus, so using them leaves the cursor where it was.
    m_print->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(m_print);
    menu->setObjectName(QStringLiteral("imprimirMenu"));
    QAction* grupos = menu->addAction(QStringLiteral("Grupos"));
    grupos->setObjectName(QStringLiteral("gruposAction"));
    QAction* participantes = menu->addAction(QStringLiteral("Participantes"));
    participantes->setObjectName(QStringLiteral("participantesAction"));
    // Grupos prints the groups alone; Participantes adds each group's participant names beneath
    // it.
    connect(grupos, &QAction::triggered, this, [this] { print(false); });
    connect(participantes, &QAction::triggered, this, [this] { print(true); });
    m_print->setMenu(menu);
    bar->addWidget(m_print);

    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("fecharButton"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setText(QStringLiteral("Fechar"));
    close->setToolTip(QStringLiteral("Fechar"));
    close->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    bar->addWidget(close);
    return bar;
}

QWidget* TFGrup1::buildGroupPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* boxes = new QWidget(page);
    forms::FormBuilder b(m_dm, m_grupos, boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    b.shown(kRegGrup, QStringLiteral("Código"));
    m_nome = b.field(QStringLiteral("NomeGrup"), QStringLiteral("Nome do Grupo"), 3);
    m_lider = b.lookup(QStringLiteral("Lider"), QStringLiteral("Lider"), GroupParticipants::memberLookup(), 4);
    m_lider->setMaxVisibleItems(15);
    // Until a congregation is applied, the leader list is filtered to CodIgr 0;
    // congregationApplied puts in the real code.
    ui::runDbAction([this] { m_lider->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 0)); });
    auto* grid = new ui::DbGrid(&m_grupos,
                                {{kRegGrup, QStringLiteral("Código")},
                                 {QStringLiteral("NomeGrup"), QStringLiteral("Nome do Grupo")},
                                 {QStringLiteral("NomeLider"), QStringLiteral("Lider")}},
                                page);
    grid->setObjectName(QStringLiteral("gruposGrid"));
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(boxes);
    layout->addWidget(grid, 1);
    return page;
}

QWidget* TFGrup1::buildParticipantPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_groupName = new QLabel(page);
    m_groupName->setObjectName(QStringLiteral("nomeGrupoLabel"));
    QFont bold = m_groupName->font();
    bold.setBold(true);
    m_groupName->setFont(bold);
    // This grid shows the participant list query, not the participant table that TFGrupMem edits.
    // It changes only when refreshParticipantList reloads it.
    auto* grid = new ui::DbGrid(
        &m_lista,
        {{QStringLiteral("CodMem"), QStringLiteral("CodMem")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}}, page);
    grid->setObjectName(QStringLiteral("participantesGrid"));
    grid->horizontalHeader()->setStretchLastSection(true);
    m_novo = new QPushButton(QStringLiteral("&Novo"), page);
    m_novo->setObjectName(QStringLiteral("novoButton"));
    m_novo->setAutoDefault(false);
    connect(m_novo, &QPushButton::clicked, this, &TFGrup1::openParticipants);
    layout->addWidget(m_groupName);
    layout->addWidget(grid, 1);
    layout->addWidget(m_novo, 0, Qt::AlignLeft);
    return page;
}

void TFGrup1::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    // The check runs once, the first time the window becomes active; m_consultChecked keeps later
    // activations from repeating it.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_consultChecked)
        return;
    m_consultChecked = true;
    if (forms::AccessLog::isConsultOnly(m_dm.database())) {
        // Consult-only users can't print or open the participant dialog.
        m_print->setEnabled(false);
        m_novo->hide();
    }
}

void TFGrup1::congregationApplied(int reg2)
{
    // The leader is chosen among the congregation's members.
    m_lider->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2));
    refreshParticipantList();
}

void TFGrup1::refreshParticipantList()
{
    if (!m_tabs)
        return; // still being built
    // The label follows the current group on every call, even when the list itself is not
    // reloaded.
    m_groupName->setText(m_grupos.isEmpty() ? QString() : m_grupos.asString(QStringLiteral("NomeGrup")));
    // The list loads lazily. While another tab is current and the query has never been opened,
    // nothing is fetched. Once it is open, every call keeps it in step.
    if (m_tabs && m_tabs->currentIndex() != 1 && !m_lista.isActive())
        return;
    // With no groups the code is 0, so the query asks for CodGrup1 = 0.
    const QVariant code = m_grupos.isEmpty() ? QVariant(0) : m_grupos.value(kRegGrup);
    ui::runDbAction([&] {
        m_lista.setDefinition(GroupParticipants::query(db::Filter::eq(QStringLiteral("TbGrup2.CodGrup1"), code)));
        // The definition is replaced on every call, but the query is opened only the first time.
        if (!m_lista.isActive())
            m_lista.open();
    });
}

bool TFGrup1::hasCongregation()
{
    // A code above zero counts as a chosen congregation. A code of 0 or less shows the message and
    // moves focus to the selector.
    if (m_scope->code() > 0)
        return true;
    ui::dialogs().information(kNoCongregation);
    m_selector->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFGrup1::openParticipants()
{
    // Does nothing while a group row is pending, because participants need a posted group.
    if (m_grupos.isEditing())
        return;
    if (m_grupos.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há Grupo para cadastro de participantes!"));
        return;
    }
    // The dialog works on m_participantes; the list is reloaded after run returns.
    ui::Form::run(new TFGrupMem(m_dm, *this, this));
    refreshParticipantList();
}

void TFGrup1::print(bool withParticipants)
{
    if (m_grupos.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return;
    }
    // Prints every row of the group table, which the scope limits to the chosen congregation.
    TFPrintGrup::preview(m_dm.database(), m_grupos, m_scope->code(), withParticipants, this);
}

} // namespace community
