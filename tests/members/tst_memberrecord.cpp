/*
 * Checks the member record helpers against a fresh installation for each test function. The
 * helpers covered are the age text built from two dates, the general code built from a register
 * count and a congregation, the defaults written into a new TbCad row, the TbAniv row kept in step
 * with every save, and the copying of photographs into the photo folder. init builds a
 * TestInstallation around the scripted dialogs and cleanup destroys it, so no row, table or file
 * change carries over to the next test function. Table tests get TbCad through openMembers, which
 * attaches the birthday rule before anything is posted.
 */
#include "TestInstallation.h"
#include "members/MemberRecord.h"
#include "members/PhotoStore.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/db/Table.h"
#include "platform/os/Settings.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>

#include <memory>
#include <optional>

using members::MemberRecord::ageText;
using State = db::DataSet::State;

namespace {

const QString Members = QStringLiteral("TbCad");
const QString Birthdays = QStringLiteral("TbAniv");
// A fixed date, so the age rows and the DataCad default never depend on the real calendar.
const QDate Today(2026, 12, 13);

} // namespace

class TestMemberRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void age_data();
    void age();
    void generalCode_data();
    void generalCode();
    void newMemberDefaults();
    void birthdayRowFollowsEverySave();
    void birthdayRowFailureSavesNothing();
    void photographIsCopiedIn();

private:
    std::unique_ptr<db::Table> openMembers();

    // Declared before m_install, so the dialogs are destroyed after the installation that was
    // built around them.
    ui::ScriptedDialogs m_dialogs;
    // Held in std::optional so init can build a new installation and cleanup can destroy it while
    // the test object itself lives on.
    std::optional<TestInstallation> m_install;
};

void TestMemberRecord::init()
{
    // QtTest runs init before each test function, so every function starts from a new
    // installation.
    m_install.emplace(m_dialogs);
}

void TestMemberRecord::cleanup()
{
    m_install.reset();
}

// Opens TbCad and attaches keepBirthdayRow with the test object as its context. As the later
// checks show, every post through the returned table then also writes the matching TbAniv row.
std::unique_ptr<db::Table> TestMemberRecord::openMembers()
{
    auto members = std::make_unique<db::Table>(m_install->db(), Members);
    members->open();
    members::MemberRecord::keepBirthdayRow(*members, this);
    return members;
}

void TestMemberRecord::age_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");
    // Trace: 20 years and 3 months, then 10 minus 20 gives -10 days. One month is borrowed from
    // January (31 days), which leaves 21 days and 2 months.
    QTest::newRow("years, months and days") << QDate(2000, 1, 20) << QDate(2020, 4, 10) << "20 Anos, 2 Meses , 21 Dias";
    // With no year part the text starts with a space before the months.
    QTest::newRow("months and days") << QDate(2020, 1, 7) << QDate(2020, 6, 10) << " 5 Meses , 3 Dias";
    QTest::newRow("days only") << QDate(2020, 3, 1) << QDate(2020, 3, 13) << "12 Dias";
    QTest::newRow("birthday") << QDate(1990, 7, 4) << QDate(2026, 7, 4) << "36 Anos";
    // A birth on the same day gives an empty text, while a birth later than today (next row) gives
    // "0".
    QTest::newRow("born today") << Today << Today << "";
    QTest::newRow("one of each") << QDate(2024, 11, 12) << QDate(2025, 12, 13) << "1 Ano, 1 Mês , 1 Dia";
    // Trace: 1 year, 1 month, then -10 days. Borrowing May's 31 days gives 21 days and 0 months,
    // and the month part is then left out.
    QTest::newRow("day borrowed, no month part") << QDate(2019, 5, 20) << QDate(2020, 6, 10) << "1 Ano , 21 Dias";
    QTest::newRow("later this month") << QDate(2026, 12, 20) << Today << "0";
    // A single month, with no year part, keeps the leading space and the singular form.
    QTest::newRow("one month") << QDate(2026, 11, 13) << Today << " 1 Mês";
    // Trace: 20 years and 0 months, then -10 days. Borrowing May's 31 days leaves 21 days and -1
    // month, which borrows a year to give 19 years and 11 months.
    QTest::newRow("borrow across the year")
        << QDate(2000, 5, 20) << QDate(2020, 5, 10) << "19 Anos, 11 Meses , 21 Dias";
    // The borrowed month is the birth month: February of a leap year lends 29 days.
    QTest::newRow("leap February") << QDate(2000, 2, 28) << QDate(2000, 3, 1) << "2 Dias";
    // Trace: 1 minus 28 gives -27, plus February 2001's 28 days gives 1 day. In the row above,
    // 2000 lends 29 days and gives 2.
    QTest::newRow("common February") << QDate(2001, 2, 28) << QDate(2001, 3, 1) << "1 Dia";
    // An invalid birth date gives an empty text rather than an error.
    QTest::newRow("no date") << QDate() << Today << "";
}

