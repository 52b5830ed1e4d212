/*
 * Ties a form's data to the congregation picked in a LookupIgreja. Both the form's window
 * activation and the selector's picked signal lead to apply. apply refilters each registered table
 * on its field and the code, runs the registered callbacks, then resets the search and print
 * buttons. New rows get the code through an onNewRecord hook, and a pick is blocked while a
 * registered table has an edit that cannot be settled. Tables and buttons are held by QPointer, so
 * ones already destroyed are skipped.
 */
#include "CongregationScope.h"

#include "LookupIgreja.h"
#include "datastore/Conventions.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QWidget>

namespace forms {

CongregationScope::CongregationScope(QWidget* form, LookupIgreja* selector)
    : QObject(form), m_form(form), m_selector(selector)
{
    form->installEventFilter(this);
    connect(selector, &LookupIgreja::picked, this, &CongregationScope::apply);
    // A row typed for one congregation is saved before another one is picked, or the pick is refused.
    selector->addPickGuard(this, [this] {
        for (const Restricted& r : m_tables)
            if (r.table && r.table->isEditing() && !ui::runDbAction([&] { r.table->settle(); }))
                return false;
        return true;
    });
}

void CongregationScope::restrictTable(db::Table& table, const QString& field, const db::Filter& extra)
{
    m_tables.push_back({&table, field, extra});
    table.setFilter(db::Filter::eq(field, 0) && extra);
    stampNewRows(table, field);
}

void CongregationScope::stampNewRows(db::DataSet& dataSet, const QString& field)
{
    dataSet.onNewRecord(this, [this, field](db::DataSet& ds) {
        const int reg2 = code();
        if (reg2 <= 0) {
            refuseWithoutCongregation();
            throw db::Abort();
        }
        ds.setValue(field, reg2);
    });
}

void CongregationScope::onApply(std::function<void(int)> apply)
{
    m_callbacks.push_back(std::move(apply));
}

void CongregationScope::requireSearch(QWidget* searchButton, QWidget* printButton)
{
    m_searchButtons.emplace_back(searchButton, printButton);
}

int CongregationScope::code() const
{
    return m_selector ? m_selector->currentCode() : 0;
}

QString CongregationScope::conditionText(const QString& field) const
{
    return datastore::congregationCondition(field, code());
}

void CongregationScope::activate()
{
    if (m_selector)
        m_selector->showCurrent();
    // m_appliedCode starts at -1, so the first activation always applies, even when the selector
    // shows 0.
    if (code() != m_appliedCode)
        apply();
}

void CongregationScope::apply()
{
    const int reg2 = code();
    // Stored before the filters run, so later activations compare against this code whatever
    // runDbAction reports.
    m_appliedCode = reg2;
    ui::runDbAction([&] {
        for (const Restricted& r : m_tables)
            if (r.table)
                r.table->setFilter(db::Filter::eq(r.field, reg2) && r.extra);
        for (const auto& callback : m_callbacks)
            callback(reg2);
    });
    for (const auto& [search, print] : m_searchButtons) {
        if (search)
            search->setEnabled(true);
        if (print)
            print->setEnabled(false);
    }
}

void CongregationScope::refuseWithoutCongregation()
{
    ui::dialogs().information(m_noCongregationMessage);
    if (m_selector)
        m_selector->setFocus(Qt::OtherFocusReason);
}

bool CongregationScope::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::WindowActivate)
        activate();
    // Returns the base result, so the activation event still reaches the form.
    return QObject::eventFilter(watched, event);
}

} // namespace forms
