/*
 * Seeds throwaway databases under a temporary home with seed::seedDatabase and checks that the
 * generated register hangs together: counts follow the options, codes in one table point at rows
 * in another, texts fit their fields, and photographs land as real pictures in their folder.
 * initTestCase seeds one shared database of 300 members in 8 congregations, and most checks only
 * read it through db::Table and Database::lookup. Tests that need other options seed a database of
 * their own under an alias of their own. The helpers digest and pictureBytes turn a table or a
 * photograph into bytes, so that two seeded databases can be compared.
 */
#include "SeedData.h"
#include "TempHome.h"

#include "datastore/Conventions.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "datastore/TaskConditions.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Hashes every value of a table into one SHA-256 digest, row by row in the order open() yields
// them and field by field in fields() order. Two tables give equal digests when they hold the same
// texts in the same order. A null value is hashed as a fixed marker instead of its empty text, so
// null and empty differ. A separator byte follows each value, so that ("ab", "c") and ("a", "bc")
// do not hash alike.
QByteArray digest(db::Database& database, const QString& tableName)
{
    db::Table table(database, tableName);
    table.open();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int row = 0; row < table.recordCount(); ++row)
        for (const db::FieldDef& f : table.fields()) {
            const QVariant v = table.valueAt(row, f.name);
            hash.addData((v.isNull() ? QStringLiteral("\x01") : v.toString()).toUtf8());
            hash.addData(QByteArrayView("\x1f"));
        }
    return hash.result();
}