void TestMemberRecord::age()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(QString, text);
    QCOMPARE(ageText(birth, today), text);
}

void TestMemberRecord::generalCode_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("congregation");
    QTest::addColumn<qint64>("code");
    // The rows fit the pattern listed+1 followed by the congregation padded to at least three
    // digits: (41+1) then 005 gives 42005.
    QTest::newRow("41 listed in 5") << 41 << 5 << qint64(42005);
    QTest::newRow("none in 12") << 0 << 12 << qint64(1012);
    QTest::newRow("three-digit congregation") << 9 << 123 << qint64(10123);
    // A four-digit congregation widens the tail: 1 then 1234 gives 11234, not 2234.
    QTest::newRow("four-digit congregation") << 0 << 1234 << qint64(11234);
    // The count 100000 then 007 needs more than 32 bits, hence the qint64 column.
    QTest::newRow("large register") << 99999 << 7 << qint64(100000007);
}

void TestMemberRecord::generalCode()
{
    QFETCH(int, listed);
    QFETCH(int, congregation);
    QFETCH(qint64, code);
    QCOMPARE(members::MemberRecord::generalCode(listed, congregation), code);
}

void TestMemberRecord::newMemberDefaults()
{
    auto members = openMembers();
    members->append();
    // Congregation 12 with no members listed yet, which is why CodGeral is expected as 1012 below.
    members::MemberRecord::applyNewMemberDefaults(*members, 12, 0, Today);
    members->setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    QVERIFY(members->post());
    // A QVariantMap keeps its keys sorted, so the loop checks each field in name order and stops
    // at the first mismatch.
    const QVariantMap expected{{QStringLiteral("CdMin"), 0},       {QStringLiteral("CdSitu"), 0},
                               {QStringLiteral("Membro"), 1},      {QStringLiteral("CodIgr"), 12},
                               {QStringLiteral("Ativo"), true},    {QStringLiteral("DataCad"), Today},
                               {QStringLiteral("CodGeral"), 1012}, {QStringLiteral("PrintCredencial"), false}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(members->value(it.key()), it.value());
    // The display splits the code: listed+1 is padded to seven digits, then a dash, then the
    // congregation in three digits.
    QCOMPARE(members->displayText(QStringLiteral("CodGeral")), QStringLiteral("0000001-012"));
}

void TestMemberRecord::birthdayRowFollowsEverySave()
{
    auto members = openMembers();
    db::Database& db = m_install->db();
    // Reads one field of the TbAniv row whose Registro matches the member.
    const auto birthday = [&](qint64 registro, const QString& field) {
        return db.lookup(Birthdays, QStringLiteral("Registro"), registro, field);
    };

    members->append();
    members->setValue(QStringLiteral("Nome"), QStringLiteral("Sem data"));
    members->setValue(QStringLiteral("Membro"), 1);
    members->setValue(QStringLiteral("CodIgr"), 3);
    QVERIFY(members->post());
    const qint64 first = members->value(QStringLiteral("Registro")).toLongLong();
    QVERIFY(first > 0);
    // The insert produced exactly one TbAniv row even though no birth date was given.
    QCOMPARE(db.count(Birthdays, db::Filter::eq(QStringLiteral("Registro"), first)), 1);
    // Without a birth date, DatAniv is stored as null, not as an empty text.
    QCOMPARE(birthday(first, QStringLiteral("DatAniv")), QVariant());
    // Memb holds the member kind as text, hence the toString comparison.
    QCOMPARE(birthday(first, QStringLiteral("Memb")).toString(), QStringLiteral("1"));
    QCOMPARE(birthday(first, QStringLiteral("CdIgr2")).toInt(), 3);

    members->edit();
    members->setValue(QStringLiteral("DataNascimento"), QDate(1980, 3, 9));
    members->setValue(QStringLiteral("Membro"), 2);
    members->setValue(QStringLiteral("CodIgr"), 4);
    QVERIFY(members->post());
    // The edit updates the same TbAniv row instead of adding a second one.
    QCOMPARE(db.count(Birthdays, db::Filter::eq(QStringLiteral("Registro"), first)), 1);
    // A birth on 9 March 1980 is stored as month then day, without the year.
    QCOMPARE(birthday(first, QStringLiteral("DatAniv")).toString(), QStringLiteral("03/09"));
    QCOMPARE(birthday(first, QStringLiteral("Memb")).toString(), QStringLiteral("2"));
    QCOMPARE(birthday(first, QStringLiteral("CdIgr2")).toInt(), 4);
}

void TestMemberRecord::birthdayRowFailureSavesNothing()
{
    auto members = openMembers();
    const qint64 before = m_install->db().count(Members);
    // Removing TbAniv makes the birthday write fail partway through the post of a new member.
    db::RawAccess::execute(m_install->db(), QStringLiteral("DROP TABLE \"TbAniv\""));

    members->append();
    members->setValue(QStringLiteral("Nome"), QStringLiteral("Carla"));
    members->setValue(QStringLiteral("Membro"), 1);
    // The failure comes out of post as a DbError, not as a false return.
    QVERIFY_THROWS_EXCEPTION(db::DbError, members->post());
    // The member row is rolled back with the birthday row: TbCad has the same count as before.
    QCOMPARE(m_install->db().count(Members), before);
    // The table stays in insert mode with the typed values, so the user can retry without
    // retyping.
    QCOMPARE(members->state(), State::Insert);
    QCOMPARE(members->value(QStringLiteral("Nome")).toString(), QStringLiteral("Carla"));
    // No transaction is left open after the failure.
    QVERIFY(!m_install->db().inTransaction());
}

void TestMemberRecord::photographIsCopiedIn()
{
    using members::PhotoStore;
    QTemporaryDir pendrive;
    // Writes a file into the temporary folder and returns its full path.
    const auto picture = [&](const QString& name, const QByteArray& bytes) {
        QFile f(pendrive.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString first = picture(QStringLiteral("Foto da Ana.JPG"), QByteArray("\xff\xd8 ana \xff\xd9", 9));
    const QString second = picture(QStringLiteral("nova.png"), "\x89PNG ana de novo");
    const QString folder = m_install->home().file(QStringLiteral("Fotos"));

    // Stores under the installation's Fotos folder as the member number, a dash, twelve hex digits
    // and the lower-cased extension of the source.
    const QString stored = PhotoStore::store(first, 42);
    QCOMPARE(QFileInfo(stored).absolutePath(), folder);
    QVERIFY2(
        QRegularExpression(QStringLiteral("^42-[0-9a-f]{12}\\.jpg$")).match(QFileInfo(stored).fileName()).hasMatch(),
        qPrintable(stored));
    QFile copy(stored);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("\xff\xd8 ana \xff\xd9", 9));
    // Storing the same picture for the same member again returns the same path rather than a new
    // copy.
    QCOMPARE(PhotoStore::store(first, 42), stored); // the same picture again
    // A new picture is a new file: an edit still pointing at the old one, then cancelled, keeps its picture.
    const QString replaced = PhotoStore::store(second, 42);
    // Different content gives a different file, and the earlier file stays on disk.
    QVERIFY(replaced != stored && replaced.endsWith(QStringLiteral(".png")));
    QVERIFY(QFileInfo::exists(stored));
    // Before the member has a number; and a name that is not a picture's keeps none of its own.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{20}\\.img$"))
                .match(QFileInfo(PhotoStore::store(picture(QStringLiteral("x.sh;rm"), "y"), 0)).fileName())
                .hasMatch());

    QString error;
    // A missing source gives an empty path and, through the optional pointer, the message naming
    // that path.
    QCOMPARE(PhotoStore::store(pendrive.filePath(QStringLiteral("sumiu.jpg")), 42, &error), QString());
    QCOMPARE(error, QStringLiteral("A foto %1 não pôde ser lida.").arg(pendrive.filePath(QStringLiteral("sumiu.jpg"))));

    QTemporaryDir shared;
    // The Members/PhotoFolder setting redirects where pictures are stored.
    os::Settings::setValue(QStringLiteral("Members/PhotoFolder"), shared.filePath(QStringLiteral("fotos")));
    QCOMPARE(QFileInfo(PhotoStore::store(first, 7)).absolutePath(), shared.filePath(QStringLiteral("fotos")));
}

QTEST_MAIN(TestMemberRecord)
#include "tst_memberrecord.moc"
