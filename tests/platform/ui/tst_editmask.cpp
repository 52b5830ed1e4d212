/*
 * Tests ui::EditMask, which parses a mask string of the form "pattern;saveLiterals;blank" and
 * converts between the text a box displays and the value that gets stored. The round-trip rows
 * check stored() on a display text and display() on the stored result in both directions. Further
 * cases cover stored values of other shapes, the empty and complete checks, which character a
 * place accepts including case switching, and the parsed parts. Nothing here needs a QApplication,
 * so the test runs appless.
 */
#include "platform/ui/EditMask.h"

#include <QtTest>

using ui::EditMask;

// A stored value the mask writes as null.
static const QString Null = QStringLiteral("<null>");

// Turns a null QString into the Null marker, so a table row can expect a null result and QCOMPARE
// can tell it apart from an empty string.
static QString shownStored(const QString& stored)
{
    return stored.isNull() ? Null : stored;
}

class TestEditMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayAndStoredRoundTrip_data();
    void displayAndStoredRoundTrip();
    void storedValuesOfOtherShapesAreShown_data();
    void storedValuesOfOtherShapesAreShown();
    void completeness_data();
    void completeness();
    void acceptsByPosition_data();
    void acceptsByPosition();
    void parsesTheThreeParts();
};

void TestEditMask::displayAndStoredRoundTrip_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("stored");

    // Trailing ";1;" keeps literals in the stored value and ";0;" keeps only the typed characters;
    // "_" is the blank shown in untyped places.
    const QString cep = QStringLiteral("99999-999;1;_");
    const QString cpf = QStringLiteral("999.999.999-99;0;_");
    const QString date = QStringLiteral("!99/99/0000;1;_");
    const QString titulo = QStringLiteral("9999999999-99  /  999  /  9999;0;_");
    QTest::newRow("postal code keeps the hyphen") << cep << "12345-678"
                                                  << "12345-678";
    // Blank places inside the value become spaces and trailing blanks are dropped: "123__-___"
    // stores "123", two spaces and "-".
    QTest::newRow("postal code partly typed") << cep << "123__-___"
                                              << "123  -";
    // A display with nothing typed stores a null string, not the bare literals.
    QTest::newRow("postal code empty") << cep << "_____-___" << Null;
    QTest::newRow("taxpayer number keeps only digits") << cpf << "123.456.789-01"
                                                       << "12345678901";
    QTest::newRow("taxpayer number empty") << cpf << "___.___.___-__" << Null;
    // The same pattern with ";1;" stores the punctuation as well.
    QTest::newRow("taxpayer number with punctuation stored") << "999.999.999-99;1;_"
                                                             << "123.456.789-01"
                                                             << "123.456.789-01";
    QTest::newRow("date keeps the slashes") << date << "01/02/2020"
                                            << "01/02/2020";
    QTest::newRow("date empty") << date << "__/__/____" << Null;
    QTest::newRow("voter card keeps only digits") << titulo << "1234567890-12  /  345  /  6789"
                                                  << "1234567890123456789";
    QTest::newRow("voter card empty") << titulo << "__________-__  /  ___  /  ____" << Null;
    // The backslash makes the hyphen a literal even under a mask with other places; the display
    // shows it without the backslash.
    QTest::newRow("escaped literal") << "00000\\-999;1;_"
                                     << "12345-678"
                                     << "12345-678";
    // With a leading "!", a blank in the first place is dropped instead of becoming a space:
    // "_9:30" stores "9:30".
    QTest::newRow("leading ! trims a blank hour digit") << "!90:00;1;_"
                                                        << "_9:30"
                                                        << "9:30";
    // The third part picks the blank character, so "*" plays the role "_" plays elsewhere: "1*-**"
    // stores "1 -".
    QTest::newRow("other blank character") << "99-99;1;*"
                                           << "1*-**"
                                           << "1 -";
}

void TestEditMask::displayAndStoredRoundTrip()
{
    QFETCH(QString, mask);
    QFETCH(QString, display);
    QFETCH(QString, stored);
    // Built from the raw mask string, with all three parts parsed here.
    const EditMask m(mask);
    QCOMPARE(shownStored(m.stored(display)), stored);
    // The Null marker is turned back into a null QString, so display() must rebuild the all-blank
    // pattern from null.
    QCOMPARE(m.display(stored == Null ? QString() : stored), display);
}

