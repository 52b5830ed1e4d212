/*
 * Parses an edit-mask definition into one slot per shown character, then converts between the text
 * the user sees and the text that is stored. The constructor fixes the slots, the blank character
 * and the trim and save-literals flags. accept checks one typed character against a slot, the
 * navigation helpers find editable or literal positions, and display and stored convert in each
 * direction. isEmpty and isComplete judge a displayed text.
 */
#include "EditMask.h"

#include <QStringList>

namespace ui {

EditMask::EditMask(const QString& definition)
{
    // The last two ';' parts are the save-literals flag and the blank character, and the rest is
    // joined back, so a mask may itself contain ';'. For example, "(00) 0000-0000;0;_" gives the
    // mask "(00) 0000-0000", literals not saved, and blank '_'. With only two parts, only the flag
    // is given.
    QStringList parts = definition.split(u';');
    QString mask = definition;
    if (parts.size() >= 3) {
        const QString blank = parts.takeLast();
        const QString save = parts.takeLast();
        if (!blank.isEmpty())
            m_blank = blank.at(0);
        // Any flag text other than "0" saves the literals.
        m_saveLiterals = save.trimmed() != QLatin1String("0");
        mask = parts.join(u';');
    } else if (parts.size() == 2) {
        m_saveLiterals = parts.at(1).trimmed() != QLatin1String("0");
        mask = parts.at(0);
    }

    // Case markers apply from the next slot onward and, like '!', add no slot of their own.
    Case letterCase = Case::None;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        Slot slot;
        slot.letterCase = letterCase;
        switch (c.unicode()) {
        case '!':
            m_trim = true;
            continue;
        case '>':
            letterCase = Case::Upper;
            continue;
        case '<': // "<>" turns case conversion off
            if (i + 1 < mask.size() && mask.at(i + 1) == u'>') {
                letterCase = Case::None;
                ++i;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        // The escaped character becomes a literal, even when it is a mask character.
        case '\\':
            if (++i < mask.size())
                slot.literal = mask.at(i);
            break;
        case '_':
            slot.literal = u' ';
            break;
        // '0' marks a digit that must be filled; '9' marks one that may be left blank.
        case '0':
        case '9':
            slot.kind = Kind::Digit;
            slot.required = c == u'0';
            break;
        case '#':
            slot.kind = Kind::DigitOrSign;
            break;
        case 'L':
        case 'l':
            slot.kind = Kind::Letter;
            slot.required = c == u'L';
            break;
        case 'A':
        case 'a':
            slot.kind = Kind::AlphaNum;
            slot.required = c == u'A';
            break;
        case 'C':
        case 'c':
            slot.kind = Kind::Any;
            slot.required = c == u'C';
            break;
        default:
            slot.literal = c;
        }
        m_slots.append(slot);
    }
}

bool EditMask::isEditable(int pos) const
{
    return pos >= 0 && pos < m_slots.size() && m_slots[pos].kind != Kind::Literal;
}

bool EditMask::isRequired(int pos) const
{
    return isEditable(pos) && m_slots[pos].required;
}

QChar EditMask::accept(int pos, QChar c) const
{
    if (!isEditable(pos))
        return {};
    const Slot& s = m_slots[pos];
    const bool digit = c >= u'0' && c <= u'9';
    bool ok = false;
    switch (s.kind) {
    case Kind::Digit:
        ok = digit;
        break;
    case Kind::DigitOrSign:
        ok = digit || c == u'+' || c == u'-';
        break;
    case Kind::Letter:
        ok = c.isLetter();
        break;
    case Kind::AlphaNum:
        ok = c.isLetterOrNumber();
        break;
    case Kind::Any:
        // The blank character is refused, so a filled slot can always be told from an empty one.
        ok = c.isPrint() && c != m_blank;
        break;
    case Kind::Literal:
        break;
    }
    if (!ok)
        return {};
    // Uses the case in force where the slot was declared: with ">LL", accept(0, 'a') gives 'A'.
    if (s.letterCase == Case::Upper)
        return c.toUpper();
    if (s.letterCase == Case::Lower)
        return c.toLower();
    return c;
}

int EditMask::nextEditable(int from) const
{
    for (int i = qMax(0, from); i < m_slots.size(); ++i)
        if (isEditable(i))
            return i;
    return -1;
}

int EditMask::priorEditable(int before) const
{
    // Searches strictly before `before`, with positions past the end clamped to the slot count.
    for (int i = qMin(before, int(m_slots.size())) - 1; i >= 0; --i)
        if (isEditable(i))
            return i;
    return -1;
}

int EditMask::literalAtOrAfter(int from, QChar c) const
{
    for (int i = qMax(0, from); i < m_slots.size(); ++i)
        if (!isEditable(i) && m_slots[i].literal == c)
            return i;
    return -1;
}

QString EditMask::blankDisplay() const
{
    QString out;
    for (const Slot& s : m_slots)
        out += s.kind == Kind::Literal ? s.literal : m_blank;
    return out;
}

QString EditMask::display(const QString& stored) const
{
    QString s = stored;
    const int n = int(m_slots.size());
    int editable = 0;
    for (int i = 0; i < n; ++i)
        editable += isEditable(i) ? 1 : 0;
    // Trimmed leading blanks come back in front.
    if (!m_saveLiterals && m_trim && s.size() < editable)
        s = QString(editable - s.size(), u' ') + s;

    QString out;
    int j = 0;
    // A literal is copied from the mask, and it consumes the same character in the stored text
    // when one is there, so stored text with or without literals lines up.
    for (int i = 0; i < n;) {
        if (!isEditable(i)) {
            out += m_slots[i].literal;
            if (j < s.size() && s.at(j) == m_slots[i].literal)
                ++j;
            ++i;
            continue;
        }
        int k = i;
        while (k < n && isEditable(k))
            ++k;
        // When literals are saved, a run stops at the next literal's character, so a short part
        // stays in its own run. For example, with "00/00;1;_", stored "1/05" shows as "1_/05".
        const QChar stop = m_saveLiterals && k < n ? m_slots[k].literal : QChar();
        QString chunk;
        while (j < s.size() && chunk.size() < k - i && !(!stop.isNull() && s.at(j) == stop))
            chunk += s.at(j++);
        const QString pad(k - i - chunk.size(), u' ');
        // Under '!' a short part is right-aligned; otherwise it is left-aligned. Padding and
        // refused characters show as the blank, so with "!999;0;_" stored "7" shows as "__7".
        chunk = m_trim ? pad + chunk : chunk + pad;
        for (int p = i; p < k; ++p) {
            const QChar c = accept(p, chunk.at(p - i));
            out += c.isNull() ? m_blank : c;
        }
        i = k;
    }
    return out;
}

bool EditMask::filled(const QString& display, int pos) const
{
    if (!isEditable(pos) || pos >= display.size())
        return false;
    const QChar c = display.at(pos);
    // A space counts as unfilled, just like the blank character.
    return c != m_blank && c != u' ';
}

bool EditMask::isEmpty(const QString& display) const
{
    for (int i = 0; i < m_slots.size(); ++i)
        if (filled(display, i))
            return false;
    return true;
}

bool EditMask::isComplete(const QString& display) const
{
    // A text with nothing filled is never complete, even when no slot is required.
    if (isEmpty(display))
        return false;
    for (int i = 0; i < m_slots.size(); ++i)
        if (isRequired(i) && !filled(display, i))
            return false;
    return true;
}

QString EditMask::stored(const QString& display) const
{
    if (isEmpty(display))
        return {};
    // For "(00) 0000-0000;0;_", the display "(11) 2345-6789" is stored as "1123456789".
    QString out;
    for (int i = 0; i < m_slots.size(); ++i) {
        if (!isEditable(i)) {
            if (m_saveLiterals)
                out += m_slots[i].literal;
        } else {
            // Unfilled slots keep their place as spaces until the trims below.
            out += filled(display, i) ? display.at(i) : u' ';
        }
    }
    // The database keeps no trailing blanks; a leading ! drops the leading ones too.
    while (out.endsWith(u' '))
        out.chop(1);
    if (m_trim)
        out = out.trimmed();
    return out;
}

} // namespace ui
