/*
 * Keeps the transfer-letter requests that a sending congregation makes for a person, the spouse
 * and up to five children, in TbCrtPed, edited over three tabs with a navigator. CongregationScope
 * ties the congregation lookup to the table: its onApply callback filters on CdIgr2 together with
 * the "Confirmadas"/"Pendentes" category, and it stamps new rows with that code. Before each post
 * the Aceite flag is derived from DataAceite, and that flag decides the category a request falls
 * in. In consult-only mode, post and delete are refused and preview is disabled. Preview lays out
 * the current request alone on a RequestPage.
 */
#include "TFPedTrans.h"

#include "RequestPage.h"
#include "forms/CongregationScope.h"
#include "forms/ConsultOnly.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

const QString kCdIgr2 = QStringLiteral("CdIgr2");
const QString kAceite = QStringLiteral("Aceite");
// Shared by the scope's missing-congregation message and by document.
const QString kNoCongregation = QStringLiteral("Qual a igreja remetente?");

// "Ordenar dados por:": the order's field and its column in the list.
struct Order {
    const char* caption;
    const char* field;
    int column;
};
// Each column must match the position in buildListTab's field list; Cidade is fifth there, so it
// is 4.
const Order kOrders[] = {
    {"Registro", "Reg", 0}, {"Cidade", "Cidade", 4}, {"Nome", "Nome", 9}, {"Conjugê", "Conjuge", 12}};

} // namespace

TFPedTrans::TFPedTrans(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_requests(dm.database(), QStringLiteral("TbCrtPed"), this)
{
    setObjectName(QStringLiteral("TFPedTrans"));
    setWindowTitle(QStringLiteral("Pedido de Carta de Transferência"));
    resize(820, 600);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    // The scope is created before setUpTables, which registers its callbacks on it.
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(kNoCongregation);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoriaCombo"));
    m_category->addItems({QStringLiteral("Confirmadas"), QStringLiteral("Pendentes")});
    // Must run after m_scope and m_category exist, because the filter callback it installs calls
    // categoryFilter, which reads m_category.
    setUpTables();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    m_preview =
        forms::addToolButton(bar, QStringLiteral("Visualizar"), "visualizarButton", QStyle::SP_FileDialogContentsView);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(m_preview, &QToolButton::clicked, this, &TFPedTrans::preview);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    layout->addWidget(bar);

    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja Remetente:"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);
    auto* categoria = new QLabel(QStringLiteral("Categoria"), this);
    categoria->setBuddy(m_category);
    top->addSpacing(16);
    top->addWidget(categoria);
    top->addWidget(m_category);
    layout->addLayout(top);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(buildChurchTab(), QStringLiteral("Igreja"));
    tabs->addTab(buildPeopleTab(), QStringLiteral("Membros"));
    tabs->addTab(buildListTab(), QStringLiteral("Lista Geral"));
    layout->addWidget(tabs, 1);

    using B = ui::DbNavigator::Button;
    m_navigator = new ui::DbNavigator(
        &m_requests, {B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel}, this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                           QStringLiteral("ÚItimo"), QStringLiteral("Novo"), QStringLiteral("Deletar"),
                           QStringLiteral("Editar"), QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    layout->addWidget(m_navigator);

    connect(m_category, &QComboBox::activated, this, &TFPedTrans::categoryChanged);
    // Opens on the last request in Reg order.
    ui::runDbAction([this] { m_requests.last(); });
    // When the database is consult-only, the preview button is turned off as well.
    if (forms::lockIfConsultOnly(dm.database(), {}))
        m_preview->setEnabled(false);
}

TFPedTrans::~TFPedTrans()
{
    m_requests.close();
}

// Index 0 is "Confirmadas". Pending also takes rows whose Aceite is null, so requests never posted
// with the flag still appear there.
db::Filter TFPedTrans::categoryFilter() const
{
    if (m_category->currentIndex() == 0)
        return db::Filter::eq(kAceite, true);
    return db::Filter::eq(kAceite, false) || db::Filter::isNull(kAceite);
}

void TFPedTrans::setUpTables()
{
    m_requests.setOrder({QStringLiteral("Reg")});
    m_scope->onApply([this](int reg2) { m_requests.setFilter(db::Filter::eq(kCdIgr2, reg2) && categoryFilter()); });
    // Until a congregation is applied, the table is filtered on CdIgr2 = 0.
    m_requests.setFilter(db::Filter::eq(kCdIgr2, 0));
    m_scope->stampNewRows(m_requests, kCdIgr2);
    // A refusal aborts the post. Otherwise Aceite is true exactly when DataAceite holds a date, so
    // entering or clearing that date moves the request between "Confirmadas" and "Pendentes".
    m_requests.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database(), &ds))
            throw db::Abort{true};
        ds.setValue(kAceite, !ds.isNull(QStringLiteral("DataAceite")));
    });
    // In consult-only mode, deletion is aborted the same way.
    m_requests.onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
    });
    ui::runDbAction([this] { m_requests.open(); });
}

