#pragma once

#include "FieldLink.h"

#include <QComboBox>

#include <functional>

namespace db {
class Database;
class Table;
} // namespace db

namespace ui {

// A drop-down of a code table: it lists the table's texts in order and stores the chosen row's key in the
// bound field. F7 empties the choice; F5 opens the code table's maintenance form and lists the table again.
// The list is the table itself, read a page at a time as the drop-down shows it.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    // The code table, its key field and the text field shown (also its order).
    void setLookup(db::Database& database, const QString& table, const QString& keyField, const QString& textField);
    db::Table* lookupTable() const { return m_table; }
    void setMaintenanceForm(std::function<void()> open) { m_maintenance = std::move(open); }

    QVariant currentKey() const; // null when nothing is chosen
    void openMaintenance();      // what F5 does
    void clearChoice();          // what F7 does
    void reloadList();           // reads the table again (opens it the first time)

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void chosen(int index);
    QVariant keyAt(int row) const;
    int rowOfKey(const QVariant& key);

    FieldLink* m_link;
    db::Table* m_table = nullptr;
    QString m_keyField;
    QString m_textField;
    QVariant m_absentKey; // a key the table was searched for and does not hold, until the list is read again
    std::function<void()> m_maintenance;
};

} // namespace ui
