#pragma once

#include "platform/ui/Form.h"
#include "forms/RegisterToolbar.h"

namespace db {
class Table;
}

namespace ui {
class DbEdit;
class DbGrid;
class DbNavigator;
} // namespace ui

namespace forms {
class TDm;
}

namespace churches {

// What tells one small code-table form from another.
struct CodeTableDescription {
    QString formClass;
    QString caption;
    QString formHint;
    db::Table forms::TDm::*table; // the data module's shared table, already in the order it lists
    QString textField;
    QString textLabel;
    QString listCaption;
    QString codeField; // shown read-only beside the text when given
    forms::RegisterToolbar::Variant variant = forms::RegisterToolbar::Variant::Alter;
};

// A code table kept through the register toolbar: one text box, the list of rows and a navigator. A consult-only
// run sees the rows but can neither type nor move, and no save goes through.
class CodeTableForm : public ui::Form {
    Q_OBJECT
public:
    CodeTableForm(forms::TDm& dm, const CodeTableDescription& description, QWidget* parent = nullptr);

    db::Table& table() const { return *m_table; }
    forms::RegisterToolbar* toolbar() const { return m_toolbar; }
    ui::DbGrid* grid() const { return m_grid; }
    // The consult-only reaction of opening; runs at the form's first activation.
    void checkConsultOnly();

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    forms::TDm& dm() const { return m_dm; }

private:
    forms::TDm& m_dm;
    db::Table* m_table;
    forms::RegisterToolbar* m_toolbar;
    ui::DbEdit* m_textEdit;
    ui::DbNavigator* m_navigator;
    ui::DbGrid* m_grid;
    bool m_consultChecked = false;
};

} // namespace churches
