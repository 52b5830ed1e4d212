/*
 * Binds a QTextEdit to a text field. Refreshes from the link load the stored text as HTML or as
 * plain text, and each change the user makes is written back as HTML. m_loading stops loads from
 * echoing back as writes, and m_shown lets a refresh of the same text leave the editor alone.
 */
#include "DbRichEdit.h"

#include <QScopedValueRollback>

namespace ui {

DbRichEdit::DbRichEdit(QWidget* parent) : QTextEdit(parent), m_link(new FieldLink(this))
{
    setAcceptRichText(true);
    connect(m_link, &FieldLink::refreshNeeded, this, &DbRichEdit::showValue);
    connect(this, &QTextEdit::textChanged, this, &DbRichEdit::edited);
    showValue();
}

DbRichEdit::DbRichEdit(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbRichEdit(parent)
{
    bind(dataSet, field);
}

void DbRichEdit::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
}

void DbRichEdit::showValue()
{
    setReadOnly(m_link->isReadOnly());
    const QString stored = m_link->value().toString();
    // An empty stored text always reloads, so an emptied field clears whatever is on screen.
    if (stored == m_shown && !stored.isEmpty())
        return;
    // Raised for the load, so the textChanged it fires is not written back; restored on return.
    QScopedValueRollback guard(m_loading, true);
    m_shown = stored;
    // Texts written before the editor kept HTML are plain.
    if (m_isMarkup ? m_isMarkup(stored) : Qt::mightBeRichText(stored))
        setHtml(stored);
    else
        setPlainText(stored);
}

void DbRichEdit::setMarkupTest(std::function<bool(const QString&)> isMarkup)
{
    m_isMarkup = std::move(isMarkup);
    // Cleared so the reload below is not skipped for unchanged text.
    m_shown.clear();
    showValue();
}

void DbRichEdit::edited()
{
    if (m_loading)
        return;
    // An empty document is written as no value rather than as an empty HTML page.
    m_shown = document()->isEmpty() ? QString() : toHtml();
    // A refused write reloads the stored text; m_shown no longer matches it, so the reload is not
    // skipped.
    if (!m_link->write(m_shown.isEmpty() ? QVariant() : QVariant(m_shown)))
        showValue();
}

} // namespace ui
