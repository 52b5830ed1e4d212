/*
 * Shows a data set field's display text in a line edit and writes what is typed back through a
 * FieldLink. bind reads the field's definition to set the length limit, the letter case and a
 * numeric validator.
 */
#include "DbEdit.h"

#include <QDoubleValidator>
#include <QIntValidator>

namespace ui {

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbEdit::showValue);
    connect(this, &QLineEdit::textEdited, this, &DbEdit::edited);
    showValue();
}

DbEdit::DbEdit(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbEdit(parent)
{
    bind(dataSet, field);
}

void DbEdit::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
    const db::FieldDef* f = m_link->fieldDef();
    // A text field with a positive length caps the box at that length; every other field gets
    // 32767, QLineEdit's default.
    setMaxLength(f && f->type == db::FieldType::Text && f->length > 0 ? f->length : 32767);
    m_case = f ? f->letterCase : LetterCase::Normal;
    // The old validator is removed first, so rebinding from a numeric field to a text field drops
    // it.
    delete validator();
    if (f && f->type == db::FieldType::Float)
        setValidator(new QDoubleValidator(this));
    else if (f && f->isNumeric())
        setValidator(new QIntValidator(this));
}

void DbEdit::setDisplayOnly(bool displayOnly)
{
    m_displayOnly = displayOnly;
    setFocusPolicy(displayOnly ? Qt::NoFocus : Qt::StrongFocus);
    showValue();
}

void DbEdit::showValue()
{
    const db::FieldDef* f = m_link->fieldDef();
    setReadOnly(m_displayOnly || m_link->isReadOnly() || (f && (f->type == db::FieldType::AutoInc || f->readOnly)));
    const db::DataSet* ds = m_link->dataSet();
    QString text = ds && ds->isActive() && ds->hasField(m_link->field()) ? ds->displayText(m_link->field()) : QString();
    // A box typed in one case shows its value in that case, also a value stored before the rule.
    if (m_case == LetterCase::Upper)
        text = text.toUpper();
    else if (m_case == LetterCase::Lower)
        text = text.toLower();
    if (text != this->text())
        setText(text);
}

void DbEdit::edited(const QString& typed)
{
    QString text = typed;
    if (m_case != LetterCase::Normal) {
        text = m_case == LetterCase::Upper ? typed.toUpper() : typed.toLower();
        if (text != typed) {
            // setText puts the cursor at the end, so it is put back: with upper case, typing b
            // between A and C leaves the cursor after B.
            const int cursor = cursorPosition();
            setText(text);
            setCursorPosition(cursor);
        }
    }
    // An emptied box stores null, and a refused write puts the stored value back.
    if (!m_link->write(text.isEmpty() ? QVariant() : QVariant(text)))
        showValue();
}

} // namespace ui
