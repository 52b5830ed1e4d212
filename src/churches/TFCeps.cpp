/*
 * Runs the street directory on its own query and table over TbCeps. The Consulta tab searches a
 * query ordered by name or postal code, and the Cadastro tab edits rows through the table.
 * Switching tabs (pageShown) moves the one grid and navigator between the two data sets, and on
 * entering Cadastro it moves the table to the street the query was on. When opened for a member
 * row in edit, copyAddress writes the current street's name, neighbourhood, city and postal code
 * into that row and accepts. done cancels any pending edit and then closes both data sets.
 */
#include "TFCeps.h"

#include "datastore/PlaceLookups.h"
#include "forms/FormBuilder.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace churches {

namespace {

const QString Cep = QStringLiteral("Cep");
const QString Nome = QStringLiteral("Nome");
const QString CdBairro = QStringLiteral("CdBairro");
const QString CdCidade = QStringLiteral("CdCidade");

// Built once and returned by reference, so both grid bindings in pageShown use the same columns
// whichever data set is shown.
const QVector<ui::DbGrid::Column>& gridColumns()
{
    static const QVector<ui::DbGrid::Column> columns{{Cep, Cep},
                                                     {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                                                     {Nome, Nome},
                                                     {QStringLiteral("Bairr_o"), QStringLiteral("Bairro")},
                                                     {QStringLiteral("Cidad_e"), QStringLiteral("Cidade")},
                                                     {QStringLiteral("U_F"), QStringLiteral("UF")}};
    return columns;
}

} // namespace

TFCeps::TFCeps(forms::TDm& dm, QWidget* parent, const AddressTarget& target)
    : ui::Form(parent), m_dm(dm), m_target(target), m_query(dm.database(), this),
      m_table(dm.database(), QStringLiteral("TbCeps"), this)
{
    setObjectName(QStringLiteral("TFCeps"));
    setWindowTitle(QStringLiteral("Ceps"));
    // The table lists streets by name.
    m_table.setOrder(QStringList{Nome});
    // The neighbourhood, city and state names the grid shows.
    datastore::addPlaceLookups(m_table, CdBairro, CdCidade, datastore::kMarkedPlaceNames);
    // The query gets the same lookups so the shared grid columns resolve on either data set.
    datastore::addPlaceLookups(m_query, CdBairro, CdCidade, datastore::kMarkedPlaceNames);
    ui::runDbAction([this] { m_table.open(); });

    m_toolbar = new forms::RegisterToolbar(this, &m_table);
    m_copyButton = m_toolbar->addToolButton(QStringLiteral("Copiar"), "copiarButton", QStyle::SP_ArrowDown);
    m_copyButton->setToolTip(QStringLiteral("Copiar o endereço para o cadastro"));
    // Decided once, at open: the button shows only if a target row exists and is in edit;
    // copyAddress checks again because the row may leave edit later.
    m_copyButton->setVisible(m_target.row && m_target.row->isEditing());
    m_toolbar->addCloseButton();
    connect(m_copyButton, &QToolButton::clicked, this, &TFCeps::copyAddress);

    // Built without a data set; pageShown binds it to the query or the table.
    m_navigator = new ui::DbNavigator(nullptr, {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior,
                                                ui::DbNavigator::Button::Next, ui::DbNavigator::Button::Last});
    m_navigator->setParent(this);
    m_navigator->setObjectName(QStringLiteral("navigator"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    m_tabs->addTab(buildConsulta(), QStringLiteral("Consulta"));
    m_tabs->addTab(buildCadastro(), QStringLiteral("Cadastro"));

    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("cepsGrid"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_navigator);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);

    // The toolbar's focus goes to the first Cadastro box, the street type.
    m_toolbar->setFocusTarget(m_tipoEdit);
    m_toolbar->setBrowseOnly({m_navigator});
    // Starting a new or changed row from the toolbar brings up Cadastro, where the edit boxes
    // bound to the table are.
    connect(m_toolbar, &forms::RegisterToolbar::aboutToStart, this, [this] { showPage(Cadastro); });
    // The signal is connected after both tabs are added, so the first page needs the explicit
    // pageShown call next.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFCeps::pageShown);
    // The first index is Consulta, so this opens the query and binds the grid and navigator to it.
    pageShown(m_tabs->currentIndex());
}

TFCeps::~TFCeps() = default;

QWidget* TFCeps::buildConsulta()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("consultaPage"));
    m_searchLabel = new QLabel(QStringLiteral("Nome:"), page);
    m_searchLabel->setObjectName(QStringLiteral("consultaLabel"));
    m_searchEdit = new QLineEdit(page);
    m_searchEdit->setObjectName(QStringLiteral("consultaEdit"));
    m_searchEdit->setToolTip(QStringLiteral("Entre com o nome do logradouro para consulta"));
    m_searchLabel->setBuddy(m_searchEdit);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &TFCeps::search);

    auto* choice = new QGroupBox(QStringLiteral(" Consultar por "), page);
    m_cepRadio = new QRadioButton(QStringLiteral("CEP"), choice);
    m_cepRadio->setObjectName(QStringLiteral("cepRadio"));
    m_nomeRadio = new QRadioButton(QStringLiteral("Nome"), choice);
    m_nomeRadio->setObjectName(QStringLiteral("nomeRadio"));
    m_nomeRadio->setChecked(true);
    auto* choiceLayout = new QHBoxLayout(choice);
    choiceLayout->addWidget(m_cepRadio);
    choiceLayout->addWidget(m_nomeRadio);
    connect(m_cepRadio, &QRadioButton::toggled, this, [this](bool on) { setSearchByCep(on); });

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_searchLabel);
    layout->addWidget(m_searchEdit, 1);
    layout->addWidget(choice);
    return page;
}

