/*
 * Builds the commemorative-dates form on the date table and query held by the data module. The
 * "Cadastro " tab edits the table through the toolbar, fields, navigator and grid; the "Consulta"
 * tab shows the same dates through the separate query. Switching to "Consulta" reopens the query
 * in month-day order, and leaving it closes the query. Focusing a search box clears the other two
 * boxes, retitles the caption and reorders the query by that box's field; typing then moves to the
 * nearest row without hiding any row. On close, a pending edit on the table is cancelled before
 * the dialog finishes.
 */
#include "TFDatCom.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {

const QString kDia = QStringLiteral("Dia");
const QString kMes = QStringLiteral("Mes");
const QString kComemoracao = QStringLiteral("Comemoracao");

// Both tabs use the same three columns, one grid over the table and one over the query; stretching
// the last section gives the spare width to "Comemoração".
ui::DbGrid* datesGrid(db::DataSet* data, QWidget* parent, const char* name)
{
    auto* grid = new ui::DbGrid(
        data,
        {{kDia, QStringLiteral("Dia")}, {kMes, QStringLiteral("Mês")}, {kComemoracao, QStringLiteral("Comemoração")}},
        parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Only the order of the definition is replaced, so the rest of the query stays as it is. The
// searched field always leads the order: day sorts day, month, description; month and no search
// sort month, day, description (calendar order); description sorts by description alone.
db::QueryDef ordered(db::QueryDef q, TFDatCom::Search search)
{
    switch (search) {
    case TFDatCom::Search::Dia:
        q.order = {{kDia}, {kMes}, {kComemoracao}};
        break;
    case TFDatCom::Search::Comemoracao:
        q.order = {{kComemoracao}};
        break;
    case TFDatCom::Search::Mes:
    case TFDatCom::Search::None:
        q.order = {{kMes}, {kDia}, {kComemoracao}};
        break;
    }
    return q;
}

} // namespace

TFDatCom::TFDatCom(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFDatCom"));
    setWindowTitle(QStringLiteral("Datas Comemorativas"));
    resize(560, 480);
    // The table belongs to the data module and may already be open from another form, so it is
    // opened only when inactive.
    ui::runDbAction([this] {
        if (!dates().isActive())
            dates().open();
    });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    // The tab order matters: tabChanged treats index 1 as "Consulta", so a tab inserted before it
    // would break that check.
    m_tabs->addTab(buildRegisterPage(), QStringLiteral("Cadastro "));
    m_tabs->addTab(buildQueryPage(), QStringLiteral("Consulta"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFDatCom::tabChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
}

// The query is closed before the table it lists.
TFDatCom::~TFDatCom()
{
    query().close();
    dates().close();
}

db::Table& TFDatCom::dates() const
{
    return m_dm.TbDtCom;
}

db::Query& TFDatCom::query() const
{
    return m_dm.QryDatCom;
}

QWidget* TFDatCom::buildRegisterPage()
{
    auto* page = new QWidget(this);
    m_toolbar = new forms::RegisterToolbar(this, &dates());
    QToolButton* sair = m_toolbar->addToolButton(QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(sair, &QToolButton::clicked, this, &QDialog::close);

    auto* boxes = new QWidget(page);
    forms::FormBuilder b(m_dm, dates(), boxes, forms::FormBuilder::Captions::Over, 6);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    QWidget* dia = b.field(kDia, QStringLiteral("Dia"));
    dia->setToolTip(QStringLiteral("Dia da comemoração"));
    QWidget* mes = b.field(kMes, QStringLiteral("Mês"));
    mes->setToolTip(QStringLiteral("Mês da comemoração"));
    b.field(kComemoracao, QStringLiteral("Comemoração"), 4)->setToolTip(QStringLiteral("Descrição da comemoração"));

    m_navigator = ui::DbNavigator::moving(&dates(), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_toolbar);
    layout->addWidget(boxes);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    layout->addWidget(datesGrid(&dates(), page, "datasGrid"), 1);

    // The toolbar gets the focus target for editing and the navigator as browse-only, and it may
    // only edit when there is a current row.
    m_toolbar->setFocusTarget(dia);
    m_toolbar->setEditNeedsRow(true);
    m_toolbar->setBrowseOnly({m_navigator});
    return page;
}

QWidget* TFDatCom::buildQueryPage()
{
    auto* page = new QWidget(this);
    auto* boxes = new QHBoxLayout;
    const auto searchBox = [&](const QString& caption, const QString& hint, const char* name, int stretch) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(hint);
        auto* label = new QLabel(caption, page);
        label->setBuddy(edit);
        auto* column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(edit);
        boxes->addLayout(column, stretch);
        // The filter lets focus alone pick the search and its order before anything is typed; see
        // eventFilter.
        edit->installEventFilter(this);
        return edit;
    };
    m_dia = searchBox(QStringLiteral("Dia"), QStringLiteral("Consulta por dia do mês"), "diaConsultaEdit", 1);
    m_mes = searchBox(QStringLiteral("Mês"), QStringLiteral("Consulta pelo mês do ano"), "mesConsultaEdit", 1);
    m_comemoracao = searchBox(QStringLiteral("Comemoração"), QStringLiteral("Consulta pela comemoração"),
                              "comemoracaoConsultaEdit", 4);
    // textEdited fires only on user edits, not on clear(), so clearing the other boxes in
    // startSearch starts no search.
    connect(m_dia, &QLineEdit::textEdited, this, [this](const QString& t) { searchTyped(Search::Dia, t); });
    connect(m_mes, &QLineEdit::textEdited, this, [this](const QString& t) { searchTyped(Search::Mes, t); });
    connect(m_comemoracao, &QLineEdit::textEdited, this,
            [this](const QString& t) { searchTyped(Search::Comemoracao, t); });

    m_caption = new QLabel(QStringLiteral("Consulta"), page);
    m_caption->setObjectName(QStringLiteral("consultaLabel"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    auto* sair = new QPushButton(QStringLiteral("Sair"), page);
    sair->setObjectName(QStringLiteral("sairConsultaButton"));
    // Without auto-default, Enter in a search box does not press "Sair" and close the form.
    sair->setAutoDefault(false);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::DbNavigator::moving(&query(), page, QStringLiteral("consultaNavigator")));
    bottom->addStretch(1);
    bottom->addWidget(sair);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    layout->addWidget(m_caption);
    layout->addWidget(datesGrid(&query(), page, "consultaGrid"), 1);
    layout->addLayout(bottom);
    return page;
}

void TFDatCom::tabChanged(int index)
{
    // Resetting to None makes the next focus count as a new search, even in the box used last
    // time, so the order is set again.
    if (index == 1) {
        // The dates as saved on the other tab, in the query's own order until a search box reorders them.
        m_search = Search::None;
        ui::runDbAction([this] {
            dates().settle();
            query().setDefinition(ordered(query().definition(), Search::None));
            query().open();
        });
    } else {
        // The query stays closed while "Cadastro " is shown and is reopened with fresh rows on the
        // next visit.
        query().close();
    }
}

bool TFDatCom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_dia)
            startSearch(Search::Dia);
        else if (watched == m_mes)
            startSearch(Search::Mes);
        else if (watched == m_comemoracao)
            startSearch(Search::Comemoracao);
    }
    // The event is still passed on, so the edit handles its own focus as usual.
    return ui::Form::eventFilter(watched, event);
}

void TFDatCom::startSearch(Search search)
{
    // Re-entering the box already in use keeps its text and the current order.
    if (search == m_search)
        return;
    m_search = search;
    // Only called with Dia, Mes or Comemoracao (tabChanged sets None directly), so the ternary
    // always names the box being entered and only the other two are cleared.
    for (QLineEdit* other : {m_dia, m_mes, m_comemoracao})
        if (other != (search == Search::Dia ? m_dia : search == Search::Mes ? m_mes : m_comemoracao))
            other->clear();
    m_caption->setText(search == Search::Dia   ? QStringLiteral("Consulta por dia ...")
                       : search == Search::Mes ? QStringLiteral("Consulta por mês ...")
                                               : QStringLiteral("Consulta por comemoração ..."));
    ui::runDbAction([&] {
        query().setDefinition(ordered(query().definition(), search));
        if (!query().isActive())
            query().open();
    });
}

void TFDatCom::searchTyped(Search search, const QString& text)
{
    // Usually returns at once, but sets the order first if typing arrives without a focus event.
    startSearch(search);
    const QString typed = text.trimmed();
    // Blank or all-space text leaves the current row where it is.
    if (typed.isEmpty())
        return;
    QVariant value = typed;
    if (search != Search::Comemoracao) {
        // Days and months are numbers: 2 comes before 10, and a text that is no number moves nothing.
        bool ok = false;
        // " 7 " becomes 7 after trimming; "1a" fails toInt and returns without moving.
        const int number = typed.toInt(&ok);
        if (!ok)
            return;
        value = number;
    }
    ui::runDbAction([&] { query().findNearest({value}); });
}

void TFDatCom::done(int result)
{
    // The date table is shared: a row left pending here would block the next form that uses it.
    if (dates().isEditing())
        dates().cancel();
    // Both "Sair" buttons call close(), which for a dialog goes through reject() and therefore
    // through done(), so the cancel also runs on every close.
    ui::Form::done(result);
}

} // namespace agenda
