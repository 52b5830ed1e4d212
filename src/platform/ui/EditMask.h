#pragma once

#include <QString>
#include <QVector>

namespace ui {

// An entry mask in the register's notation "mask;save-literals;blank": 0 a required digit, 9 an optional
// digit, L/l a letter, A/a a letter or digit, C/c any character (upper case required, lower case optional),
// # a digit or sign, > and < upper/lower case for what follows, \ makes the next character literal, _ a space,
// a leading ! trims what is stored; anything else is a literal. The display always has one character per
// position, unfilled positions showing the blank character.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& definition);

    bool isNull() const { return m_slots.isEmpty(); }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }
    int length() const { return int(m_slots.size()); }

    bool isEditable(int pos) const;
    bool isRequired(int pos) const;
    // The character as it goes into `pos` (case applied), or a null QChar when `pos` does not take it.
    QChar accept(int pos, QChar c) const;
    int nextEditable(int from) const;              // first editable position >= from, or -1
    int priorEditable(int before) const;           // last editable position < before, or -1
    int literalAtOrAfter(int from, QChar c) const; // the first position >= from holding literal c, or -1

    QString blankDisplay() const;
    // The display of a stored value; tolerant: literals may be present or not, spaces are blanks.
    QString display(const QString& stored) const;
    // The value to store: null when nothing was entered.
    QString stored(const QString& display) const;
    bool isEmpty(const QString& display) const;
    // Every required position filled (an empty display is not complete).
    bool isComplete(const QString& display) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class Case { None, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::None;
        QChar literal;
    };

    bool filled(const QString& display, int pos) const;

    QVector<Slot> m_slots;
    bool m_saveLiterals = true;
    bool m_trim = false;
    QChar m_blank = u'_';
};

} // namespace ui
