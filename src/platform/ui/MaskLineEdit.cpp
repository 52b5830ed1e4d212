/*
 * Routes all typing in a line edit through an EditMask. Keys, paste and deletions become
 * overwrites of single positions in a display that always has the mask's full length. put writes
 * the result and emits maskedEdited. Text changed by other means is fitted back through display by
 * the textEdited handler. With a null mask, the box behaves as a plain QLineEdit.
 */
#include "MaskLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace ui {

MaskLineEdit::MaskLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Anything that reaches the text past the keys below (undo, the context menu) is fitted to the mask again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_mask.isNull())
            return;
        const int cursor = cursorPosition();
        // setText moves the cursor to the end, so its position is saved and put back.
        setText(m_mask.display(text));
        setCursorPosition(cursor);
        Q_EMIT maskedEdited();
    });
}

void MaskLineEdit::setEditMask(const EditMask& mask)
{
    m_mask = mask;
    // 32767 is QLineEdit's default limit; with a mask, the length is one character per position.
    setMaxLength(mask.isNull() ? 32767 : mask.length());
    // Emptying the text first makes the next call always lay out the new mask's blanks, since the
    // old display can no longer match.
    setText(QString());
    setStoredText(QString());
}

void MaskLineEdit::setStoredText(const QString& stored)
{
    const QString shown = m_mask.isNull() ? stored : m_mask.display(stored);
    // When the display is unchanged, the cursor stays where the user left it.
    if (shown == text())
        return;
    setText(shown);
    // Typing goes on where the value ends, not past the mask.
    int cursor = int(shown.size());
    for (int p = m_mask.nextEditable(0); p >= 0; p = m_mask.nextEditable(p + 1)) {
        if (shown.at(p) == m_mask.blank()) {
            cursor = p;
            break;
        }
    }
    setCursorPosition(cursor);
}

void MaskLineEdit::put(const QString& text, int cursor)
{
    setText(text);
    setCursorPosition(cursor);
    Q_EMIT maskedEdited();
}

void MaskLineEdit::blankRange(int from, int to)
{
    QString t = text();
    for (int i = from; i < to && i < t.size(); ++i)
        if (m_mask.isEditable(i))
            t[i] = m_mask.blank();
    // Literals are never touched; the cursor goes to the start of the cleared range.
    put(t, from);
}

void MaskLineEdit::typeText(const QString& typed)
{
    QString t = text();
    // A selection is replaced: its editable positions are blanked and typing starts at its start.
    int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasSelectedText()) {
        for (int i = selectionStart(); i < selectionStart() + selectedText().size(); ++i)
            if (m_mask.isEditable(i))
                t[i] = m_mask.blank();
    }
    for (const QChar c : typed) {
        // Each character goes into the next editable position at or after pos, skipping literals;
        // accept also applies the position's case.
        const int p = m_mask.nextEditable(pos);
        const QChar accepted = p < 0 ? QChar() : m_mask.accept(p, c);
        if (!accepted.isNull()) {
            t[p] = accepted;
            pos = p + 1;
            continue;
        }
        // A typed separator jumps to the part after it ("1/2" in a date), unless the cursor already stands
        // right after it.
        const bool justPassed = pos > 0 && m_mask.literalAtOrAfter(pos - 1, c) == pos - 1;
        const int literal = justPassed ? -1 : m_mask.literalAtOrAfter(pos, c);
        // For example, with mask "00/00" and "1/2" typed: 1 goes to 0; "/" is refused at 1 but
        // found at 2, so pos becomes 3; 2 goes to 3. A character that is neither accepted nor a
        // literal ahead is dropped.
        if (literal >= 0)
            pos = literal + 1;
    }
    const int next = m_mask.nextEditable(pos);
    // The cursor stops on the next editable position, or at the end when none is left.
    put(t, next < 0 ? int(t.size()) : next);
}

void MaskLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_mask.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Pasted text goes through the mask one character at a time, so characters the mask
        // refuses drop out.
        typeText(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // These are swallowed, since they would change the text outside the mask.
        return;
    }
    const int cursor = cursorPosition();
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelectedText()) {
            blankRange(selectionStart(), selectionStart() + int(selectedText().size()));
        } else {
            // Backspace blanks the editable position before the cursor, skipping literals, and
            // leaves the cursor there.
            const int p = m_mask.priorEditable(cursor);
            if (p >= 0)
                blankRange(p, p + 1);
        }
        return;
    case Qt::Key_Delete:
        if (hasSelectedText()) {
            blankRange(selectionStart(), selectionStart() + int(selectedText().size()));
        } else if (const int p = m_mask.nextEditable(cursor); p >= 0) {
            blankRange(p, p + 1);
            // Unlike Backspace, Delete blanks forward and leaves the cursor where it was.
            setCursorPosition(cursor);
        }
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Printable text typed with Ctrl, Alt or Meta is a shortcut and is passed on; Shift is
    // allowed.
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeText(typed);
        return;
    }
    // Arrows, Home, End, Tab and the like keep QLineEdit's handling.
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
