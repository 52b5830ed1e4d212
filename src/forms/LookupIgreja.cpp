/*
 * Shows the congregations of the data module's shared TbIgrejas view and moves that view when the
 * user picks one. showCurrent opens or refreshes the view, rebuilds the items from its rows with
 * Reg2 as their data, and selects the view's current row without emitting. Each pick goes through
 * chosen, which asks every live guard first, then moves the view, and emits picked only when the
 * move succeeded. Any refusal or failure redraws the box from the view.
 */
#include "LookupIgreja.h"

#include "datastore/Conventions.h"
#include "platform/ui/DbAction.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace forms {

LookupIgreja::LookupIgreja(forms::TDm& dm, QWidget* parent) : QComboBox(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("lookupIgreja"));
    setEditable(false);
    setMaxVisibleItems(15);
    connect(this, &QComboBox::activated, this, &LookupIgreja::chosen);
    showCurrent();
}

void LookupIgreja::showCurrent()
{
    ui::runDbAction([this] {
        db::Table& view = m_dm.TbIgrejas;
        if (!view.isActive())
            view.open();
        else
            view.refresh(); // another form may have added or renamed congregations
    });
    reloadList();
    const int current = m_dm.currentCongregation();
    const QSignalBlocker blocker(this);
    // A current congregation of 0 means the view is closed or empty, so nothing is selected.
    setCurrentIndex(current > 0 ? findData(current) : -1);
}

int LookupIgreja::currentCode() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

QString LookupIgreja::codeText() const
{
    const int code = currentCode();
    return code > 0 ? datastore::congregationCode(code) : QString();
}

void LookupIgreja::reloadList()
{
    const QSignalBlocker blocker(this);
    clear();
    const db::Table& view = m_dm.TbIgrejas;
    ui::runDbAction([&] {
        for (int row = 0; row < view.recordCount(); ++row)
            addItem(view.displayTextAt(row, QStringLiteral("Igreja")),
                    view.valueAt(row, QStringLiteral("Reg2")).toInt());
    });
}

void LookupIgreja::chosen(int index)
{
    if (index < 0)
        return;
    const int reg2 = itemData(index).toInt();
    // A guard whose context object was destroyed is skipped because its QPointer turns null; the
    // first guard answering false stops the pick.
    for (const auto& [context, guard] : m_guards)
        if (context && !guard()) {
            showCurrent();
            return;
        }
    bool moved = false;
    ui::runDbAction([&] { moved = m_dm.setCurrentCongregation(reg2); });
    if (!moved) {
        // Removed meanwhile by another program: show what is current instead.
        showCurrent();
        return;
    }
    Q_EMIT picked(reg2);
}

void LookupIgreja::addPickGuard(const QObject* context, std::function<bool()> guard)
{
    m_guards.emplace_back(context, std::move(guard));
}

void LookupIgreja::openRegister()
{
    forms::FormRegistry::open(QStringLiteral("TFIgrejas"), forms::FormRequest{m_dm, window(), {}});
    // Reloads afterwards, since the register may have renamed, added or removed congregations.
    showCurrent();
}

void LookupIgreja::keyPressEvent(QKeyEvent* event)
{
    if (m_registerOnF5 && event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        openRegister();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace forms