// The bytes of the first photograph a seeded register points at.
QByteArray pictureBytes(db::Database& database)
{
    // Only members with a photograph are read, ordered by register number, so the first row is the
    // lowest Registro that has one. The result is empty when no member has a photograph or when
    // the file cannot be read.
    db::Table members(database, QStringLiteral("TbCad"));
    members.setFilter(db::Filter::notNull(QStringLiteral("Foto")));
    members.setOrder({QStringLiteral("Registro")});
    members.open();
    if (members.isEmpty())
        return {};
    // The path stored in Foto is read from disk, so callers compare the written files and not just
    // the stored paths.
    QFile file(members.asString(QStringLiteral("Foto")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the database for the alias and seeds it. Tests pass aliases of their own, because seeding
// a database that already has members throws, as refusesARegisterThatHasMembers shows.
std::unique_ptr<db::Database> seeded(const QString& alias, const seed::SeedOptions& options)
{
    auto database = datastore::openDatabase(alias);
    seed::seedDatabase(*database, options);
    return database;
}

} // namespace

// Qt runs the private slots in declaration order after initTestCase. Four tests
// (sameSeedGivesSameRows, countsMatchOptions, photographsGoBesideDadosByDefault and
// unwritablePhotoFolderWritesNothing) seed databases of their own. The rest use m_db, and
// refusesARegisterThatHasMembers, which tries to reseed it, expects to change nothing.
class TestSeed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void sameSeedGivesSameRows();
    void countsMatchOptions_data();
    void countsMatchOptions();
    void everyKindIsPresent_data();
    void everyKindIsPresent();
    void archiveRowsGiveReasonAndDate();
    void membersBelongToExistingCongregations();
    void birthdayRowsFollowTheirMembers();
    void participationsPointAtSmallRegisterNumbers();
    void leadersAreActiveMembersOfTheirCongregation();
    void storedValuesFitTheirFields();
    void refusesARegisterThatHasMembers();
    void credentialDataPointsAtItsTables();
    void familiesAreHouseholdsOfOneCongregation();
    void visitorsAndGroupsHangTogether();
    void tasksAreDoneExactlyWhenCompleted();
    void propertyBelongsToCongregationsAndMinistries();
    void meetingsHaveTheirAttendanceLists();
    void parishRecordsCoverEveryCongregation();
    void photographsAreReadablePicturesInTheirFolder();
    void photographsGoBesideDadosByDefault();
    void unwritablePhotoFolderWritesNothing();

private:
    TempHome m_home;
    std::unique_ptr<db::Database> m_db; // 300 members, shared by the read-only checks
    // These are the options the shared database was seeded with. Later checks read its photo
    // folder and congregation count from here, and the reseed test passes the same options again.
    seed::SeedOptions m_options;
};

void TestSeed::initTestCase()
{
    // 300 members over 8 congregations with seed 1. Later bounds are worked from these numbers: 10
    // to 60 photographs, and fewer than 75 members without a birth date.
    m_options.members = 300;
    m_options.congregations = 8;
    m_options.seed = 1;
    // The shared database gets a folder of its own, so photographsAreReadablePicturesInTheirFolder
    // can count every file in it against the members that have a photograph.
    m_options.photoFolder = m_home.file(QStringLiteral("FotosShared"));
    m_db = seeded(QStringLiteral("Shared"), m_options);
}

void TestSeed::sameSeedGivesSameRows()
{
    // SameA and SameB are seeded with identical options, photo folder included. Other differs only
    // in the third value, 8 instead of 7.
    const seed::SeedOptions options{200, 4, 7, m_home.file(QStringLiteral("FotosSame"))};
    const auto first = seeded(QStringLiteral("SameA"), options);
    // Read before SameB is seeded, because SameB writes its pictures into the same folder and
    // would replace these bytes.
    const QByteArray firstPhoto = pictureBytes(*first);
    const auto second = seeded(QStringLiteral("SameB"), options);
    const auto other =
        seeded(QStringLiteral("Other"), seed::SeedOptions{200, 4, 8, m_home.file(QStringLiteral("FotosOther"))});
    // Every listed table must hash alike in the two databases seeded with equal options.
    for (const QString& table :
         {QStringLiteral("TbCad"), QStringLiteral("TbIgr2"), QStringLiteral("TbEclesi"), QStringLiteral("TbAniv"),
          QStringLiteral("TbFam"), QStringLiteral("TbGrFam"), QStringLiteral("TbCredencial"),
          QStringLiteral("TbVisita"), QStringLiteral("TbVisPed"), QStringLiteral("TbGrup2")})
        QCOMPARE(digest(*first, table), digest(*second, table));
    QVERIFY(!firstPhoto.isEmpty());
    QCOMPARE(pictureBytes(*second), firstPhoto); // the second seed wrote the same picture over the first one's
    // Changing only the third value must change the generated members and families.
    QVERIFY(digest(*first, QStringLiteral("TbCad")) != digest(*other, QStringLiteral("TbCad")));
    QVERIFY(digest(*first, QStringLiteral("TbFam")) != digest(*other, QStringLiteral("TbFam")));
}

void TestSeed::countsMatchOptions_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("congregations");
    QTest::newRow("one congregation") << 40 << 1;
    QTest::newRow("several") << 150 << 5;
    // Forty congregations must still get forty distinct names, as the Igreja check below requires.
    QTest::newRow("more congregations than neighbourhood names") << 60 << 40;
    // With no members, TbCad and TbAniv stay empty while the two congregations are still written.
    QTest::newRow("no members") << 0 << 2;
}

void TestSeed::countsMatchOptions()
{
    QFETCH(int, members);
    QFETCH(int, congregations);
    // The alias carries both numbers, e.g. Counts_150_5, so each data row seeds its own database.
    // All rows share one photo folder.
    const auto database =
        seeded(QStringLiteral("Counts_%1_%2").arg(members).arg(congregations),
               seed::SeedOptions{members, congregations, 3, m_home.file(QStringLiteral("FotosCounts"))});
    QCOMPARE(database->count(QStringLiteral("TbCad")), qint64(members));
    // There is one birthday row per member.
    QCOMPARE(database->count(QStringLiteral("TbAniv")), qint64(members));
    QCOMPARE(database->count(QStringLiteral("TbIgr2")), qint64(congregations));
    db::Table churches(*database, QStringLiteral("TbIgr2"));
    churches.open();
    // Congregation names must be distinct: the set of Igreja values must be as large as the number
    // of congregations.
    QSet<QString> names;
    for (int row = 0; row < churches.recordCount(); ++row)
        names.insert(churches.valueAt(row, QStringLiteral("Igreja")).toString());
    QCOMPARE(names.size(), congregations);
}

