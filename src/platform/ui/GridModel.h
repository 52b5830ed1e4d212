#pragma once

#include "EditMask.h"

#include <QColor>
#include <QHash>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

namespace ui {

// The colours of one grid row; what is not given stays the grid's own.
struct RowStyle {
    std::optional<QColor> text;
    std::optional<QColor> background;
};

// What a grid shows of a data set's model: what the schema says of each column's field (a title when the column
// gives none, the edit mask of a text stored without its literals) and each row in the colours of the form's row
// style.
class GridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using RowStyleFunction = std::function<RowStyle(int row)>;

    // `fields` in column order.
    GridModel(db::DataSetModel* source, const QStringList& fields, QObject* parent = nullptr);

    void setRowStyle(RowStyleFunction style);
    // The size of a row number label from its text. Given, the row header asks it once per number of digits instead
    // of measuring a few hundred labels after every reset of a long list.
    void setRowNumberSize(std::function<QSize(const QString& label)> size);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void readPresentation();

    QPointer<db::DataSet> m_dataSet;
    QStringList m_fields;
    QStringList m_titles;
    QVector<EditMask> m_masks; // null where the text shows as stored
    RowStyleFunction m_rowStyle;
    std::function<QSize(const QString&)> m_rowNumberSize;
    mutable QHash<int, QSize> m_rowNumberSizes; // by number of digits
};

} // namespace ui
