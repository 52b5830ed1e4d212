/*
 * Checks os::IniFile against the text it leaves on disk: colours are stored as one integer with
 * red in the low byte, booleans as 0 or 1, dates as day/month/year, and lines end in CR LF.
 * Section and key lookups ignore case. A write changes only its own line or adds one to its
 * section. A value that is missing, empty or unparsable yields the caller's default.
 */
#include "TempHome.h"
#include "platform/os/IniFile.h"

#include <QFile>
#include <QTest>

// The INI file two programs share: each keeps the other's values, and the value forms stay readable both ways.
class TstIniFile : public QObject {
    Q_OBJECT

private slots:
    void valuesRoundTripInTheirStoredForms();
    void writesKeepEverythingElse();
    void missingOrUnreadableValuesGiveTheDefault();
};

void TstIniFile::valuesRoundTripInTheirStoredForms()
{
    TempHome home;
    os::IniFile ini(QStringLiteral("KELMA.INI"));
    QVERIFY(ini.writeColor("KELMA", "ShpCor", QColor(0x12, 0x34, 0x56)));
    QVERIFY(ini.writeBool("CHKBOX", "Mod3", false));
    QVERIFY(ini.writeDate("IDADE", "DataAtuIdade", QDate(2026, 3, 7)));
    QVERIFY(ini.writeString("CARTMEM", "Img1", "/fotos/fundo 1.png"));

    QFile f(ini.fileName());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("ShpCor=5649426\r\n")); // 0x563412: red in the low byte
    // A false bool is written as 0, and the new section header is followed directly by its key.
    QVERIFY(text.contains("[CHKBOX]\r\nMod3=0\r\n"));
    QVERIFY(text.contains("DataAtuIdade=07/03/2026\r\n"));

    os::IniFile again(QStringLiteral("KELMA.INI"));
    // Lower-case section and key names still find the entry written as KELMA / ShpCor.
    QCOMPARE(again.readColor("kelma", "shpcor", Qt::black), QColor(0x12, 0x34, 0x56));
    QCOMPARE(again.readBool("CHKBOX", "Mod3", true), false);
    QCOMPARE(again.readDate("IDADE", "DataAtuIdade"), QDate(2026, 3, 7));
    QCOMPARE(again.readString("CARTMEM", "Img1"), QStringLiteral("/fotos/fundo 1.png"));
}

void TstIniFile::writesKeepEverythingElse()
{
    TempHome home;
    const QString path = home.file("KELMA.INI");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; nota\r\n[KELMA]\r\nShpCor=255\r\nFntCor=0\r\n\r\n[Outro]\r\nx=1\r\n");
    f.close();

    os::IniFile ini(path);
    // The key is matched ignoring case and its line is rewritten with the spelling passed in,
    // while the section header keeps its own spelling, as the expected text below shows.
    QVERIFY(ini.writeInteger("kelma", "FNTCOR", 65280));
    // Only the first '=' separates key from value, so a value containing '=' reads back whole.
    QVERIFY(ini.writeString("KELMA", "Novo", "a=b"));
    QVERIFY(ini.writeBool("Outro", "y", true));

    QVERIFY(f.open(QIODevice::ReadOnly));
    // A new key lands after the last key of its section, ahead of the blank line between sections;
    // the comment line and the other keys stay byte for byte.
    QCOMPARE(f.readAll(), QByteArray("; nota\r\n[KELMA]\r\nShpCor=255\r\nFNTCOR=65280\r\nNovo=a=b\r\n\r\n"
                                     "[Outro]\r\nx=1\r\ny=1\r\n"));
    QCOMPARE(ini.readString("KELMA", "Novo"), QStringLiteral("a=b"));
    // 255 has only the low byte set, which is red in this stored form.
    QCOMPARE(ini.readColor("KELMA", "ShpCor", Qt::black), QColor(Qt::red));
}

void TstIniFile::missingOrUnreadableValuesGiveTheDefault()
{
    TempHome home;
    const QString path = home.file("KELMA.INI");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines here end in a bare LF, unlike the files IniFile writes, and still parse.
    f.write("[KELMA]\nShpCor=-2147483633\nFntCor=azul\n[CHKBOX]\nMod4=\n");
    f.close();

    os::IniFile ini(path);
    QCOMPARE(ini.readColor("KELMA", "ShpCor", Qt::black), QColor(Qt::black)); // a system colour
    QCOMPARE(ini.readColor("KELMA", "FntCor", Qt::black), QColor(Qt::black));
    // An empty value and an absent key both give the default.
    QCOMPARE(ini.readBool("CHKBOX", "Mod4", true), true);
    QCOMPARE(ini.readBool("CHKBOX", "Mod5", true), true);
    QVERIFY(!ini.readDate("IDADE", "DataAtuIdade").isValid());
    QCOMPARE(ini.readString("NADA", "x", "padrão"), QStringLiteral("padrão"));
    QCOMPARE(os::IniFile(home.file("nao-existe.ini")).readInteger("a", "b", 7), 7);
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