void TestSeed::everyKindIsPresent_data()
{
    QTest::addColumn<int>("kind");
    // Membro kinds 1 to 4. Each kind needs at least one member in the shared database.
    for (int kind = 1; kind <= 4; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TestSeed::everyKindIsPresent()
{
    QFETCH(int, kind);
    QVERIFY(m_db->count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Membro"), kind)) > 0);
}

void TestSeed::archiveRowsGiveReasonAndDate()
{
    // The archive lists and prints removed members by reason, with the date of removal.
    const db::Filter removed = db::Filter::eq(QStringLiteral("Membro"), 2);
    // The null checks below would pass on an empty set, so at least one removed member (Membro 2)
    // is required first.
    QVERIFY(m_db->count(QStringLiteral("TbCad"), removed) > 0);
    QCOMPARE(m_db->count(QStringLiteral("TbCad"), removed && db::Filter::isNull(QStringLiteral("CdRem"))), qint64(0));
    QCOMPARE(m_db->count(QStringLiteral("TbCad"), removed && db::Filter::isNull(QStringLiteral("DataExclusao"))),
             qint64(0));
}

void TestSeed::membersBelongToExistingCongregations()
{
    db::Table churches(*m_db, QStringLiteral("TbIgr2"));
    churches.open();
    // Congregation codes are collected first, so each member's CodIgr can be checked against them.
    QSet<int> reg2;
    for (int row = 0; row < churches.recordCount(); ++row)
        reg2.insert(churches.valueAt(row, QStringLiteral("Reg2")).toInt());
    db::Table members(*m_db, QStringLiteral("TbCad"));
    members.open();
    QSet<int> used;
    for (int row = 0; row < members.recordCount(); ++row) {
        const int code = members.valueAt(row, QStringLiteral("CodIgr")).toInt();
        // The failure message names the code that points at no congregation.
        QVERIFY2(reg2.contains(code), qPrintable(QStringLiteral("congregação %1").arg(code)));
        used.insert(code);
    }
    QCOMPARE(used, reg2); // 300 members reach all 8 congregations
}

void TestSeed::birthdayRowsFollowTheirMembers()
{
    db::Table members(*m_db, QStringLiteral("TbCad"));
    members.open();
    int withoutBirth = 0;
    for (int row = 0; row < members.recordCount(); ++row) {
        const QVariant registro = members.valueAt(row, QStringLiteral("Registro"));
        const QDate birth = members.valueAt(row, QStringLiteral("DataNascimento")).toDate();
        const QString key = members.valueAt(row, QStringLiteral("DiaAniv")).toString();
        // DiaAniv must equal birthdayKey of the birth date. This holds for a null date too, so
        // members without a birth date are checked as well.
        QCOMPARE(key, datastore::birthdayKey(birth));
        withoutBirth += birth.isNull() ? 1 : 0;
        // The member's TbAniv row, found by Registro, repeats the key, the Membro kind as text,
        // and the congregation code.
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("DatAniv"))
                     .toString(),
                 key);
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("Memb")),
                 QVariant(members.valueAt(row, QStringLiteral("Membro")).toString()));
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("CdIgr2")),
                 members.valueAt(row, QStringLiteral("CodIgr")));
    }
    // Some members lack a birth date, but fewer than a quarter of them: with 300 members, between
    // 1 and 74.
    QVERIFY(withoutBirth > 0);
    QVERIFY(withoutBirth < members.recordCount() / 4);
}

