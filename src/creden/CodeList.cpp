/*
 * Loads a code table into a combo box as text items that carry their keys, and converts between
 * the combo's selection and a key, with a null key meaning nothing is chosen.
 */
#include "CodeList.h"

#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"

#include <QComboBox>

namespace creden {

void fillCodeList(QComboBox* combo, db::Database& db, const QString& table, const QString& key, const QString& text,
                  const QStringList& order)
{
    // Cleared first so that filling again replaces the old items instead of adding to them.
    combo->clear();
    ui::runDbAction([&] {
        db::Table rows(db, table);
        rows.setReadOnly(true);
        rows.setOrder(order);
        rows.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            combo->addItem(rows.valueAt(r, text).toString(), rows.valueAt(r, key));
    });
    // Index -1 leaves no item chosen, so chosenKey gives null until the user or showKey picks one.
    combo->setCurrentIndex(-1);
}

QVariant chosenKey(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

void showKey(QComboBox* combo, const QVariant& key)
{
    // findData gives -1 when no item carries the key, so an unknown key also shows nothing.
    combo->setCurrentIndex(key.isNull() ? -1 : combo->findData(key));
}

} // namespace creden
