#include "GridModel.h"

#include "Application.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/DbError.h"

namespace ui {

GridModel::GridModel(db::DataSetModel* source, const QStringList& fields, QObject* parent)
    : QIdentityProxyModel(parent), m_dataSet(source->dataSet()), m_fields(fields)
{
    // Connected ahead of the proxy's own forwarding: a query knows its fields only once open, and the views must
    // find them read when they hear of the new rows.
    connect(source, &QAbstractItemModel::modelReset, this, &GridModel::readPresentation);
    setSourceModel(source);
    readPresentation();
}

void GridModel::readPresentation()
{
    m_titles.clear();
    m_masks.clear();
    for (const QString& field : std::as_const(m_fields)) {
        const db::FieldDef* f = m_dataSet ? m_dataSet->fieldDef(field) : nullptr;
        m_titles.append(!f ? field : f->displayLabel.isEmpty() ? f->name : f->displayLabel);
        const EditMask mask(f && f->type == db::FieldType::Text ? f->editMask : QString());
        m_masks.append(mask.isNull() || mask.savesLiterals() ? EditMask() : mask);
    }
}

void GridModel::setRowStyle(RowStyleFunction style)
{
    m_rowStyle = std::move(style);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole, Qt::BackgroundRole});
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        const EditMask mask = m_masks.value(index.column());
        return mask.isNull() || shown.toString().isEmpty() ? shown : QVariant(mask.display(shown.toString()));
    }
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && m_rowStyle) {
        // A paint must not unwind: a failed read leaves the grid's own colours and is reported once.
        try {
            const RowStyle style = m_rowStyle(index.row());
            const std::optional<QColor>& colour = role == Qt::ForegroundRole ? style.text : style.background;
            return colour ? QVariant(*colour) : QVariant();
        } catch (const db::DbError& e) {
            Application::report(e.message(), true);
        }
        return {};
    }
    return QIdentityProxyModel::data(index, role);
}

void GridModel::setRowNumberSize(std::function<QSize(const QString&)> size)
{
    m_rowNumberSize = std::move(size);
    m_rowNumberSizes.clear();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::SizeHintRole && m_rowNumberSize) {
        // Every label is given the widest one's size: the header is as wide as its widest label anyway. The view asks
        // for some two hundred labels whenever the rows change, so the count of digits is worked out without text.
        int digits = 1;
        for (int n = rowCount(); n >= 10; n /= 10)
            ++digits;
        auto it = m_rowNumberSizes.constFind(digits);
        if (it == m_rowNumberSizes.constEnd())
            it = m_rowNumberSizes.insert(digits, m_rowNumberSize(QString(digits, QLatin1Char('9'))));
        return *it;
    }
    const QVariant given = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && given.toString().isEmpty())
        return m_titles.value(section);
    return given;
}

} // namespace ui
