/*
 * Widget helpers for Qt Test: typing text, showing a window and waiting until it is active,
 * reading and choosing combo box items, and failing with a readable message when a named child is
 * missing.
 */
#include "FormTesting.h"

#include <QComboBox>
#include <QtTest>

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Key_unknown with a text argument delivers each character as text alone; every character
        // gets a press and a release.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool showActive(QWidget& form)
{
    form.show();
    form.activateWindow();
    // Returns false if the window is not active within QTest's default timeout.
    return QTest::qWaitForWindowActive(&form);
}

QStringList comboItems(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

void chooseText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    // On failure QVERIFY2 returns from this function, reporting the text that was not found.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here for slots that listen only to
    // activated.
    Q_EMIT combo->activated(index);
}

void failMissingChild(const QObject* parent, const char* typeName, const QString& objectName,
                      const std::source_location& where)
{
    // The parent is named by its objectName, or by its class name when that is empty, or as a null
    // parent.
    const QString holder = !parent                          ? QStringLiteral("a null parent")
                           : parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                            : parent->objectName();
    const QString message = QStringLiteral("no %1 named \"%2\" in %3").arg(QLatin1String(typeName), objectName, holder);
    // The failure is reported at the caller's file and line, not at this helper.
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}
