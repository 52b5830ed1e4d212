/*
 * Lays out data-bound controls for one dataset on a page. Each control is chosen from the field's
 * definition and placed with its caption, in a QFormLayout when captions are on the left in one
 * column and in a QGridLayout otherwise. field picks a display-only box, a code drop-down when
 * datastore::codeLookup knows the table and field, or a check box, date, memo, picture, masked or
 * plain edit. shown, lookup and add cover the other cases. Every route ends in place, which keeps
 * a row and column cursor for the grid and wraps to a new line when a span does not fit.
 */
#include "FormBuilder.h"

#include "LookupMaintenance.h"
#include "TDm.h"
#include "datastore/CodeLookups.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMaskEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/LookupLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace forms {

namespace {

// What a screen reader says for a caption: no mnemonic, no "+" of the F5 labels, no closing colon.
QString accessibleCaption(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    // Example: "&Igreja +:" loses the '&', then the ':', then the '+', and becomes "Igreja".
    while (caption.endsWith(u'+') || caption.endsWith(u':'))
        caption = caption.chopped(1).trimmed();
    return caption;
}

} // namespace

FormBuilder::FormBuilder(TDm& dm, db::DataSet& data, QWidget* page, Captions captions, int columns)
    : m_dm(dm), m_data(data), m_page(page), m_captions(captions), m_columns(qMax(1, columns)),
      m_column(new QVBoxLayout(page))
{
    if (m_captions == Captions::Left && m_columns == 1) {
        m_form = new QFormLayout;
        m_column->addLayout(m_form);
        return;
    }
    m_grid = new QGridLayout;
    m_column->addLayout(m_grid);
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(m_captions == Captions::Left ? 2 * c + 1 : c, 1);
}

QWidget* FormBuilder::field(const QString& name, const QString& caption, int span)
{
    const db::FieldDef* def = m_data.fieldDef(name);
    // Caption order: the argument first, then the field's displayLabel, then the field name.
    const QString text = !caption.isEmpty() ? caption : def && !def->displayLabel.isEmpty() ? def->displayLabel : name;
    // Lookup fields and keys the database gives are shown, never typed.
    if (!def || def->readOnly || def->type == db::FieldType::AutoInc)
        return shown(name, text, span);

    const auto* table = dynamic_cast<const db::Table*>(&m_data);
    // Lookups are keyed by table name; a dataset that is not a db::Table passes an empty name.
    if (const datastore::CodeLookup* code = datastore::codeLookup(table ? table->def().name : QString(), name))
        return codeDropDown(name, text, *code, span);

    QWidget* control = nullptr;
    switch (def->type) {
    case db::FieldType::Logical: {
        auto* check = new ui::DbCheckBox(text, &m_data, name, m_page);
        check->setObjectName(ui::controlName(name, QStringLiteral("Check")));
        check->setAccessibleName(accessibleCaption(text));
        // The check box carries its own text, so it gets no separate label.
        place(nullptr, check, span);
        return check;
    }
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        control = new ui::DbDateEdit(&m_data, name, m_page);
        break;
    case db::FieldType::Memo: {
        auto* memo = new ui::DbMemo(&m_data, name, m_page);
        memo->setTabChangesFocus(true);
        memo->setObjectName(ui::controlName(name, QStringLiteral("Memo")));
        control = memo;
        break;
    }
    case db::FieldType::Picture:
        control = new ui::DbPicture(&m_data, name, m_page);
        control->setObjectName(ui::controlName(name, QStringLiteral("Picture")));
        break;
    default:
        if (!def->editMask.isEmpty())
            control = new ui::DbMaskEdit(&m_data, name, def->editMask, m_page);
        else
            control = new ui::DbEdit(&m_data, name, m_page);
        break;
    }
    // Memo and picture controls are already named; every other control gets the "Edit" suffix.
    if (control->objectName().isEmpty())
        control->setObjectName(ui::controlName(name, QStringLiteral("Edit")));
    auto* label = new QLabel(text, m_page);
    label->setBuddy(control);
    control->setAccessibleName(accessibleCaption(text));
    place(label, control, span);
    return control;
}

