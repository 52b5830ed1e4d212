#include "platform/report/ReportFont.h"
#include "platform/report/TextMeasurer.h"

#include <QFontInfo>
#include <QtTest>

// The layouts were drawn for the original families; the stand-ins must be installed and metric-compatible.
class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void originalNamesResolveToInstalledFamilies_data();
    void originalNamesResolveToInstalledFamilies();
    void measuresDoNotDependOnTheScreen();
};

void TestFonts::originalNamesResolveToInstalledFamilies_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("installed");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style"
                                       << "URW Bookman";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
}

void TestFonts::originalNamesResolveToInstalledFamilies()
{
    QFETCH(QString, original);
    QFETCH(QString, installed);
    QCOMPARE(report::FontTable::resolve(original), installed);
    report::ReportFont fontSpec;
    fontSpec.family = original;
    // QFontInfo names the family actually used: a missing package would show a fallback here.
    const QString used = QFontInfo(fontSpec.toQFont()).family(); // may carry its foundry: "URW Bookman [urw]"
    QVERIFY2(used == installed || used.startsWith(installed + QStringLiteral(" [")), qPrintable(used));
}

void TestFonts::measuresDoNotDependOnTheScreen()
{
    report::ReportFont arial;
    arial.pointSize = 10;
    const report::TextMeasurer& m = report::TextMeasurer::instance();
    // 10 pt Liberation Sans: a line is about 4 mm high; "Sacrium" about 14 mm wide, whatever the screen's DPI.
    QVERIFY2(qAbs(m.lineHeight(arial) - 4.1) < 0.4, qPrintable(QString::number(m.lineHeight(arial))));
    const double w = m.width(QStringLiteral("Sacrium"), arial);
    QVERIFY2(w > 11 && w < 17, qPrintable(QString::number(w)));
    arial.pointSize = 20;
    QVERIFY(qAbs(m.width(QStringLiteral("Sacrium"), arial) - 2 * w) < 0.5);

    const auto wrapped = m.layout(QStringLiteral("uma duas três quatro cinco seis sete oito"), arial, 40, true);
    QVERIFY(wrapped.lines.size() > 1);
    for (const QString& line : wrapped.lines)
        QVERIFY2(m.width(line, arial) <= 40.0 + 1e-6, qPrintable(line));
    QCOMPARE(wrapped.lines.join(u' '), QStringLiteral("uma duas três quatro cinco seis sete oito"));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
