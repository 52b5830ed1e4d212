#pragma once

#include "FieldLink.h"

#include <QCheckBox>

namespace ui {

// A box bound to a logical field; a value never set shows unchecked.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    DbCheckBox(const QString& text, db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }

private:
    void showValue();

    FieldLink* m_link;
};

} // namespace ui