ui::DbEdit* FormBuilder::shown(const QString& name, const QString& caption, int span)
{
    auto* edit = new ui::DbEdit(&m_data, name, m_page);
    edit->setObjectName(ui::controlName(name, QStringLiteral("Edit")));
    edit->setDisplayOnly(true);
    const QString text = caption.isEmpty() ? name : caption;
    auto* label = new QLabel(text, m_page);
    label->setBuddy(edit);
    edit->setAccessibleName(accessibleCaption(text));
    place(label, edit, span);
    return edit;
}

ui::DbLookupCombo* FormBuilder::lookup(const QString& name, const QString& caption, const datastore::CodeLookup& table,
                                       int span)
{
    // The cast relies on codeDropDown always creating a DbLookupCombo.
    return static_cast<ui::DbLookupCombo*>(codeDropDown(name, caption, table, span));
}

QWidget* FormBuilder::codeDropDown(const QString& name, const QString& caption, const datastore::CodeLookup& table,
                                   int span)
{
    auto* combo = new ui::DbLookupCombo(m_page);
    combo->setObjectName(ui::controlName(name, QStringLiteral("Combo")));
    combo->setLookup(m_dm.database(), table.table, table.key, table.text);
    combo->bind(&m_data, name);
    if (!table.form.isEmpty())
        attachMaintenanceForm(combo, m_dm, table.form);
    // A caption ending in "+" opens the code table's form when clicked, as F5 does.
    QLabel* label =
        caption.trimmed().endsWith(u'+') ? new ui::LookupLabel(caption, combo, m_page) : new QLabel(caption, m_page);
    label->setBuddy(combo);
    combo->setAccessibleName(accessibleCaption(caption));
    place(label, combo, span);
    return combo;
}

QWidget* FormBuilder::add(const QString& caption, QWidget* widget, int span)
{
    widget->setParent(m_page);
    QLabel* label = nullptr;
    if (!caption.isEmpty()) {
        label = new QLabel(caption, m_page);
        label->setBuddy(widget);
        widget->setAccessibleName(accessibleCaption(caption));
    }
    place(label, widget, span);
    return widget;
}

void FormBuilder::newLine()
{
    // Does nothing on an empty line, so stretch after a full line leaves no blank row.
    if (m_col == 0)
        return;
    m_col = 0;
    // With captions over, a line takes two grid rows: one for the captions and one for the
    // controls.
    m_row += m_captions == Captions::Over ? 2 : 1;
}

void FormBuilder::stretch()
{
    newLine();
    m_column->addStretch(1);
}

void FormBuilder::place(QWidget* caption, QWidget* control, int span)
{
    m_controls.append(control);
    if (m_form) {
        // A control without a caption (a check box) stays in the boxes' column.
        const int row = m_form->rowCount();
        if (caption)
            m_form->setWidget(row, QFormLayout::LabelRole, caption);
        m_form->setWidget(row, QFormLayout::FieldRole, control);
        return;
    }
    // The span is clamped to 1 through m_columns. Example: with 3 columns, m_col 2 and span 2, 2 +
    // 2 > 3, so the control starts a new line at column 0.
    span = qBound(1, span, m_columns);
    if (m_col + span > m_columns)
        newLine();
    if (m_captions == Captions::Left) {
        if (caption)
            m_grid->addWidget(caption, m_row, 2 * m_col);
        // The control spans 2*span-1 grid columns, covering the caption columns of the form
        // columns it takes over. Example: span 2 at m_col 0 puts the caption in grid column 0 and
        // the control in grid columns 1 to 3.
        m_grid->addWidget(control, m_row, 2 * m_col + 1, 1, 2 * span - 1);
    } else {
        if (caption)
            m_grid->addWidget(caption, m_row, m_col, 1, span);
        m_grid->addWidget(control, m_row + 1, m_col, 1, span);
    }
    m_col += span;
    // A full line wraps at once, so the next control starts at column 0.
    if (m_col >= m_columns)
        newLine();
}

} // namespace forms
