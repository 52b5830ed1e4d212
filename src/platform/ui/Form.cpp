/*
 * The base dialog of every form: it is modal, it turns Enter into moving to the next control, and
 * it keeps edit buttons in step with a data set's state. bindEditState copies the widget lists
 * into a binding that a lambda holds by value, and that lambda runs again on each stateChanged.
 * QPointer lets widgets deleted since then be skipped.
 */
#include "Form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent)
{
    setModal(true);
}

int Form::run(QDialog* form)
{
    // The form deletes itself once closed, so the caller keeps only exec's result and not the
    // pointer.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form->exec();
}

void Form::bindEditState(db::DataSet* dataSet, const QList<QWidget*>& browseOnly, const QList<QWidget*>& editOnly)
{
    EditStateBinding binding;
    binding.dataSet = dataSet;
    for (QWidget* w : browseOnly)
        binding.browseOnly.append(w);
    for (QWidget* w : editOnly)
        binding.editOnly.append(w);
    // Applied once at bind time so the widgets match the current state before any change arrives.
    applyEditState(binding);
    if (dataSet)
        connect(dataSet, &db::DataSet::stateChanged, this, [binding] { applyEditState(binding); });
}

void Form::applyEditState(const EditStateBinding& binding)
{
    if (!binding.dataSet)
        return;
    const db::DataSet::State state = binding.dataSet->state();
    // Only Browse counts as browsing, and pending comes from isEditing, so in any other state both
    // lists can be disabled at once.
    const bool browsing = state == db::DataSet::State::Browse;
    const bool pending = binding.dataSet->isEditing();
    for (const QPointer<QWidget>& w : binding.browseOnly)
        if (w)
            w->setEnabled(browsing);
    for (const QPointer<QWidget>& w : binding.editOnly)
        if (w)
            w->setEnabled(pending);
}

// Whether Enter belongs to the focused control itself: a new line in a multi-line box.
static bool isMultiLine(const QWidget* w)
{
    // Walks up the parents so that a focused child inside a text box counts as the box.
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
            return true;
    return false;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with Shift, Ctrl or Alt is left to QDialog's own handling, like every other key; the
    // keypad flag alone does not count as a modifier.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QDialog::keyPressEvent(event); // Escape closes
        return;
    }
    QWidget* focus = focusWidget();
    if (isMultiLine(focus)) {
        // Left unhandled here so that the box keeps Enter as a new line instead of it moving
        // focus.
        event->ignore();
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(focus);
    // Check boxes and radio buttons are excluded, so Enter moves past them instead of toggling
    // them.
    if (button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
        button->click();
        return;
    }
    // On any other control, Enter acts as Tab does.
    focusNextChild();
}

} // namespace ui