QWidget* TFPedTrans::buildChurchTab()
{
    auto* page = new QWidget(this);
    forms::FormBuilder b(m_dm, m_requests, page, forms::FormBuilder::Captions::Over, 4);
    b.shown(QStringLiteral("Reg"), QStringLiteral("Reg"));
    b.field(QStringLiteral("Igreja"), QStringLiteral("Igreja"), 3);
    b.field(QStringLiteral("End"), QStringLiteral("Endereço"), 2);
    b.field(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 2);
    b.field(QStringLiteral("Cidade"), QStringLiteral("Cidade"), 2);
    b.field(QStringLiteral("Uf"), QStringLiteral("UF"));
    b.field(QStringLiteral("Cep"), QStringLiteral("CEP"));
    b.field(QStringLiteral("Distrito"), QStringLiteral("Distrito"), 2);
    b.field(QStringLiteral("Orgao"), QStringLiteral("Orgão"), 2);
    b.field(QStringLiteral("DataPed"), QStringLiteral("Data Pedido"));
    b.field(QStringLiteral("DataRetorno"), QStringLiteral("Data Retorno"));
    b.field(QStringLiteral("DataAceite"), QStringLiteral("Data Aceite"));
    b.stretch();
    return page;
}

QWidget* TFPedTrans::buildPeopleTab()
{
    auto* page = new QWidget(this);
    forms::FormBuilder b(m_dm, m_requests, page, forms::FormBuilder::Captions::Over, 4);
    // Each person gets a name field followed by birth and baptism dates.
    const auto person = [&b](const QString& name, const QString& caption, const QString& birth,
                             const QString& baptism) {
        b.field(name, caption, 2);
        b.field(birth, QStringLiteral("Data Nascimento"));
        b.field(baptism, QStringLiteral("Data Batismo"));
    };
    person(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("DataNasc"), QStringLiteral("DataBat"));
    person(QStringLiteral("Conjuge"), QStringLiteral("Conjugê"), QStringLiteral("ConjDtNas"),
           QStringLiteral("ConjDtBat"));
    // For i = 3 this adds Filho3, F3DtNas and F3DtBat.
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        person(QStringLiteral("Filho") + n, QStringLiteral("Filho") + n, QStringLiteral("F%1DtNas").arg(n),
               QStringLiteral("F%1DtBat").arg(n));
    }
    b.stretch();
    return page;
}

QWidget* TFPedTrans::buildListTab()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    m_order = new QComboBox(page);
    m_order->setObjectName(QStringLiteral("ordemCombo"));
    for (const Order& o : kOrders)
        m_order->addItem(QString::fromUtf8(o.caption));
    auto* caption = new QLabel(QStringLiteral("Ordenar dados por:"), page);
    caption->setBuddy(m_order);
    top->addWidget(caption);
    top->addWidget(m_order);
    top->addStretch(1);
    column->addLayout(top);
    QVector<ui::DbGrid::Column> columns;
    for (const char* f : {"Reg", "Igreja", "End", "Bairro", "Cidade", "Uf", "Cep", "Distrito", "Orgao", "Nome",
                          "DataNasc", "DataBat", "Conjuge"})
        columns.append({QLatin1String(f), QLatin1String(f)});
    m_grid = new ui::DbGrid(&m_requests, columns, page);
    m_grid->setObjectName(QStringLiteral("listaGrid"));
    // The list is read-only; requests are edited on the other two tabs.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(m_grid, 1);
    connect(m_order, &QComboBox::activated, this, &TFPedTrans::orderChanged);
    return page;
}

// Without a congregation, the filter is left unchanged and focus returns to the lookup. Otherwise
// the filter matches the scope's onApply filter.
void TFPedTrans::categoryChanged()
{
    const int reg2 = m_scope->code();
    if (reg2 <= 0) {
        ui::dialogs().information(QStringLiteral("Ops! Qual a igreja?"));
        m_selector->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::runDbAction([&] { m_requests.setFilter(db::Filter::eq(kCdIgr2, reg2) && categoryFilter()); });
}

void TFPedTrans::orderChanged()
{
    // A current index of -1 is clamped to 0, which sorts by Registro.
    const Order& o = kOrders[std::clamp(m_order->currentIndex(), 0, 3)];
    // Reg is the second key, so requests with the same city or name keep their Reg order.
    ui::runDbAction([&] { m_requests.setOrder(QStringList{QLatin1String(o.field), QStringLiteral("Reg")}); });
    // After re-sorting, the grid selects the current request's row in the sort column; with no
    // current row (-1), row 0 is used.
    const int row = std::max(0, m_requests.recNo());
    m_grid->setCurrentIndex(m_grid->model()->index(row, o.column));
}

report::RenderedDocument TFPedTrans::document()
{
    report::RenderedDocument out;
    const int reg2 = m_scope->code();
    // With no congregation, out is returned with no pages, which preview checks for.
    if (reg2 <= 0) {
        ui::dialogs().information(kNoCongregation);
        m_selector->setFocus(Qt::OtherFocusReason);
        return out;
    }
    ui::runDbAction([&] {
        db::Database& db = m_dm.database();
        report::PositionedDoc doc =
            RequestPage::document(datastore::ChurchHeader::church(db), datastore::ChurchHeader::congregation(db, reg2));
        doc.printedAt = os::clock().now();
        // The current request only.
        QStringList fields = m_requests.fieldNames();
        QVariantList row;
        for (const QString& f : fields)
            row.append(m_requests.isEmpty() ? QVariant() : m_requests.value(f));
        const int rows = m_requests.isEmpty() ? 0 : 1;
        out = report::PositionedLayout::layout(
            doc, report::MemoryRowSource(fields, rows ? QVector<QVariantList>{row} : QVector<QVariantList>{}));
    });
    return out;
}

void TFPedTrans::preview()
{
    const report::RenderedDocument doc = document();
    // Nothing is shown when document produced no pages, as when no congregation is chosen.
    if (!doc.pages.isEmpty())
        report::preview(doc, this);
}

} // namespace letters
