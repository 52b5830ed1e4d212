/*
 * Fills a read-only combo box with the member kinds of TbMemb, ordered by name, each item carrying
 * its CdMem code, and starts with nothing selected. Only a user's activation emits chosen; setCode
 * and clearChoice block signals, so changes made by a screen stay silent.
 */
#include "KindChooser.h"

#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"

#include <QSignalBlocker>

namespace forms {

KindChooser::KindChooser(db::Database& db, QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("membroCombo"));
    setEditable(false);
    setMinimumContentsLength(12);
    ui::runDbAction([&] {
        db::Table kinds(db, QStringLiteral("TbMemb"));
        kinds.setReadOnly(true);
        kinds.setOrder({QStringLiteral("Membro")});
        kinds.open();
        for (int row = 0; row < kinds.recordCount(); ++row)
            addItem(kinds.displayTextAt(row, QStringLiteral("Membro")),
                    kinds.valueAt(row, QStringLiteral("CdMem")).toInt());
    });
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT chosen(itemData(index).toInt());
    });
}

int KindChooser::code() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

QString KindChooser::kindName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void KindChooser::setCode(int code)
{
    const QSignalBlocker blocker(this);
    // findData returns -1 for an unknown code, which leaves the box with no choice, so code() then
    // reports 0.
    setCurrentIndex(findData(code));
}

void KindChooser::clearChoice()
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
}

} // namespace forms
