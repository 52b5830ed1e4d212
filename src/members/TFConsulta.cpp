/*
 * Lists active members in a read-only grid and lets the user reorder the list by clicking a column
 * title and search incrementally in that column. The congregation comes from a lookup selector
 * through CongregationScope, unless "Todas Igrejas" lists every congregation; both paths end in
 * reopen, which refilters, opens the table on first use and refreshes the counter. Opened for the
 * registry, "  Ok" reads the row under the cursor. When all congregations are listed, it also
 * makes that member's congregation current, then stores a Choice and accepts. choose() runs the
 * dialog modally and returns that Choice.
 */
#include "TFConsulta.h"

#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace members {

namespace {

// The congregation column, shared by the list filter, the name lookup and chooseCurrent.
const QString kCodIgr = QStringLiteral("CodIgr");

// One static list serves both the grid and orderBy, so a clicked section index is the matching
// entry: clicking the third title (index 2) orders by CdAss and relabels the search box "Nosso
// Nr".
const QVector<ui::DbGrid::Column>& columns()
{
    static const QVector<ui::DbGrid::Column> list{{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                                  {QStringLiteral("CodGeral"), QStringLiteral("CodGeral")},
                                                  {QStringLiteral("CdAss"), QStringLiteral("Nosso Nr")},
                                                  {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                                  {QStringLiteral("Endereco"), QStringLiteral("Endereco")}};
    return list;
}

// Only active members (kind 1) are ever looked up; a congregation code of 0 lists nobody.
db::Filter listed(bool all, int reg2)
{
    const db::Filter active = db::Filter::eq(QStringLiteral("Membro"), 1);
    // With all set, reg2 is ignored and any member whose CodIgr is above 0 is listed.
    return active && (all ? db::Filter::gt(kCodIgr, 0) : db::Filter::eq(kCodIgr, reg2));
}

} // namespace

TFConsulta::TFConsulta(forms::TDm& dm, QWidget* parent, Opening opening)
    : ui::Form(parent), m_dm(dm), m_opening(opening), m_members(dm.database(), QStringLiteral("TbCad"), this),
      m_searchField(QStringLiteral("Nome"))
{
    setObjectName(QStringLiteral("TFConsulta"));
    setWindowTitle(QStringLiteral("Consulta de Membros"));

    // The list keeps the members' keys only and reads their rows a page at a time as the grid shows them.
    m_members.setReadOnly(true);
    m_members.setOrder({m_searchField});
    // The filter starts on congregation 0, so the grid is empty until a congregation is applied.
    m_members.setFilter(listed(false, 0));
    // Igre_ja shows the congregation's name from TbIgr2, matched on Reg2; only the name box shown
    // under "Todas Igrejas" reads it.
    m_members.addLookup(QStringLiteral("Igre_ja"), kCodIgr, QStringLiteral("TbIgr2"), QStringLiteral("Reg2"),
                        QStringLiteral("Igreja"));

    auto* top = new QWidget(this);
    buildTop(top);

    m_grid = new ui::DbGrid(&m_members, columns(), this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->setToolTip(QStringLiteral("Clique no título para ordenar dados e pesquisar"));
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFConsulta::orderBy);

    auto* navigator = ui::DbNavigator::moving(&m_members, this);
    m_ok = new QPushButton(QStringLiteral("  Ok"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // Only the registry opening can hand a member back; from the menu the button stays hidden.
    m_ok->setVisible(m_opening == Opening::Registry);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("fecharButton"));
    connect(m_ok, &QPushButton::clicked, this, &TFConsulta::chooseCurrent);
    // Fechar rejects without setting m_choice, so choose() returns nothing.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    setMinimumSize(640, 400);
    resize(720, 480);

    m_scope = new forms::CongregationScope(this, m_selector);
    // The handler is set before activate(), so any apply that activation makes already reaches
    // reopen. While "Todas Igrejas" is checked, a pick changes nothing, because the list does not
    // depend on one code.
    m_scope->onApply([this](int reg2) {
        if (!allCongregations())
            reopen(reg2);
    });
    m_scope->activate();
    // Read after the scope is active; chooseCurrent compares the current congregation against it.
    m_openedWith = m_dm.currentCongregation();
    m_searchBox->setFocus();
}

void TFConsulta::buildTop(QWidget* box)
{
    m_selector = new forms::LookupIgreja(m_dm, box);
    m_selector->setToolTip(QStringLiteral("Pesquisa por igreja"));
    m_igreja = new ui::DbEdit(&m_members, QStringLiteral("Igre_ja"), box);
    m_igreja->setObjectName(QStringLiteral("igrejaEdit"));
    m_igreja->setDisplayOnly(true);
    m_igreja->setFocusPolicy(Qt::NoFocus);
    m_igreja->hide();
    m_todas = new QCheckBox(QStringLiteral("Todas Igrejas"), box);
    m_todas->setObjectName(QStringLiteral("todasIgrejasCheck"));
    connect(m_todas, &QCheckBox::toggled, this, &TFConsulta::allToggled);
    m_count = new QLineEdit(box);
    m_count->setObjectName(QStringLiteral("contadorEdit"));
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    // The counter is sized for seven zeros plus 12 pixels, enough for the six-digit count that
    // showCount writes.
    m_count->setMaximumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_searchLabel = new QLabel(QStringLiteral("Nome"), box);
    m_searchLabel->setObjectName(QStringLiteral("pesquisaLabel"));
    m_searchBox = new QLineEdit(box);
    m_searchBox->setObjectName(QStringLiteral("pesquisaEdit"));
    m_searchLabel->setBuddy(m_searchBox);
    connect(m_searchBox, &QLineEdit::textEdited, this, &TFConsulta::search);

    auto* congregation = new QHBoxLayout;
    congregation->addWidget(new QLabel(QStringLiteral("Igreja"), box));
    congregation->addWidget(m_selector, 1);
    congregation->addWidget(m_igreja, 1);
    congregation->addWidget(m_todas);
    congregation->addWidget(m_count);
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchLabel);
    search->addWidget(m_searchBox, 1);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(congregation);
    layout->addLayout(search);
    // The search box comes first: the lookup opens to be typed into.
    setTabOrder(m_searchBox, m_selector);
    setTabOrder(m_selector, m_todas);
}

std::optional<TFConsulta::Choice> TFConsulta::choose(forms::TDm& dm, QWidget* parent)
{
    TFConsulta form(dm, parent, Opening::Registry);
    form.exec();
    return form.choice();
}

bool TFConsulta::allCongregations() const
{
    return m_todas->isChecked();
}

void TFConsulta::allToggled(bool all)
{
    // Under "Todas Igrejas" the selector gives way to the row's congregation name. Unchecking
    // reopens on the code still held by the scope.
    m_selector->setVisible(!all);
    m_igreja->setVisible(all);
    reopen(m_scope->code());
}

void TFConsulta::reopen(int reg2)
{
    const db::Filter filter = listed(allCongregations(), reg2);
    ui::runDbAction([&] {
        m_members.setFilter(filter);
        // Only the first reopen opens the table; later ones just refilter it.
        if (!m_members.isActive())
            m_members.open();
        m_members.first();
    });
    // The count is refreshed even when the action failed; an inactive table counts as 0.
    showCount();
}

void TFConsulta::showCount()
{
    const int rows = m_members.isActive() ? m_members.recordCount() : 0;
    // Padded to six digits: 42 rows shows "000042". The width is a minimum, so a million rows
    // shows all seven digits.
    m_count->setText(QStringLiteral("%1").arg(rows, 6, 10, QLatin1Char('0')));
    // With no rows "  Ok" is disabled, so chooseCurrent is only reached with something listed.
    m_ok->setEnabled(rows > 0);
}

void TFConsulta::orderBy(int column)
{
    // Guards against sections beyond the list and the -1 a header can report.
    if (column < 0 || column >= columns().size())
        return;
    const ui::DbGrid::Column& c = columns().at(column);
    ui::runDbAction([&] {
        m_members.setOrder({c.field});
        m_members.first();
    });
    m_searchField = c.field;
    m_searchLabel->setText(c.title);
    // The old text belonged to the previous column, so the box starts empty for the new one.
    m_searchBox->clear();
    m_searchBox->setFocus(Qt::MouseFocusReason);
}

void TFConsulta::search(const QString& text)
{
    const db::FieldDef* field = m_members.fieldDef(m_searchField);
    // An unknown field or a closed table leaves the position as it is.
    if (!field || !m_members.isActive())
        return;
    ui::runDbAction([&] {
        if (field->isNumeric()) {
            // A number is found only whole: "12" is not the beginning of 120.
            bool ok = false;
            // Text that is not a whole number, such as "12a" or an empty box, finds nothing and
            // leaves the cursor where it was.
            const qlonglong value = text.trimmed().toLongLong(&ok);
            if (ok)
                m_members.locate(db::Filter::eq(m_searchField, value));
        } else if (text.isEmpty()) {
            // Clearing a text search goes back to the top of the list.
            m_members.first();
        } else {
            // Finds the first row whose value begins with the typed text, compared by Portuguese
            // rules.
            m_members.locate(db::Filter::startsWith(m_searchField, text, db::Compare::Portuguese));
        }
    });
}

void TFConsulta::chooseCurrent()
{
    // Also covers a table with no current row, such as an empty list.
    if (!m_members.isActive() || m_members.recNo() < 0)
        return;
    Choice choice;
    choice.registro = m_members.asInt(QStringLiteral("Registro"));
    const bool done = ui::runDbAction([&] {
        if (allCongregations())
            m_dm.setCurrentCongregation(m_members.asInt(kCodIgr));
        m_dm.TbIgrejas.refresh();
    });
    // When the action fails the dialog stays open and no choice is stored.
    if (!done)
        return;
    // Opened with congregation 3 and a member of 5 chosen under "Todas Igrejas", this is true.
    choice.congregationChanged = m_dm.currentCongregation() != m_openedWith;
    m_choice = choice;
    accept();
}

} // namespace members