void TestSeed::participationsPointAtSmallRegisterNumbers()
{
    db::Table rows(*m_db, QStringLiteral("TbEclesi"));
    rows.open();
    QVERIFY(rows.recordCount() > 0);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QVariant member = rows.valueAt(row, QStringLiteral("CdMembro"));
        // CdMembro must fit a 16-bit small integer, so participations only use register numbers up
        // to 32767.
        QVERIFY(member.toInt() <= 32767);
        // The participation's congregation is the member's own.
        QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), member, QStringLiteral("CodIgr")),
                 rows.valueAt(row, QStringLiteral("CdIgreja")));
        const QVariant ministry = rows.valueAt(row, QStringLiteral("CdMinist"));
        // The post in CdCargo is looked up in TbMinis2, and its CdMinis1 must be the
        // participation's ministry.
        QCOMPARE(m_db->lookup(QStringLiteral("TbMinis2"), QStringLiteral("Cod"),
                              rows.valueAt(row, QStringLiteral("CdCargo")), QStringLiteral("CdMinis1")),
                 ministry);
        const bool ended = !rows.valueAt(row, QStringLiteral("DataSaida")).isNull();
        // A participation is active exactly when it has no leaving date.
        QCOMPARE(rows.valueAt(row, QStringLiteral("Ativo")).toBool(), !ended);
    }
}

void TestSeed::leadersAreActiveMembersOfTheirCongregation()
{
    db::Table churches(*m_db, QStringLiteral("TbIgr2"));
    churches.open();
    for (int row = 0; row < churches.recordCount(); ++row) {
        const QVariant reg2 = churches.valueAt(row, QStringLiteral("Reg2"));
        for (const QString& field :
             {QStringLiteral("CdPastor"), QStringLiteral("CdSecretario"), QStringLiteral("CdTesoureiro")}) {
            // Pastor, secretary and treasurer must each be set, belong to this congregation, and
            // have Membro 1.
            const QVariant leader = churches.valueAt(row, field);
            QVERIFY2(!leader.isNull(), qPrintable(field));
            QCOMPARE(
                m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), leader, QStringLiteral("CodIgr")),
                reg2);
            QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), leader, QStringLiteral("Membro"))
                         .toInt(),
                     1);
        }
        // The pastor's Sx must also be M.
        QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"),
                              churches.valueAt(row, QStringLiteral("CdPastor")), QStringLiteral("Sx")),
                 QVariant(QStringLiteral("M")));
    }
}

// Rows are written past the data sets' checks, so nothing else would notice a text too long for its field.
void TestSeed::storedValuesFitTheirFields()
{
    m_db->registerPassword(datastore::SystemSettings::tablePassword());
    // Every table in the schema is walked. Each row is checked field by field from the table's
    // definition, and null values are skipped.
    for (const db::TableDef& def : m_db->schema().tables) {
        db::Table table(*m_db, def.name);
        table.open();
        for (int row = 0; row < table.recordCount(); ++row)
            for (const db::FieldDef& f : def.fields) {
                const QVariant v = table.valueAt(row, f.name);
                if (v.isNull())
                    continue;
                // The failure message shows table, field and value, naming the exact value that
                // broke its field's limit.
                const QString where = QStringLiteral("%1.%2 = %3").arg(def.name, f.name, v.toString());
                if (f.type == db::FieldType::Text)
                    QVERIFY2(v.toString().size() <= f.length, qPrintable(where));
                if (f.type == db::FieldType::SmallInt)
                    QVERIFY2(v.toInt() >= -32768 && v.toInt() <= 32767, qPrintable(where));
                if (f.type == db::FieldType::Text && f.name == QLatin1String("Email"))
                    QCOMPARE(v.toString(), v.toString().toLower());
            }
    }
}

void TestSeed::refusesARegisterThatHasMembers()
{
    // The digest and the count are taken before the second seed, so the refusal can be shown to
    // leave members and congregations untouched.
    const QByteArray before = digest(*m_db, QStringLiteral("TbCad"));
    const qint64 congregations = m_db->count(QStringLiteral("TbIgr2"));
    // m_db already holds 300 members, so seeding it again must throw DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, seed::seedDatabase(*m_db, m_options));
    QCOMPARE(m_db->count(QStringLiteral("TbIgr2")), congregations);
    QCOMPARE(digest(*m_db, QStringLiteral("TbCad")), before);
    // The refusal must not leave a transaction open on the shared database.
    QVERIFY(!m_db->inTransaction());
}

