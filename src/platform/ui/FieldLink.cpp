/*
 * Connects a control to one field of a data set and tells it when to redraw. bind drops the link's
 * earlier connections and listens for scroll, reset, state and field changes, each of which ends
 * in refreshNeeded. value and isReadOnly read through the data set, and beginEdit and write change
 * it. While they do, m_writing is raised so that the signals their own changes cause do not
 * overwrite what the user is typing.
 */
#include "FieldLink.h"

#include "DbAction.h"

#include <QScopedValueRollback>

namespace ui {

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::bind(db::DataSet* dataSet, const QString& field)
{
    // Only this link's own connections are cut, so a control bound twice does not refresh twice
    // for each change.
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    m_field = field;
    if (dataSet) {
        m_connections << connect(dataSet, &db::DataSet::scrolled, this, &FieldLink::changed)
                      << connect(dataSet, &db::DataSet::rowsReset, this, &FieldLink::changedUnlessSettling)
                      << connect(dataSet, &db::DataSet::stateChanged, this, &FieldLink::changedUnlessSettling)
                      << connect(dataSet, &db::DataSet::fieldChanged, this, [this](const QString& f) {
                             // Field names match without regard to case, and a change to any other
                             // field of the row is ignored.
                             if (f.compare(m_field, Qt::CaseInsensitive) == 0)
                                 changed();
                         });
    }
    // Emitted even with a null data set, so the control shows the new binding at once, which is
    // empty when there is none.
    Q_EMIT refreshNeeded();
}

const db::FieldDef* FieldLink::fieldDef() const
{
    return m_dataSet ? m_dataSet->fieldDef(m_field) : nullptr;
}

QVariant FieldLink::value() const
{
    if (!m_dataSet || !m_dataSet->isActive() || m_field.isEmpty())
        return {};
    QVariant v;
    runDbAction([&] { v = m_dataSet->value(m_field); });
    return v;
}

bool FieldLink::isReadOnly() const
{
    return !m_dataSet || !m_dataSet->isActive() || m_dataSet->isReadOnly() || !fieldDef();
}

bool FieldLink::beginEdit()
{
    if (isReadOnly())
        return false;
    // A row is already pending, so there is nothing to start.
    if (m_dataSet->isEditing())
        return true;
    // The control already shows what was typed; the edit must not send the old value back to it.
    QScopedValueRollback guard(m_writing, true);
    runDbAction([this] { m_dataSet->edit(); });
    // The result is read back from the data set because the edit may have been refused.
    return m_dataSet->isEditing();
}

bool FieldLink::write(const QVariant& value)
{
    if (!beginEdit())
        return false;
    // beginEdit's guard has already rolled back here, so the flag is raised again to keep
    // setValue's fieldChanged from refreshing the control.
    QScopedValueRollback guard(m_writing, true);
    return runDbAction([&] { m_dataSet->setValue(m_field, value); });
}

void FieldLink::changedUnlessSettling()
{
    // Without a data set there is nothing settling, so the refresh still goes out.
    if (!m_dataSet || !m_dataSet->isSettling())
        changed();
}

void FieldLink::changed()
{
    if (!m_writing)
        Q_EMIT refreshNeeded();
}

} // namespace ui
