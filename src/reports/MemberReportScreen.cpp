/*
 * Supplies what the member report screens share: builders for the congregation row, grid, counter,
 * code combo and status radios, and a repeatable selection of TbCad members. select() combines the
 * caller's filter with the chosen congregation. It keeps the caller's arguments only when the
 * engine accepted them, then refreshes the counter. reselect() replays that selection after the
 * chooser or the Todas Igrejas check changes, through the virtual congregationChanged() and
 * allToggled() hooks. listing(), layout() and labelDocument() turn the current selection into
 * documents, and previewDocument() shows one only when it could be built.
 */
#include "MemberReportScreen.h"

#include "datastore/AddressLabel.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

namespace reports {

namespace {
// The member table's congregation field, which select() adds for restricted selections.
const QString kCodIgr = QStringLiteral("CodIgr");
}

MemberReportScreen::MemberReportScreen(forms::TDm& dm, const QString& objectName, const QString& title, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"))
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_members.setReadOnly(true);
    // The address lookups are added once, before the table is ever opened.
    datastore::addMemberAddressLookups(m_members);
}

MemberReportScreen::~MemberReportScreen()
{
    m_members.close();
}

QHBoxLayout* MemberReportScreen::buildCongregationRow(const QString& caption, bool withAll)
{
    // m_selector is set only here, so congregation() returns 0 on a screen that never builds this
    // row.
    m_selector = new forms::LookupIgreja(m_dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(240);
    auto* label = new QLabel(caption, this);
    label->setBuddy(m_selector);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_selector, 1);
    if (withAll) {
        m_todas = new QCheckBox(QStringLiteral("Todas Igrejas"), this);
        m_todas->setObjectName(QStringLiteral("todasIgrejasCheck"));
        row->addWidget(m_todas);
        // Ticking Todas Igrejas disables the chooser, whose choice no longer applies, and lets the
        // screen react through allToggled().
        connect(m_todas, &QCheckBox::toggled, this, [this](bool all) {
            m_selector->setEnabled(!all);
            allToggled();
        });
    }
    m_scope = new forms::CongregationScope(this, m_selector);
    // A scope change reselects only while the rows are restricted to one congregation; with Todas
    // Igrejas ticked the chooser does not affect them.
    m_scope->onApply([this](int) {
        if (!allCongregations())
            congregationChanged();
    });
    return row;
}

ui::DbGrid* MemberReportScreen::buildGrid(const QVector<ui::DbGrid::Column>& columns)
{
    auto* grid = new ui::DbGrid(&m_members, columns, this);
    grid->setObjectName(QStringLiteral("membrosGrid"));
    grid->setMinimumHeight(260);
    // As the listing windows show their members.
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QLabel* MemberReportScreen::buildCounter(const QString& suffix)
{
    m_counterSuffix = suffix;
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("contadorLabel"));
    // The counter shows 0 until a selection has opened the table.
    showCount();
    return m_counter;
}

QComboBox* MemberReportScreen::buildCodeCombo(const QString& objectName, const QString& table, const QString& key,
                                              const QString& name)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setMinimumWidth(180);
    // The code table is local and is released when the action ends. If the engine fails midway,
    // the combo keeps only the items added so far.
    ui::runDbAction([&] {
        db::Table codes(m_dm.database(), table);
        codes.setReadOnly(true);
        codes.setOrder({name});
        codes.open();
        for (int row = 0; row < codes.recordCount(); ++row)
            combo->addItem(codes.valueAt(row, name).toString(), codes.valueAt(row, key));
    });
    // No item is chosen at first, even when the table had rows.
    combo->setCurrentIndex(-1);
    return combo;
}