void TestSeed::credentialDataPointsAtItsTables()
{
    db::Table members(*m_db, QStringLiteral("TbCad"));
    // Only members with a credential code are read.
    members.setFilter(db::Filter::notNull(QStringLiteral("CdCredencial")));
    members.open();
    QVERIFY(members.recordCount() > 0);
    int marked = 0;
    for (int row = 0; row < members.recordCount(); ++row) {
        // Each credential code names a TbCredencial row that has a name, and each CdMin names a
        // TbMinis1 ministry.
        QVERIFY(!m_db->lookup(QStringLiteral("TbCredencial"), QStringLiteral("Cod"),
                              members.valueAt(row, QStringLiteral("CdCredencial")), QStringLiteral("Nome"))
                     .isNull());
        QVERIFY(!m_db->lookup(QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                              members.valueAt(row, QStringLiteral("CdMin")), QStringLiteral("Ministerio"))
                     .isNull());
        marked += members.valueAt(row, QStringLiteral("PrintCredencial")).toBool() ? 1 : 0;
    }
    // The print flag is set on some credential holders but not on all of them.
    QVERIFY(marked > 0);
    QVERIFY(marked < members.recordCount());
    // At least one participation must be inactive.
    QVERIFY(m_db->count(QStringLiteral("TbEclesi"), db::Filter::eq(QStringLiteral("Ativo"), false)) > 0);
}

void TestSeed::meetingsHaveTheirAttendanceLists()
{
    db::Table meetingRows(*m_db, QStringLiteral("TbReuniao"));
    // Rows are ordered by Cod, so the row index gives the meeting order that the Fecha check
    // relies on.
    meetingRows.setOrder(QStringList{QStringLiteral("Cod")});
    meetingRows.open();
    // There are exactly three meetings, and the loop reads rows 0 to 2 by index.
    QCOMPARE(meetingRows.recordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const int meeting = meetingRows.valueAt(row, QStringLiteral("Cod")).toInt();
        QVERIFY(meetingRows.valueAt(row, QStringLiteral("Lista")).toBool());
        QCOMPARE(meetingRows.valueAt(row, QStringLiteral("Fecha")).toBool(), row < 2); // the latest stays open
        db::Table people(*m_db, QStringLiteral("TbReuPres"));
        people.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
        people.open();
        QVERIFY(people.recordCount() > 0);
        QVariantList ministries;
        db::Table taking(*m_db, QStringLiteral("TbReuMin"));
        taking.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
        taking.open();
        for (int m = 0; m < taking.recordCount(); ++m)
            ministries << taking.valueAt(m, QStringLiteral("CdMinis"));
        // Each meeting takes exactly two ministries, and every attendee's CdMin must be one of
        // them.
        QCOMPARE(ministries.size(), 2);
        QSet<int> codes;
        for (int p = 0; p < people.recordCount(); ++p) {
            const QVariant member = people.valueAt(p, QStringLiteral("CdMem"));
            QVERIFY(ministries.contains(people.valueAt(p, QStringLiteral("CdMin"))));
            // Every attendee must be an active member.
            QVERIFY(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), member, QStringLiteral("Ativo"))
                        .toBool());
            codes.insert(people.valueAt(p, QStringLiteral("CdControle")).toInt());
        }
        // Both 1 and 3 must occur among the attendees' CdControle values.
        QVERIFY(codes.contains(1) && codes.contains(3));
    }
}

