/*
 * Narrows the visitor table TbVisita by congregation and by one of three ranges (codes, first
 * letters of the name, or visit dates), then previews either the visitor report or address labels
 * over the rows that remain. The radio buttons decide which pair of range boxes is enabled.
 * Pesquisar hands that pair to VisitorSearch and keeps the resulting filter in m_rowFilter and its
 * text in the bold label. reselect is the one place the table's filter is set. Changing the
 * congregation, toggling "Todas Igrejas", searching and cancelling all pass through it. Both
 * previews read the table as it is filtered and ordered by Nome.
 */
#include "TFPrintVisitas.h"

#include "VisitorReport.h"
#include "datastore/Conventions.h"
#include "datastore/PlaceLookups.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

// The validator accepts up to nine digits, matching the length limit, so any non-empty entry fits
// the qlonglong the search parses it into. An empty box is still accepted here and is rejected
// later by the search.
QLineEdit* codeBox(QWidget* parent, const char* name, const QString& hint)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    box->setMaxLength(9);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), box));
    return box;
}

// The items are the 26 capital letters A to Z in order, so A is current until the user picks
// another letter.
QComboBox* letterBox(QWidget* parent, const char* name, const QString& hint)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        box->addItem(QString(QChar(c)));
    return box;
}

} // namespace

