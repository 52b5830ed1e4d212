#pragma once

#include "FieldLink.h"

#include <QComboBox>

namespace ui {

// A field that takes one of a few fixed texts (sizes, grades): a drop-down of those texts, empty when the field is.
class DbChoiceBox : public QComboBox {
    Q_OBJECT
public:
    DbChoiceBox(const QStringList& choices, db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    FieldLink* link() const { return m_link; }

private:
    void showValue();

    FieldLink* m_link;
};

} // namespace ui
