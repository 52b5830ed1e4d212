#pragma once

#include <QString>
#include <QVariant>

class QComboBox;

namespace db {
class Database;
}

namespace creden {

// Fills `combo` with the texts of a code table in `order`, each item carrying its key; nothing chosen.
void fillCodeList(QComboBox* combo, db::Database& db, const QString& table, const QString& key, const QString& text,
                  const QStringList& order);
// The chosen item's key; null when nothing is chosen.
QVariant chosenKey(const QComboBox* combo);
// Shows the item of `key` (nothing when no item has it).
void showKey(QComboBox* combo, const QVariant& key);

} // namespace creden
