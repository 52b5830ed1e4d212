#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <source_location>

class QComboBox;
class QWidget;

// Small helpers the form tests share.

// Types `text` into `widget` one character at a time, as the keyboard does; accented letters included (QTest's
// keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text);

// Shows `form` and waits until it is the active window, so focus, activation and keys behave as on screen. False
// when it never becomes active; the caller stops: QVERIFY(showActive(form)).
[[nodiscard]] bool showActive(QWidget& form);

// The texts a drop-down lists, in order.
QStringList comboItems(const QComboBox* combo);

// What a click on an item of the open list does: the item reading `text` becomes current and the box reports it
// chosen. The running test fails, naming the text, when the list has no such item.
void chooseText(QComboBox* combo, const QString& text);

// Records a failure of the running test that names the child `objectName` of type `typeName` missing under `parent`.
void failMissingChild(const QObject* parent, const char* typeName, const QString& objectName,
                      const std::source_location& where);

// The child of `parent` named `objectName`, of type T. When there is none the running test fails with the missing
// name and null comes back, so a caller that can stop should: REQUIRE_CHILD below does. Kept for helpers that must
// return a value.
template <class T>
T* require(const QObject* parent, const QString& objectName,
           const std::source_location& where = std::source_location::current())
{
    T* child = parent ? parent->findChild<T*>(objectName) : nullptr;
    if (!child)
        failMissingChild(parent, T::staticMetaObject.className(), objectName, where);
    return child;
}

// The child of `parent` named `name`, of type T, as a value: `auto* e = REQUIRE_CHILD(QLineEdit, &form, "nomeEdit");`.
// When it is missing the running test fails with its name and the enclosing function (the test, a void helper, a
// step run on a modal form) returns at once, instead of going on to crash on null. QtTest 6.4 aborts the whole
// executable on an exception thrown from a test, so returning is the only clean stop; this needs the statement
// expressions of GCC and Clang.
#define REQUIRE_CHILD(T, parent, name)                                                                                 \
    ({                                                                                                                 \
        T* requiredChild_ = ::require<T>((parent), QString(name));                                                     \
        if (!requiredChild_)                                                                                           \
            return;                                                                                                    \
        requiredChild_;                                                                                                \
    })