// The table is read-only and starts with the same CdIgr2 = 0 condition that reselect uses when no
// congregation is chosen; the scope's apply later replaces it with the real one.
TFPrintVisitas::TFPrintVisitas(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_visitas(dm.database(), QStringLiteral("TbVisita"), this)
{
    setObjectName(QStringLiteral("TFPrintVisitas"));
    setWindowTitle(QStringLiteral("Etiquetas e Relatórios de Visitantes"));
    resize(980, 600);
    m_visitas.setReadOnly(true);
    m_visitas.setOrder({QStringLiteral("Nome")});
    // Adds the looked-up columns that the grid and the report show (Bairro, Cidade, UF) from the
    // codes CdBairro and CdCidade.
    datastore::addPlaceLookups(m_visitas, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    m_visitas.setFilter(db::Filter::eq(QStringLiteral("CdIgr2"), 0));
    ui::runDbAction([this] { m_visitas.open(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(buildCriteria());

    auto* grid = new ui::DbGrid(&m_visitas,
                                {{QStringLiteral("CodVis"), QStringLiteral("Cod")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Endereco"), QStringLiteral("Endereco")},
                                 {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
                                 {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                                 {QStringLiteral("UF"), QStringLiteral("UF")},
                                 {QStringLiteral("Cep"), QStringLiteral("Cep")},
                                 {QStringLiteral("DataVisita"), QStringLiteral("DataVisita")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Obs"), QStringLiteral("Obs")}},
                                this);
    grid->setObjectName(QStringLiteral("visitantesGrid"));
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    auto* navigator = ui::DbNavigator::moving(&m_visitas, this);
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    // Created only after buildCriteria, because the scope needs m_selector. The code its callback
    // receives is ignored, since reselect reads the selector itself.
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->onApply([this](int) { reselect(); });
    // Código starts checked, so this leaves only the two code boxes enabled.
    kindChosen();
}

TFPrintVisitas::~TFPrintVisitas()
{
    m_visitas.close();
}

QWidget* TFPrintVisitas::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each button refuses focus, so a click leaves the cursor in whatever box was being edited.
    const auto add = [this, bar](const QString& text, const QString& hint, const char* name,
                                 QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    QToolButton* labels =
        add(QStringLiteral("Etiqueta"), QStringLiteral("Etiqueta"), "etiquetaButton", QStyle::SP_FileDialogListView);
    QToolButton* report = add(QStringLiteral("Relatório"), QStringLiteral("Relratório"), "relatorioButton",
                              QStyle::SP_FileDialogDetailedView);
    QToolButton* close =
        add(QStringLiteral("Sair"), QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    // true previews the labels and false the report; both go through previewDocument.
    connect(labels, &QToolButton::clicked, this, [this] { previewDocument(true); });
    connect(report, &QToolButton::clicked, this, [this] { previewDocument(false); });
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

QWidget* TFPrintVisitas::buildCriteria()
{
    auto* box = new QGroupBox(QStringLiteral("Pesquisa"), this);
    auto* grid = new QGridLayout(box);

    // Built here rather than in the constructor so that m_selector exists before the scope is
    // created around it.
    m_selector = new forms::LookupIgreja(m_dm, box);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    auto* igreja = new QLabel(QStringLiteral("Igreja"), box);
    igreja->setBuddy(m_selector);
    m_todas = new QCheckBox(QStringLiteral("Todas Igrejas"), box);
    m_todas->setObjectName(QStringLiteral("todasIgrejasCheck"));
    // Refilters as soon as the box changes, without Pesquisar. The selector is disabled while all
    // congregations are shown, because reselect ignores it then.
    connect(m_todas, &QCheckBox::toggled, this, [this](bool all) {
        m_selector->setEnabled(!all);
        reselect();
    });
    grid->addWidget(igreja, 0, 0);
    grid->addWidget(m_selector, 0, 1, 1, 3);
    grid->addWidget(m_todas, 0, 4);

    m_codigo = new QRadioButton(QStringLiteral("Códig&o"), box);
    m_codigo->setObjectName(QStringLiteral("codigoRadio"));
    m_codigo->setChecked(true);
    m_nome = new QRadioButton(QStringLiteral("&Nome"), box);
    m_nome->setObjectName(QStringLiteral("nomeRadio"));
    m_data = new QRadioButton(QStringLiteral("&Data Visita"), box);
    m_data->setObjectName(QStringLiteral("dataVisitaRadio"));
    m_codDe = codeBox(box, "codigoDeEdit", QStringLiteral("Código inicial"));
    m_codAte = codeBox(box, "codigoAteEdit", QStringLiteral("Código final"));
    m_letraDe = letterBox(box, "nomeDeCombo", QStringLiteral("Nome Inicial"));
    m_letraAte = letterBox(box, "nomeAteCombo", QStringLiteral("Nome Final"));
    m_dataDe = new ui::DbDateEdit(box);
    m_dataDe->setObjectName(QStringLiteral("dataDeEdit"));
    m_dataDe->setToolTip(QStringLiteral("Data Inicial"));
    m_dataAte = new ui::DbDateEdit(box);
    m_dataAte->setObjectName(QStringLiteral("dataAteEdit"));
    m_dataAte->setToolTip(QStringLiteral("Data Final"));
    // Each tuple is a radio button with its De and Até boxes. The tuples fill grid rows 1 to 3 in
    // this order.
    const QList<std::tuple<QRadioButton*, QWidget*, QWidget*>> rows{
        {m_codigo, m_codDe, m_codAte}, {m_nome, m_letraDe, m_letraAte}, {m_data, m_dataDe, m_dataAte}};
    int r = 1;
    for (const auto& [radio, from, to] : rows) {
        grid->addWidget(radio, r, 0);
        auto* de = new QLabel(QStringLiteral("De"), box);
        de->setBuddy(from);
        auto* ate = new QLabel(QStringLiteral("Até"), box);
        ate->setBuddy(to);
        grid->addWidget(de, r, 1, Qt::AlignRight);
        grid->addWidget(from, r, 2);
        grid->addWidget(ate, r, 3, Qt::AlignRight);
        grid->addWidget(to, r, 4);
        // toggled fires on the button being switched off as well as the one switched on. Acting
        // only on the latter runs kindChosen once per change.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                kindChosen();
        });
        ++r;
    }

    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), box);
    pesquisar->setObjectName(QStringLiteral("pesquisarButton"));
    pesquisar->setToolTip(QStringLiteral("Executar pesquisa"));
    // With autoDefault off, pressing Enter in a range box presses neither Pesquisar nor Cancelar.
    pesquisar->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("C&acelar"), box);
    cancelar->setObjectName(QStringLiteral("cancelarButton"));
    cancelar->setToolTip(QStringLiteral("Cancelar Pesquisa"));
    cancelar->setAutoDefault(false);
    connect(pesquisar, &QPushButton::clicked, this, &TFPrintVisitas::search);
    connect(cancelar, &QPushButton::clicked, this, &TFPrintVisitas::cancelSearch);
    // The two buttons sit in column 5, on the Código and Nome rows.
    grid->addWidget(pesquisar, 1, 5);
    grid->addWidget(cancelar, 2, 5);

    m_descricao = new QLabel(VisitorSearch::initialDescription(), box);
    m_descricao->setObjectName(QStringLiteral("descricaoLabel"));
    QFont bold = m_descricao->font();
    bold.setBold(true);
    m_descricao->setFont(bold);
    // The description spans all six columns of row 4. The stretch on column 6 takes the spare
    // width, so the fields keep their size.
    grid->addWidget(m_descricao, 4, 0, 1, 6);
    grid->setColumnStretch(6, 1);
    return box;
}

// Only Nome and Data Visita are tested; anything else counts as Código, the button checked at
// start.
VisitorSearch::Kind TFPrintVisitas::kind() const
{
    if (m_nome->isChecked())
        return VisitorSearch::Kind::Name;
    if (m_data->isChecked())
        return VisitorSearch::Kind::Date;
    return VisitorSearch::Kind::Code;
}

// Exactly one pair stays enabled. Values in the disabled boxes are kept, but search reads only the
// pair of the chosen kind.
void TFPrintVisitas::kindChosen()
{
    const VisitorSearch::Kind k = kind();
    for (QWidget* w : {static_cast<QWidget*>(m_codDe), static_cast<QWidget*>(m_codAte)})
        w->setEnabled(k == VisitorSearch::Kind::Code);
    for (QWidget* w : {static_cast<QWidget*>(m_letraDe), static_cast<QWidget*>(m_letraAte)})
        w->setEnabled(k == VisitorSearch::Kind::Name);
    for (QWidget* w : {static_cast<QWidget*>(m_dataDe), static_cast<QWidget*>(m_dataAte)})
        w->setEnabled(k == VisitorSearch::Kind::Date);
}

QString TFPrintVisitas::description() const
{
    return m_descricao->text();
}

// Joins the congregation condition with the last search's filter. Example: congregation 3 and a
// code search of 10 to 20 give CdIgr2 = 3 and CodVis ≥ 10 and CodVis ≤ 20. With "Todas Igrejas"
// checked, only the code range applies.
void TFPrintVisitas::reselect()
{
    db::Filter filter = m_rowFilter;
    if (!m_todas->isChecked()) // no congregation chosen: code 0, nothing shows
        filter = db::Filter::eq(QStringLiteral("CdIgr2"), m_selector->currentCode()) && filter;
    ui::runDbAction([&] {
        m_visitas.setFilter(filter);
        // After refiltering, the cursor goes to the first matching row.
        m_visitas.first();
    });
}

// Reads only the enabled pair, lets VisitorSearch build and check the range, and applies it
// through reselect. Dates are parsed from the screen text, and build rejects the search when
// either date is not valid.
void TFPrintVisitas::search()
{
    VisitorSearch s;
    s.kind = kind();
    // The box that gets the cursor afterwards. It stays the code box for a code search.
    QWidget* first = m_codDe;
    switch (s.kind) {
    case VisitorSearch::Kind::Code:
        s.from = m_codDe->text();
        s.to = m_codAte->text();
        break;
    case VisitorSearch::Kind::Name:
        s.from = m_letraDe->currentText();
        s.to = m_letraAte->currentText();
        first = m_letraDe;
        break;
    case VisitorSearch::Kind::Date:
        s.fromDate = datastore::parseScreenDate(m_dataDe->text());
        s.toDate = datastore::parseScreenDate(m_dataAte->text());
        first = m_dataDe;
        break;
    }
    const VisitorSearch::Result result = s.build();
    // A rejected search leaves the previous filter and description in place.
    if (!result.valid) {
        ui::dialogs().information(result.problem);
        first->setFocus();
        return;
    }
    // A reversed range is only warned about and is still applied as typed. Codes 20 to 10 become
    // CodVis ≥ 20 and ≤ 10, which matches no row.
    if (result.reversed)
        ui::dialogs().information(VisitorSearch::reversedWarning());
    m_rowFilter = result.filter;
    m_descricao->setText(result.description);
    reselect();
    // The cursor returns to the first box of the chosen pair, ready for another search.
    first->setFocus();
}

// Drops only the range filter; the congregation condition is rebuilt by reselect.
void TFPrintVisitas::cancelSearch()
{
    m_rowFilter = {};
    m_descricao->setText(VisitorSearch::cancelledDescription());
    reselect();
}

// The description is the label's current text, so the header's Pesquisa line matches the last
// search or cancel.
report::RenderedDocument TFPrintVisitas::reportDocument() const
{
    return VisitorReport::document(m_dm.database(), m_visitas, m_selector->currentCode(), description(),
                                   os::clock().now());
}

// Labels need no congregation or description: one label per row the table currently shows.
report::RenderedDocument TFPrintVisitas::labelDocument() const
{
    return VisitorReport::labels(m_dm.database(), m_visitas, os::clock().now());
}

// The preview opens only when runDbAction reports that building the document succeeded; otherwise
// the empty document is discarded.
void TFPrintVisitas::previewDocument(bool labels)
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = labels ? labelDocument() : reportDocument(); }))
        report::preview(doc, this); // opens fitted to the page
}

} // namespace community
