#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace db {
class DataSet;
}

namespace ui {
class Form;
}

namespace forms {

// The toolbar of a register form: "Adicionar", "Alterar" (or "Deletar"), "Cancelar" and "Salvar" over one data
// set. Adding and editing are allowed only while browsing and saving and cancelling only while a row is pending;
// a consult-only run may start nothing and save nothing, unless the register allows it.
class RegisterToolbar : public QWidget {
    Q_OBJECT
public:
    enum class Action { Add, Alter, Delete, Cancel, Save };
    // Which button sits between "Adicionar" and "Cancelar".
    enum class Variant { Alter, Delete };

    RegisterToolbar(ui::Form* form, db::DataSet* dataSet, Variant variant = Variant::Alter);

    // Where the cursor goes when a row is started.
    void setFocusTarget(QWidget* target) { m_focusTarget = target; }
    // A register whose rows a consult-only run may still add, alter and save (no refusal at all).
    void setSavesInConsultOnly(bool allowed) { m_savesInConsultOnly = allowed; }
    // "Alterar" on an empty list does nothing (by default it starts a new row, as editing an empty table does).
    void setEditNeedsRow(bool needsRow) { m_editNeedsRow = needsRow; }
    // Widgets usable only while browsing (the navigator...), on top of the toolbar's own add/alter/delete. Call once.
    void setBrowseOnly(const QList<QWidget*>& widgets);
    // A "Fechar" button at the end that closes the form.
    QToolButton* addCloseButton();
    // A further picture button in the toolbar's style (`icon` is a QStyle::StandardPixmap); the form connects it.
    QToolButton* addToolButton(const QString& hint, const char* name, int icon);

    db::DataSet* dataSet() const { return m_dataSet; }
    QToolButton* button(Action action) const { return m_buttons.value(action); }

    void add();
    void alter();
    void remove(); // consult-only refusal, then deleteRequested: each form deletes in its own way
    void cancel();
    // Posts the pending row; false when nothing was saved. A consult-only run refuses and drops the change (on
    // every post of the data set, also one a move starts); an engine error is shown and leaves the row pending.
    bool save();

Q_SIGNALS:
    void aboutToStart(forms::RegisterToolbar::Action action); // before a row is added or edited
    void started(forms::RegisterToolbar::Action action);      // the row is pending
    void deleteRequested();
    void saved();
    void cancelled();

private:
    QToolButton* addButton(Action action, const QString& hint, const char* name, int icon);
    bool refused() const;
    void start(Action action);

    ui::Form* m_form;
    QPointer<db::DataSet> m_dataSet;
    Variant m_variant;
    QPointer<QWidget> m_focusTarget;
    QHash<Action, QToolButton*> m_buttons;
    bool m_editNeedsRow = false;
    bool m_savesInConsultOnly = false;
};

} // namespace forms
