/*
 * Property register over TbPatrim, with three tabs: entry of the selected congregation's items; a
 * printing tab that narrows those items by ministry for tags or an inventory report; and a
 * read-only view of every congregation's items with church and ministry names. Two tables read
 * TbPatrim. m_itens is restricted by the congregation scope and refiltered as tabs and choices
 * change; m_todos is only read. The navigator follows whichever table the current tab shows. A new
 * row is accepted only when the toolbar's Add started it: aboutToStart sets m_adding and the
 * onNewRecord hook consumes it.
 */
#include "TFCadPatr.h"

#include "TFPrintPatrimonio.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace agenda {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kCodIgr2 = QStringLiteral("CodIgr2");
const QString kCdMinist = QStringLiteral("CdMinist");
const QString kMinisterio = QStringLiteral("Ministerio");
const QString kResponsavel = QStringLiteral("Responsavel");

void addMinistryLookup(db::Table& items)
{
    // Shows the ministry name from TbMinis1, joined on CdMinist = CodMnt. Both tables use this
    // lookup.
    items.addLookup(kMinisterio, kCdMinist, QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"), kMinisterio);
}

} // namespace

TFCadPatr::TFCadPatr(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_itens(dm.database(), QStringLiteral("TbPatrim"), this),
      m_todos(dm.database(), QStringLiteral("TbPatrim"), this)
{
    setObjectName(QStringLiteral("TFCadPatr"));
    setWindowTitle(QStringLiteral("Cadastro do Patrimônio"));
    resize(860, 620);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setToolTip(QStringLiteral("Igreja"));
    m_selector->setMinimumWidth(260);
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(QStringLiteral("Defina a igreja para o cadastro!"));
    // Needs m_scope to exist, because it restricts m_itens through the scope and registers onApply
    // on it.
    setUpTables();

    // The navigator starts on m_itens; pageChanged moves it to m_todos on the consultation tab.
    m_navigator = ui::DbNavigator::moving(&m_itens, this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("paginas"));
    m_pages->addTab(buildRegisterPage(), QStringLiteral("Patrimônio"));
    m_pages->addTab(buildPrintingPage(), QStringLiteral("Etiqueta/Relatório"));
    m_pages->addTab(buildConsultationPage(), QStringLiteral("Consultas"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);

    // The builders have already put "Consultar" and "Impressão" into m_browseOnly. The navigator
    // and the item list are appended before the whole list goes to the toolbar.
    m_toolbar->setBrowseOnly(m_browseOnly << m_navigator << m_itemGrid);
    // Connected after the tabs are added, so the first tab becoming current during construction
    // does not run pageChanged.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFCadPatr::pageChanged);
    m_quantidade->setFocus();
}

TFCadPatr::~TFCadPatr()
{
    // Closing abandons what was left unsaved.
    m_todos.close();
    m_itens.close();
}

TFCadPatr::Page TFCadPatr::pageForEntry(const QString& entry)
{
    // For example, "relPatrimonioAction" opens on Printing, while an empty or unknown entry opens
    // on Register.
    if (entry == QLatin1String("consPatrimonioAction"))
        return Consultation;
    if (entry == QLatin1String("relPatrimonioAction") || entry == QLatin1String("etqPatrimonioAction"))
        return Printing;
    return Register;
}

void TFCadPatr::open(const forms::FormRequest& request)
{
    // The form is built, turned to the entry's tab, and only then run.
    auto* form = new TFCadPatr(request.dm, request.parent);
    form->showPage(pageForEntry(request.entry));
    ui::Form::run(form);
}

void TFCadPatr::showPage(Page page)
{
    // Page values are used directly as tab indexes, so they must follow the addTab order in the
    // constructor.
    m_pages->setCurrentIndex(page);
}

void TFCadPatr::setUpTables()
{
    m_itens.setOrder({kNome});
    addMinistryLookup(m_itens);
    // Only "Adicionar" starts an item: "Alterar" or typing on an empty list would start one as well.
    m_itens.onNewRecord(this, [this](db::DataSet&) {
        // std::exchange reads the flag and clears it in one step, so each Add allows exactly one
        // new record. Any other start throws db::Abort from the hook.
        const bool adding = std::exchange(m_adding, false);
        if (!adding)
            throw db::Abort();
    });
    // The scope restricts m_itens by CodIgr2 and calls back on every change of congregation.
    m_scope->restrictTable(m_itens, kCodIgr2);
    m_scope->onApply([this](int reg2) { congregationApplied(reg2); });
    // The register writes each saved item to disk at once: the engine commits every post.

    m_todos.setReadOnly(true);
    m_todos.setOrder({kNome});
    // Only m_todos needs the church name, because it spans every congregation.
    m_todos.addLookup(QStringLiteral("Igreja"), kCodIgr2, QStringLiteral("TbIgr2"), QStringLiteral("Reg2"),
                      QStringLiteral("Igreja"));
    addMinistryLookup(m_todos);

    // All three steps share one lambda, so an exception in an earlier step skips the later opens.
    ui::runDbAction([this] {
        m_dm.reopenSharedTables();
        m_itens.open();
        m_todos.open();
    });
}

QWidget* TFCadPatr::buildToolbar()
{
    using Action = forms::RegisterToolbar::Action;
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new forms::RegisterToolbar(this, &m_itens);
    // There is no consult-only test on this register: every run may add and save items.
    m_toolbar->setSavesInConsultOnly(true);
    // Alter requires a current row, so it cannot start on an empty list.
    m_toolbar->setEditNeedsRow(true);
    QToolButton* consultar =
        m_toolbar->addToolButton(QStringLiteral("Consultar"), "consultarButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* sair = m_toolbar->addToolButton(QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(consultar, &QToolButton::clicked, this, &TFCadPatr::consult);
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    connect(m_toolbar, &forms::RegisterToolbar::aboutToStart, this, [this](Action action) {
        // Without a congregation a new item is refused, the cursor in the selector.
        if (action == Action::Alter || m_scope->code() > 0)
            showPage(Register);
        // Set on every start and read by the onNewRecord hook; any action other than Add clears
        // it.
        m_adding = action == Action::Add;
    });
    connect(m_toolbar, &forms::RegisterToolbar::started, this,
            [this](Action action) { (action == Action::Add ? m_quantidade : m_nome)->setFocus(); });
    m_browseOnly << consultar;

    auto* igreja = new QLabel(QStringLiteral("Igreja"), bar);
    igreja->setBuddy(m_selector);
    row->addWidget(m_toolbar);
    row->addSpacing(12);
    row->addWidget(igreja);
    row->addWidget(m_selector, 1);
    return bar;
}

QWidget* TFCadPatr::buildRegisterPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* boxes = new QWidget(page);
    forms::FormBuilder b(m_dm, m_itens, boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    b.shown(kCod, QStringLiteral("Cod"));
    m_nome = b.field(kNome, QStringLiteral("Nome"), 3);
    b.field(QStringLiteral("Marca"), QStringLiteral("Marca"));
    b.field(QStringLiteral("Modelo"), QStringLiteral("Modelo"));
    b.field(QStringLiteral("Serie"), QStringLiteral("Série"));
    m_quantidade = b.field(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"));
    b.field(QStringLiteral("Estado"), QStringLiteral("Estado Cons."), 2);
    m_departamento = b.field<ui::DbLookupCombo>(kCdMinist, QStringLiteral("Departamento"), 2);
    m_departamento->setToolTip(QStringLiteral("F5 - Cadastro de novo ministério"));
    m_departamento->setMaxVisibleItems(15);
    departmentMaintenance();
    b.field(kResponsavel, QStringLiteral("Responsável"), 2);
    b.field(QStringLiteral("Local"), QStringLiteral("Local"), 2);
    b.field(QStringLiteral("DataEntrada"), QStringLiteral("Data Entrada"));
    b.field(QStringLiteral("Historico"), QStringLiteral("Histórico"), 3);
    b.field(QStringLiteral("DataSaida"), QStringLiteral("Data Saída"));
    b.field(QStringLiteral("Motivo"), QStringLiteral("Motivo"), 3);

    m_itemGrid = new ui::DbGrid(&m_itens, {{kCod, QStringLiteral("Cod")}, {kNome, QStringLiteral("Nome")}}, page);
    m_itemGrid->setObjectName(QStringLiteral("itensGrid"));
    m_itemGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(boxes);
    layout->addWidget(m_itemGrid, 1);
    return page;
}

QWidget* TFCadPatr::buildPrintingPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    m_ministerios = new ui::DbRowCombo(page);
    m_ministerios->setObjectName(QStringLiteral("ministeriosCombo"));
    // The combo lists the shared TbMinist1 by Ministerio, so choosing an entry moves that table's
    // current row.
    m_ministerios->setDataSet(&m_dm.TbMinist1, kMinisterio);
    m_ministerios->setMaxVisibleItems(15);
    auto* caption = new QLabel(QStringLiteral("Ministérios"), page);
    caption->setBuddy(m_ministerios);
    m_todosMinisterios = new QCheckBox(QStringLiteral("Todos Ministérios"), page);
    m_todosMinisterios->setObjectName(QStringLiteral("todosMinisteriosCheck"));
    top->addWidget(caption);
    top->addWidget(m_ministerios, 1);
    top->addSpacing(12);
    top->addWidget(m_todosMinisterios);
    connect(m_ministerios, &QComboBox::activated, this, &TFCadPatr::ministryPicked);
    // A typed search moves the shared ministry table without an activation.
    connect(&m_dm.TbMinist1, &db::DataSet::scrolled, this, [this] {
        // Reacts only on the printing tab with the combo focused, so moves of the shared table
        // made elsewhere do not refilter the items.
        if (m_pages && m_pages->currentIndex() == Printing && m_ministerios->hasFocus())
            ministryPicked();
    });
    connect(m_todosMinisterios, &QCheckBox::toggled, this, &TFCadPatr::allMinistriesToggled);

    auto* grid = new ui::DbGrid(
        &m_itens,
        {{kCod, QStringLiteral("Cod")}, {kNome, QStringLiteral("Nome")}, {kResponsavel, QStringLiteral("Responsavel")}},
        page);
    grid->setObjectName(QStringLiteral("escolhidosGrid"));
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    auto* etiqueta = new QPushButton(QStringLiteral("Etiqueta"), page);
    etiqueta->setObjectName(QStringLiteral("etiquetaButton"));
    etiqueta->setToolTip(QStringLiteral("Imprimir Etiquetas do Patrimônio"));
    auto* impressao = new QPushButton(QStringLiteral("Impressão"), page);
    impressao->setObjectName(QStringLiteral("impressaoButton"));
    impressao->setToolTip(QStringLiteral("Imprimir Relatório"));
    // Only "Impressão" joins the browse-only list; "Etiqueta" does not.
    m_browseOnly << impressao;
    for (QPushButton* b : {etiqueta, impressao}) {
        // With autoDefault off, pressing Enter elsewhere in the form does not press these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    connect(etiqueta, &QPushButton::clicked, this, &TFCadPatr::printTags);
    connect(impressao, &QPushButton::clicked, this, &TFCadPatr::printReport);

    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* TFCadPatr::buildConsultationPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new ui::DbGrid(&m_todos,
                                {{kCod, QStringLiteral("Cod")},
                                 {kNome, QStringLiteral("Nome")},
                                 {QStringLiteral("Igreja"), QStringLiteral("Igreja")},
                                 {kMinisterio, QStringLiteral("Ministério")},
                                 {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                                 {QStringLiteral("Estado"), QStringLiteral("Estado")},
                                 {kResponsavel, QStringLiteral("Responsavel")},
                                 {QStringLiteral("Local"), QStringLiteral("Local")},
                                 {QStringLiteral("DataEntrada"), QStringLiteral("DataEntrada")},
                                 {QStringLiteral("Historico"), QStringLiteral("Historico")},
                                 {QStringLiteral("DataSaida"), QStringLiteral("DataSaida")},
                                 {QStringLiteral("Motivo"), QStringLiteral("Motivo")}},
                                page);
    grid->setObjectName(QStringLiteral("consultasGrid"));
    layout->addWidget(grid, 1);
    return page;
}

void TFCadPatr::departmentMaintenance()
{
    // The ministry register may add or rename ministries: the shared list behind "Ministérios" is read again too.
    m_departamento->setMaintenanceForm([this] {
        forms::FormRegistry::open(QStringLiteral("TFCadMinist"), forms::FormRequest{m_dm, this, {}});
        ui::runDbAction([this] {
            m_dm.reopenSharedTables();
            m_dm.TbMinist1.refresh();
        });
    });
}

void TFCadPatr::pageChanged(int index)
{
    // Switching tabs drops any unsaved edit of the current item.
    if (m_itens.isEditing())
        m_itens.cancel();
    const int reg2 = m_scope->code();
    if (index == Consultation) {
        // The consultation tab reads m_todos again so that items saved on the other tabs appear.
        ui::runDbAction([this] { m_todos.refresh(); });
        m_navigator->setDataSet(&m_todos);
        return;
    }
    m_navigator->setDataSet(&m_itens);
    if (index == Printing) {
        // The blocker keeps the unchecking from calling allMinistriesToggled, so the filter is
        // applied once.
        const QSignalBlocker blocker(m_todosMinisterios);
        m_todosMinisterios->setChecked(false);
        applyPrintingFilter();
        return;
    }
    // Back on the register tab the ministry narrowing is dropped and the congregation filter alone
    // applies.
    ui::runDbAction([&] { m_itens.setFilter(db::Filter::eq(kCodIgr2, reg2)); });
}

void TFCadPatr::congregationApplied(int)
{
    // The scope has restricted the items to the congregation; the printing page narrows them to its choice.
    if (m_pages && m_pages->currentIndex() == Printing)
        applyPrintingFilter();
}

void TFCadPatr::applyPrintingFilter()
{
    const int reg2 = m_scope->code();
    db::Filter where = db::Filter::eq(kCodIgr2, 0);
    if (m_todosMinisterios->isChecked())
        where = db::Filter::eq(kCodIgr2, reg2);
    else if (m_ministerios->currentIndex() >= 0 && !m_dm.TbMinist1.isEmpty())
        where =
            db::Filter::eq(kCodIgr2, reg2) && db::Filter::eq(kCdMinist, m_dm.TbMinist1.value(QStringLiteral("CodMnt")));
    ui::runDbAction([&] { m_itens.setFilter(where); });
}

void TFCadPatr::ministryPicked()
{
    {
        // The blocker is scoped so that only the unchecking is silenced, and the filter then runs
        // once below.
        const QSignalBlocker blocker(m_todosMinisterios);
        m_todosMinisterios->setChecked(false);
    }
    applyPrintingFilter();
}

void TFCadPatr::allMinistriesToggled(bool)
{
    applyPrintingFilter();
}

void TFCadPatr::consult()
{
    showPage(Consultation);
}

bool TFCadPatr::refuseEmpty()
{
    // Returns true when it refused and told the user; an empty list is never sent to print.
    if (!m_itens.isEmpty())
        return false;
    ui::dialogs().information(QStringLiteral("Não existe registros para impressão!"));
    return true;
}

void TFCadPatr::printReport()
{
    // While an item is being edited both printouts are refused without a message.
    if (m_itens.isEditing() || refuseEmpty())
        return;
    // The report covers m_itens as the printing tab has filtered it, for the congregation in
    // scope.
    TFPrintPatrimonio::previewInventory(m_dm.database(), m_itens, m_scope->code(), this);
}

void TFCadPatr::printTags()
{
    if (m_itens.isEditing() || refuseEmpty())
        return;
    TFPrintPatrimonio::previewTags(m_dm.database(), m_itens, m_scope->code(), this);
}

} // namespace agenda