QWidget* TFCeps::buildCadastro()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cadastroPage"));
    forms::FormBuilder b(m_dm, m_table, page, forms::FormBuilder::Captions::Over, 4);
    m_tipoEdit = b.field<ui::DbEdit>(QStringLiteral("Tipo"));
    m_tipoEdit->setToolTip(QStringLiteral("Rua, Ave, Pça, Etc..."));
    b.field(Nome, Nome, 2)->setToolTip(QStringLiteral("Nome da logradouro"));
    b.field(Cep, QStringLiteral("CEP"));
    b.field(CdBairro, QStringLiteral("Bairro"), 2);
    b.field(CdCidade, QStringLiteral("Cidade"));
    b.field(QStringLiteral("U_F"), QStringLiteral("UF"))->setMaximumWidth(40);
    b.field(QStringLiteral("De_Ate"), QStringLiteral("De...Até"), 2);
    return page;
}

void TFCeps::showPage(Page page)
{
    // The enum values are the tab indexes, Consulta 0 and Cadastro 1, in the order the constructor
    // adds them.
    m_tabs->setCurrentIndex(page);
}

TFCeps::Page TFCeps::currentPage() const
{
    // Any index other than Cadastro, -1 included, counts as Consulta.
    return m_tabs->currentIndex() == Cadastro ? Cadastro : Consulta;
}

void TFCeps::pageShown(int page)
{
    // The query is reopened on each visit, so rows kept on Cadastro show up in the next search.
    if (page == Consulta) {
        reopenQuery();
        m_grid->setDataSet(&m_query, gridColumns());
        m_navigator->setDataSet(&m_query);
        m_searchEdit->setFocus();
        return;
    }
    // Keeping is done on the street found, not on whichever row the directory was on before.
    if (m_query.isActive() && !m_query.isEmpty() && !m_table.isEditing()) {
        const QVariant found = m_query.value(Cep);
        ui::runDbAction([this, &found] { m_table.locate(db::Filter::eq(Cep, found)); });
    }
    // Skipped while the table is editing, so a pending row is not moved away from; the grid and
    // navigator then follow the table.
    m_grid->setDataSet(&m_table, gridColumns());
    m_navigator->setDataSet(&m_table);
}

void TFCeps::reopenQuery()
{
    db::QueryDef q;
    q.select = {QStringLiteral("*")};
    q.from = QStringLiteral("TbCeps");
    // Only the order changes between CEP and Nome; search then jumps within it with findNearest.
    q.order = {m_byCep ? db::OrderItem{Cep, false, db::Compare::Exact} : db::OrderItem{Nome}};
    ui::runDbAction([this, &q] {
        m_query.close();
        m_query.setDefinition(q);
        m_query.open();
    });
}

void TFCeps::setSearchByCep(bool byCep)
{
    // Called from the CEP radio's toggle and from outside. Example: setSearchByCep(false) with CEP
    // checked checks Nome, CEP toggles off, this runs again with false and now matches, and only
    // that second call does the work.
    if (m_cepRadio->isChecked() != byCep) {
        (byCep ? m_cepRadio : m_nomeRadio)->setChecked(true); // its toggle comes back here
        return;
    }
    m_byCep = byCep;
    m_searchLabel->setText(byCep ? QStringLiteral("CEP") : QStringLiteral("Nome"));
    // Clearing fires textChanged with empty text, which search ignores.
    m_searchEdit->clear();
    reopenQuery();
}

void TFCeps::search(const QString& text)
{
    // An empty box, a closed query or an empty result leaves the current row where it is.
    if (text.isEmpty() || !m_query.isActive() || m_query.isEmpty())
        return;
    // The typed text is the one value findNearest gets.
    ui::runDbAction([this, &text] { m_query.findNearest({text}); });
}

void TFCeps::copyAddress()
{
    db::DataSet* member = m_target.row;
    // Copies only into a member row that is still being added or changed.
    if (!member || !member->isEditing())
        return;
    // The source follows the tab: the query's row on Consulta, the table's row on Cadastro.
    db::DataSet& source = currentPage() == Consulta ? static_cast<db::DataSet&>(m_query) : m_table;
    if (!source.isActive() || source.isEmpty())
        return;
    const bool copied = ui::runDbAction([&] {
        member->setValue(m_target.streetField, source.value(Nome));
        member->setValue(m_target.neighbourhoodField, source.value(CdBairro));
        member->setValue(m_target.cityField, source.value(CdCidade));
        member->setValue(m_target.postalCodeField, source.value(Cep));
    });
    // runDbAction reports false when a write failed; the form then stays open with the member row
    // as written so far.
    if (copied)
        accept();
}

void TFCeps::done(int result)
{
    // A pending directory row is dropped before the dialog ends.
    if (m_table.isEditing())
        m_table.cancel();
    ui::Form::done(result);
    // Both data sets are private to this form and close after the base done.
    m_query.close();
    m_table.close();
}

} // namespace churches