void TestSeed::familiesAreHouseholdsOfOneCongregation()
{
    db::Table families(*m_db, QStringLiteral("TbFam"));
    families.open();
    // There must be more than five families.
    QVERIFY(families.recordCount() > 5);
    QSet<qint64> leaders;
    QHash<qint64, int> congregationOf;
    // Reads one field of the TbCad member with the given Registro.
    const auto member = [&](const QVariant& registro, const char* field) {
        return m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), registro, QLatin1String(field));
    };
    for (int row = 0; row < families.recordCount(); ++row) {
        const QVariant leader = families.valueAt(row, QStringLiteral("Lider"));
        const int church = families.valueAt(row, QStringLiteral("CdIgr2")).toInt();
        // A Lider may appear on one family only.
        QVERIFY2(!leaders.contains(leader.toLongLong()), "a member leads one family at most");
        leaders.insert(leader.toLongLong());
        congregationOf.insert(families.valueAt(row, QStringLiteral("CodFam")).toLongLong(), church);
        // The leader belongs to the family's congregation and has Membro 1. The family takes the
        // leader's name, neighbourhood, and the first 40 characters of the address.
        QCOMPARE(member(leader, "CodIgr").toInt(), church);
        QCOMPARE(member(leader, "Membro").toInt(), 1);
        QCOMPARE(families.valueAt(row, QStringLiteral("LidNom")).toString(), member(leader, "Nome").toString());
        QCOMPARE(families.valueAt(row, QStringLiteral("End")).toString(),
                 member(leader, "Endereco").toString().left(40));
        QCOMPARE(families.valueAt(row, QStringLiteral("CdBai")).toInt(), member(leader, "CdBai").toInt());
    }
    // Every household link must point at a known family and agree with that family's congregation.
    db::Table links(*m_db, QStringLiteral("TbGrFam"));
    links.open();
    QSet<qint64> withMembers;
    for (int row = 0; row < links.recordCount(); ++row) {
        const QVariant registro = links.valueAt(row, QStringLiteral("RegMem"));
        const qint64 family = links.valueAt(row, QStringLiteral("CodFam")).toLongLong();
        QVERIFY2(congregationOf.contains(family), "the family exists");
        // Family leaders are never also linked as members.
        QVERIFY2(!leaders.contains(registro.toLongLong()), "a leader is not a member of a family");
        QCOMPARE(links.valueAt(row, QStringLiteral("CdIgr2")).toInt(), congregationOf.value(family));
        QCOMPARE(member(registro, "CodIgr").toInt(), congregationOf.value(family));
        // No removed member (Membro 2) is linked to a family.
        QVERIFY(member(registro, "Membro").toInt() != 2);
        withMembers.insert(family);
    }
    QCOMPARE(withMembers.size(), families.recordCount()); // no family without a household
}

void TestSeed::propertyBelongsToCongregationsAndMinistries()
{
    db::Table items(*m_db, QStringLiteral("TbPatrim"));
    items.open();
    // There must be at least four property items.
    QVERIFY(items.recordCount() >= 4);
    QSet<int> churches;
    for (int row = 0; row < items.recordCount(); ++row) {
        const QVariant church = items.valueAt(row, QStringLiteral("CodIgr2"));
        QVERIFY(
            !m_db->lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), church, QStringLiteral("Igreja")).isNull());
        QVERIFY(!m_db->lookup(QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                              items.valueAt(row, QStringLiteral("CdMinist")), QStringLiteral("Ministerio"))
                     .isNull());
        // The quantity must be at least 1.
        QVERIFY(items.valueAt(row, QStringLiteral("Quantidade")).toDouble() >= 1);
        // An item that left says why.
        QCOMPARE(items.valueAt(row, QStringLiteral("DataSaida")).isNull(),
                 items.valueAt(row, QStringLiteral("Motivo")).isNull());
        churches.insert(church.toInt());
    }
    // Every congregation owns at least one item, because the set of CodIgr2 values must be as
    // large as TbIgr2.
    QCOMPARE(churches.size(), m_db->count(QStringLiteral("TbIgr2")));
}