void TestEditMask::storedValuesOfOtherShapesAreShown_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");
    // display() lays the eight digits into the mask's places and adds the hyphen it lacks.
    QTest::newRow("digits only under a literal-keeping mask") << "99999-999;1;_"
                                                              << "12345678"
                                                              << "12345-678";
    QTest::newRow("punctuation under a digits-only mask") << "999.999.999-99;0;_"
                                                          << "123.456.789-01"
                                                          << "123.456.789-01";
    // A character that does not fit a digit place is shown as the blank.
    QTest::newRow("letters where digits go become blanks") << "99999-999;1;_"
                                                           << "12a45-678"
                                                           << "12_45-678";
    // Characters beyond the mask's places are dropped: "123456" fills four places and shows
    // "12-34".
    QTest::newRow("longer text is cut") << "99-99;0;_"
                                        << "123456"
                                        << "12-34";
}

void TestEditMask::storedValuesOfOtherShapesAreShown()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(QString, display);
    QCOMPARE(EditMask(mask).display(stored), display);
}

void TestEditMask::completeness_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("complete");
    // "0" marks a required digit: one blank among them makes the value incomplete.
    QTest::newRow("required digits missing") << "00000-000;1;_"
                                             << "1234_-567" << false << false;
    QTest::newRow("required digits all there") << "00000-000;1;_"
                                               << "12345-678" << false << true;
    // "9" marks an optional digit, so the same blank still counts as complete.
    QTest::newRow("optional digits may be missing") << "99999-999;1;_"
                                                    << "1234_-567" << false << true;
    // The year uses "0" places, so leaving them blank makes the date incomplete even though day
    // and month are filled.
    QTest::newRow("date year is required") << "!99/99/0000;1;_"
                                           << "01/02/20__" << false << false;
    // All blanks is the one case counted as empty, and an empty value is not complete under
    // required places.
    QTest::newRow("nothing typed") << "00000-000;1;_"
                                   << "_____-___" << true << false;
}

void TestEditMask::completeness()
{
    QFETCH(QString, mask);
    QFETCH(QString, display);
    QFETCH(bool, empty);
    QFETCH(bool, complete);
    const EditMask m(mask);
    // isEmpty and isComplete are checked separately, since a value can be neither empty nor
    // complete.
    QCOMPARE(m.isEmpty(display), empty);
    QCOMPARE(m.isComplete(display), complete);
}

void TestEditMask::acceptsByPosition_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted"); // empty = refused
    QTest::newRow("digit in a digit place") << "99-99;1;_" << 0 << "7"
                                            << "7";
    QTest::newRow("letter in a digit place") << "99-99;1;_" << 0 << "x"
                                             << "";
    QTest::newRow("anything on a literal") << "99-99;1;_" << 2 << "-"
                                           << "";
    // ">" uppercases the letters after it; positions count display places only, so the marker
    // takes none and position 1 is the second L.
    QTest::newRow("upper case after >") << ">LL;1;_" << 1 << "b"
                                        << "B";
    // "<" lowercases letters in the places after it.
    QTest::newRow("lower case after <") << "<ll;1;_" << 0 << "Q"
                                        << "q";
    // "<>" turns case changing off, so the second L keeps the lowercase letter as typed.
    QTest::newRow("case off after <>") << ">L<>L;1;_" << 1 << "q"
                                       << "q";
    // "#" accepts a sign as well as a digit.
    QTest::newRow("sign where # is") << "#99;1;_" << 0 << "-"
                                     << "-";
}

void TestEditMask::acceptsByPosition()
{
    QFETCH(QString, mask);
    QFETCH(int, pos);
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    // A null QChar from accept means refused; it is mapped to an empty string to match the table's
    // convention.
    const QChar got = EditMask(mask).accept(pos, typed.at(0));
    QCOMPARE(got.isNull() ? QString() : QString(got), accepted);
}

void TestEditMask::parsesTheThreeParts()
{
    // The length counts display places: five digits, the hyphen and three digits make 9.
    const EditMask keep(QStringLiteral("99999-999;1;_"));
    QVERIFY(keep.savesLiterals());
    QCOMPARE(keep.blank(), QChar(u'_'));
    QCOMPARE(keep.length(), 9);
    // "#" as the blank fills every digit place of the blank display, while the literals stay.
    const EditMask drop(QStringLiteral("999.999.999-99;0;#"));
    QVERIFY(!drop.savesLiterals());
    QCOMPARE(drop.blankDisplay(), QStringLiteral("###.###.###-##"));
    // A mask with only its pattern saves literals and uses "_" as the blank.
    QCOMPARE(EditMask(QStringLiteral("00:00")).blankDisplay(), QStringLiteral("__:__"));
    QVERIFY(EditMask(QStringLiteral("00:00")).savesLiterals());
}

QTEST_APPLESS_MAIN(TestEditMask)
#include "tst_editmask.moc"
