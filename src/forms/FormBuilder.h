#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QFormLayout;
class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace db {
class DataSet;
}

namespace datastore {
struct CodeLookup;
}

namespace ui {
class DbEdit;
class DbLookupCombo;
} // namespace ui

namespace forms {

class TDm;

// Places bound, captioned controls on a page from field names alone: the kind of control, its mask, length,
// letter case, code table and F5 form come from the schema and the lookup catalogue. Captions sit left of their
// boxes or over them, `columns` boxes a line; one column with captions at the left is a QFormLayout, the first item
// of the page's layout, so the platform aligns the captions and the layout tells each box's caption. Each caption is
// its control's buddy and accessible name, and each control is named by the one naming rule.
class FormBuilder {
public:
    enum class Captions { Left, Over };

    FormBuilder(TDm& dm, db::DataSet& data, QWidget* page, Captions captions = Captions::Left, int columns = 1);

    // The field's control: a date box, a check box (the caption is its text), a multi-line box, a picture, a
    // masked box, a code drop-down, or a one-line box. `caption` defaults to the field's label, then its name.
    QWidget* field(const QString& field, const QString& caption = {}, int span = 1);
    template <class T> T* field(const QString& name, const QString& caption = {}, int span = 1)
    {
        auto* w = qobject_cast<T*>(field(name, caption, span));
        Q_ASSERT_X(w, "FormBuilder::field", qPrintable(name));
        return w;
    }
    // A value shown and never typed (a code, a looked-up state): read-only and out of the tab order.
    ui::DbEdit* shown(const QString& field, const QString& caption = {}, int span = 1);
    // A drop-down over a table the catalogue does not give for this field (the congregation's leaders, members).
    ui::DbLookupCombo* lookup(const QString& field, const QString& caption, const datastore::CodeLookup& table,
                              int span = 1);
    // Any other widget, captioned (or not, with an empty caption).
    QWidget* add(const QString& caption, QWidget* widget, int span = 1);
    // Starts a new line (caption-over layouts).
    void newLine();
    void stretch(); // what is left of the page stays empty below the controls

    QWidget* page() const { return m_page; }
    // Every control placed so far, in the order placed (captions not included).
    const QList<QWidget*>& controls() const { return m_controls; }

private:
    QWidget* codeDropDown(const QString& field, const QString& caption, const datastore::CodeLookup& table, int span);
    void place(QWidget* caption, QWidget* control, int span);

    TDm& m_dm;
    db::DataSet& m_data;
    QWidget* m_page;
    Captions m_captions;
    int m_columns;
    QVBoxLayout* m_column;         // the page's layout: the boxes, then what stretch() leaves empty
    QFormLayout* m_form = nullptr; // one column, captions at the left
    QGridLayout* m_grid = nullptr; // every other arrangement
    int m_row = 0;
    int m_col = 0;
    QList<QWidget*> m_controls;
};

} // namespace forms