void TestSeed::visitorsAndGroupsHangTogether()
{
    // Looks up one field, in any table, of the row whose key column equals the code.
    const auto value = [&](const char* table, const char* key, const QVariant& code, const char* field) {
        return m_db->lookup(QLatin1String(table), QLatin1String(key), code, QLatin1String(field));
    };
    QVERIFY(m_db->count(QStringLiteral("TbVisita")) > 5);
    QVERIFY(m_db->count(QStringLiteral("TbVisitb")) > 0);
    db::Table plans(*m_db, QStringLiteral("TbVisPed"));
    plans.open();
    QVERIFY(plans.recordCount() > 0);
    for (int row = 0; row < plans.recordCount(); ++row) {
        const QVariant visitor = plans.valueAt(row, QStringLiteral("CdVisita"));
        // A visit plan's congregation is its visitor's, and its activity must exist in TbVisAtv.
        QCOMPARE(plans.valueAt(row, QStringLiteral("CdIgr2")).toInt(),
                 value("TbVisita", "CodVis", visitor, "CdIgr2").toInt());
        QVERIFY(!value("TbVisAtv", "CodAtiv", plans.valueAt(row, QStringLiteral("CdAtividade")), "Atividade").isNull());
    }
    // At least one plan must have AtivOk set.
    QCOMPARE(m_db->count(QStringLiteral("TbVisPed"), db::Filter::eq(QStringLiteral("AtivOk"), true)) > 0, true);
    db::Table groups(*m_db, QStringLiteral("TbGrup1"));
    groups.open();
    QVERIFY(groups.recordCount() > 0);
    QHash<qint64, int> congregationOf;
    for (int row = 0; row < groups.recordCount(); ++row) {
        const int church = groups.valueAt(row, QStringLiteral("CdIgr2")).toInt();
        // Maps each group code to its congregation for the participant checks below. The group
        // leader must belong to that congregation.
        congregationOf.insert(groups.valueAt(row, QStringLiteral("RegGrup")).toLongLong(), church);
        QCOMPARE(value("TbCad", "Registro", groups.valueAt(row, QStringLiteral("Lider")), "CodIgr").toInt(), church);
    }
    db::Table participants(*m_db, QStringLiteral("TbGrup2"));
    participants.open();
    // There must be more participants than groups.
    QVERIFY(participants.recordCount() > groups.recordCount());
    for (int row = 0; row < participants.recordCount(); ++row) {
        const QVariant member = participants.valueAt(row, QStringLiteral("CodMem"));
        const qint64 group = participants.valueAt(row, QStringLiteral("CodGrup1")).toLongLong();
        QVERIFY(congregationOf.contains(group));
        QCOMPARE(value("TbCad", "Registro", member, "CodIgr").toInt(), congregationOf.value(group));
        // NomeAbr holds the first 12 characters of the participant's name.
        QCOMPARE(participants.valueAt(row, QStringLiteral("NomeAbr")).toString(),
                 value("TbCad", "Registro", member, "Nome").toString().left(12));
    }
}

void TestSeed::parishRecordsCoverEveryCongregation()
{
    QCOMPARE(m_db->count(QStringLiteral("TbDatCom")), 10);
    db::Table churches(*m_db, QStringLiteral("TbIgr2"));
    churches.open();
    // There is one TbIgr2 row per congregation asked for, 8 here.
    QCOMPARE(churches.recordCount(), m_options.congregations);
    for (int row = 0; row < churches.recordCount(); ++row) {
        // Each congregation needs at least one row of its own in TbAgFon, TbEvento and TbAtas. The
        // failure message names the table.
        const db::Filter mine = db::Filter::eq(QStringLiteral("CdIgr2"), churches.valueAt(row, QStringLiteral("Reg2")));
        for (const char* table : {"TbAgFon", "TbEvento", "TbAtas"})
            QVERIFY2(m_db->count(QLatin1String(table), mine) > 0, table);
    }
    // Minutes written in the formatted-text editor beside older plain ones.
    const db::Filter markup = db::Filter::startsWith(QStringLiteral("Ata"), QStringLiteral("<!DOCTYPE"));
    QVERIFY(m_db->count(QStringLiteral("TbAtas"), markup) > 0);
    // !markup negates the filter, so this count takes the minutes that do not start with the
    // markup header.
    QVERIFY(m_db->count(QStringLiteral("TbAtas"), !markup) > 0);
}