QHBoxLayout* MemberReportScreen::buildStatusRadios()
{
    m_todos = new QRadioButton(QStringLiteral("Todos"), this);
    m_todos->setObjectName(QStringLiteral("todosRadio"));
    m_indefinidos = new QRadioButton(QStringLiteral("?? Indefinidos"), this);
    m_indefinidos->setObjectName(QStringLiteral("indefinidosRadio"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_todos);
    row->addWidget(m_indefinidos);
    return row;
}

void MemberReportScreen::clearStatusRadios()
{
    // Both are children of the form, so they exclude each other: lift that to clear the one checked.
    for (QRadioButton* r : {m_todos, m_indefinidos}) {
        // Either radio is null on a screen that never called buildStatusRadios().
        if (!r)
            continue;
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

bool MemberReportScreen::allCongregations() const
{
    // False on a screen without a Todas Igrejas check.
    return m_todas && m_todas->isChecked();
}

int MemberReportScreen::congregation() const
{
    return m_selector ? m_selector->currentCode() : 0;
}

bool MemberReportScreen::select(const db::Filter& where, const QStringList& order, bool restricted)
{
    db::Filter filter = where;
    // Example: a caller filter F with chooser code 3 becomes F AND CodIgr = 3, and an empty filter
    // becomes CodIgr = 3 alone. With Todas Igrejas ticked, or restricted false, the filter is used
    // as it is.
    if (restricted && !allCongregations())
        filter = filter.isEmpty() ? db::Filter::eq(kCodIgr, congregation())
                                  : filter && db::Filter::eq(kCodIgr, congregation());
    const bool done = ui::runDbAction([&] {
        m_members.setOrder(order);
        m_members.setFilter(filter);
        // The table is opened by the first selection only; later ones change the filter and order
        // of the open table.
        if (!m_members.isActive())
            m_members.open();
        m_members.first();
    });
    if (done) {
        // Only the caller's own filter is kept, without the congregation clause, so reselect()
        // adds whichever congregation is chosen by then.
        m_where = where;
        m_order = order;
        m_restricted = restricted;
    }
    // The counter is refreshed even when the engine refused, showing the rows still selected.
    showCount();
    return done;
}

void MemberReportScreen::reselect()
{
    if (hasSelection())
        select(m_where, m_order, m_restricted);
}

bool MemberReportScreen::refuseEmpty(const QString& message)
{
    // Also refuses before the first selection, while the table is not open.
    if (hasSelection() && !m_members.isEmpty())
        return false;
    ui::dialogs().information(message);
    return true;
}

void MemberReportScreen::showCount()
{
    if (m_counter)
        m_counter->setText(QString::number(hasSelection() ? m_members.recordCount() : 0) + m_counterSuffix);
}

datastore::CongregationInfo MemberReportScreen::congregationBlock() const
{
    // With Todas Igrejas ticked, the header names every congregation instead of the chooser's.
    if (allCongregations())
        return datastore::ChurchHeader::allCongregations();
    return datastore::ChurchHeader::congregation(m_dm.database(), congregation());
}

report::Listing MemberReportScreen::listing(const QString& title) const
{
    report::Listing l;
    l.title = title;
    // The printing time is taken when the listing is built, not when it is laid out.
    l.printedAt = os::clock().now();
    l.header = datastore::ChurchHeader::listingHeader(m_dm.database(), congregationBlock());
    l.fields = m_members.fields();
    return l;
}

report::RenderedDocument MemberReportScreen::layout(const report::Listing& listing) const
{
    return listing.layout(report::DataSetRowSource(m_members));
}

report::RenderedDocument MemberReportScreen::labelDocument() const
{
    const report::LabelReport sheet = datastore::AddressLabel::standard().report(
        m_dm.database(), QStringLiteral("Etiquetas - Membros"), os::clock().now());
    return report::LabelLayout::layout(sheet, report::DataSetRowSource(m_members));
}

void MemberReportScreen::previewDocument(const std::function<report::RenderedDocument()>& make)
{
    report::RenderedDocument doc;
    // When building fails the empty document is dropped and nothing is previewed.
    if (ui::runDbAction([&] { doc = make(); }))
        report::preview(doc, this);
}

} // namespace reports