void TestSeed::photographsAreReadablePicturesInTheirFolder()
{
    db::Table members(*m_db, QStringLiteral("TbCad"));
    members.setFilter(db::Filter::notNull(QStringLiteral("Foto")));
    members.open();
    const int withPhoto = members.recordCount();
    // Between a thirtieth and a fifth of the 300 members have a photograph, that is 10 to 60.
    QVERIFY2(withPhoto >= 300 / 30 && withPhoto <= 300 / 5, qPrintable(QString::number(withPhoto)));
    const QDir folder(m_options.photoFolder);
    for (int row = 0; row < withPhoto; ++row) {
        const QString path = members.valueAt(row, QStringLiteral("Foto")).toString();
        // Every path lies directly in the shared photo folder.
        QCOMPARE(QFileInfo(path).absoluteDir(), folder);
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        // Each file must load as a 48 by 60 picture.
        QCOMPARE(picture.size(), QSize(48, 60));
    }
    // The folder holds exactly as many files as there are members with a photograph.
    QCOMPARE(folder.entryList(QDir::Files).size(), withPhoto);
}

void TestSeed::photographsGoBesideDadosByDefault()
{
    // The photo folder option is left empty, so the seed picks its default folder.
    const auto database = seeded(QStringLiteral("Kel280"), seed::SeedOptions{80, 2, 5, {}});
    // The default is the Fotos folder beside the data directory. cleanPath removes the ".." so the
    // string compares equal to absolutePath.
    const QString folder = QDir::cleanPath(os::Paths::dataDir() + QStringLiteral("/../Fotos"));
    QVERIFY(QDir(folder).exists());
    db::Table members(*database, QStringLiteral("TbCad"));
    members.setFilter(db::Filter::notNull(QStringLiteral("Foto")));
    members.open();
    QVERIFY(members.recordCount() > 0);
    // The first member with a photograph must have it in that folder.
    QCOMPARE(QFileInfo(members.asString(QStringLiteral("Foto"))).absolutePath(), folder);
}

void TestSeed::unwritablePhotoFolderWritesNothing()
{
    // A file where the folder should be: the folder cannot be made.
    const QString blocker = m_home.file(QStringLiteral("NotAFolder"));
    // Writing an empty file at this path makes blocker + "/Fotos" impossible to create.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto database = datastore::openDatabase(QStringLiteral("Blocked"));
    // Counts are taken before seeding, because the opened database may already hold congregations
    // and cities. A failed seed must leave these counts as they were.
    const qint64 congregations = database->count(QStringLiteral("TbIgr2"));
    const qint64 cities = database->count(QStringLiteral("TbCidade"));
    // Seeding must fail with DbError over the photo folder and write no members or families.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             seed::seedDatabase(*database, seed::SeedOptions{100, 2, 1, blocker + "/Fotos"}));
    QCOMPARE(database->count(QStringLiteral("TbCad")), qint64(0));
    QCOMPARE(database->count(QStringLiteral("TbFam")), qint64(0));
    QCOMPARE(database->count(QStringLiteral("TbIgr2")), congregations);
    QCOMPARE(database->count(QStringLiteral("TbCidade")), cities);
    QVERIFY(!database->inTransaction());
}

void TestSeed::tasksAreDoneExactlyWhenCompleted()
{
    db::Table tasks(*m_db, QStringLiteral("TbTarefa"));
    tasks.open();
    QVERIFY(tasks.recordCount() > 10);
    // Realizado is set exactly when DataOk holds a date.
    for (int row = 0; row < tasks.recordCount(); ++row)
        QCOMPARE(tasks.valueAt(row, QStringLiteral("Realizado")).toBool(),
                 !tasks.valueAt(row, QStringLiteral("DataOk")).isNull());
    // Some tasks must still be pending up to today by the application's clock, and some must be
    // done.
    QVERIFY(m_db->count(QStringLiteral("TbTarefa"), datastore::pendingTasksUntil(os::clock().today())) > 0);
    QVERIFY(m_db->count(QStringLiteral("TbTarefa"), db::Filter::eq(QStringLiteral("Realizado"), true)) > 0);
}

QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"
