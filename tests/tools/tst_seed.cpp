#include "SeedData.h"
#include "TempHome.h"

#include "datastore/Conventions.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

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

std::unique_ptr<db::Database> seeded(const QString& alias, const seed::SeedOptions& options)
{
    auto database = datastore::openDatabase(alias);
    seed::seedDatabase(*database, options);
    return database;
}

} // namespace

class TestSeed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void sameSeedGivesSameRows();
    void countsMatchOptions_data();
    void countsMatchOptions();
    void everyKindIsPresent_data();
    void everyKindIsPresent();
    void membersBelongToExistingCongregations();
    void birthdayRowsFollowTheirMembers();
    void participationsPointAtSmallRegisterNumbers();
    void leadersAreActiveMembersOfTheirCongregation();
    void storedValuesFitTheirFields();
    void refusesARegisterThatHasMembers();

private:
    TempHome m_home;
    std::unique_ptr<db::Database> m_db; // 300 members, shared by the read-only checks
    seed::SeedOptions m_options;
};

void TestSeed::initTestCase()
{
    m_options.members = 300;
    m_options.congregations = 8;
    m_options.seed = 1;
    m_db = seeded(QStringLiteral("Shared"), m_options);
}

void TestSeed::sameSeedGivesSameRows()
{
    const seed::SeedOptions options{200, 4, 7};
    const auto first = seeded(QStringLiteral("SameA"), options);
    const auto second = seeded(QStringLiteral("SameB"), options);
    const auto other = seeded(QStringLiteral("Other"), seed::SeedOptions{200, 4, 8});
    for (const QString& table : {QStringLiteral("TbCad"), QStringLiteral("TbIgr2"), QStringLiteral("TbEclesi")})
        QCOMPARE(digest(*first, table), digest(*second, table));
    QVERIFY(digest(*first, QStringLiteral("TbCad")) != digest(*other, QStringLiteral("TbCad")));
}

void TestSeed::countsMatchOptions_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("congregations");
    QTest::newRow("one congregation") << 40 << 1;
    QTest::newRow("several") << 150 << 5;
    QTest::newRow("more congregations than neighbourhood names") << 60 << 40;
    QTest::newRow("no members") << 0 << 2;
}

void TestSeed::countsMatchOptions()
{
    QFETCH(int, members);
    QFETCH(int, congregations);
    const auto database = seeded(QStringLiteral("Counts_%1_%2").arg(members).arg(congregations),
                                 seed::SeedOptions{members, congregations, 3});
    QCOMPARE(database->count(QStringLiteral("TbCad")), qint64(members));
    QCOMPARE(database->count(QStringLiteral("TbAniv")), qint64(members));
    QCOMPARE(database->count(QStringLiteral("TbIgr2")), qint64(congregations));
    db::Table churches(*database, QStringLiteral("TbIgr2"));
    churches.open();
    QSet<QString> names;
    for (int row = 0; row < churches.recordCount(); ++row)
        names.insert(churches.valueAt(row, QStringLiteral("Igreja")).toString());
    QCOMPARE(names.size(), congregations);
}

void TestSeed::everyKindIsPresent_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 1; kind <= 4; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TestSeed::everyKindIsPresent()
{
    QFETCH(int, kind);
    QVERIFY(m_db->count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Membro"), kind)) > 0);
}

void TestSeed::membersBelongToExistingCongregations()
{
    db::Table churches(*m_db, QStringLiteral("TbIgr2"));
    churches.open();
    QSet<int> reg2;
    for (int row = 0; row < churches.recordCount(); ++row)
        reg2.insert(churches.valueAt(row, QStringLiteral("Reg2")).toInt());
    db::Table members(*m_db, QStringLiteral("TbCad"));
    members.open();
    QSet<int> used;
    for (int row = 0; row < members.recordCount(); ++row) {
        const int code = members.valueAt(row, QStringLiteral("CodIgr")).toInt();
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
        QCOMPARE(key, datastore::birthdayKey(birth));
        withoutBirth += birth.isNull() ? 1 : 0;
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("DatAniv"))
                     .toString(),
                 key);
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("Memb")),
                 QVariant(members.valueAt(row, QStringLiteral("Membro")).toString()));
        QCOMPARE(m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), registro, QStringLiteral("CdIgr2")),
                 members.valueAt(row, QStringLiteral("CodIgr")));
    }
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
        QVERIFY(member.toInt() <= 32767);
        QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), member, QStringLiteral("CodIgr")),
                 rows.valueAt(row, QStringLiteral("CdIgreja")));
        const QVariant ministry = rows.valueAt(row, QStringLiteral("CdMinist"));
        QCOMPARE(m_db->lookup(QStringLiteral("TbMinis2"), QStringLiteral("Cod"),
                              rows.valueAt(row, QStringLiteral("CdCargo")), QStringLiteral("CdMinis1")),
                 ministry);
        const bool ended = !rows.valueAt(row, QStringLiteral("DataSaida")).isNull();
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
            const QVariant leader = churches.valueAt(row, field);
            QVERIFY2(!leader.isNull(), qPrintable(field));
            QCOMPARE(
                m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), leader, QStringLiteral("CodIgr")),
                reg2);
            QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), leader, QStringLiteral("Membro"))
                         .toInt(),
                     1);
        }
        QCOMPARE(m_db->lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"),
                              churches.valueAt(row, QStringLiteral("CdPastor")), QStringLiteral("Sx")),
                 QVariant(QStringLiteral("M")));
    }
}

// Rows are written past the data sets' checks, so nothing else would notice a text too long for its field.
void TestSeed::storedValuesFitTheirFields()
{
    m_db->registerPassword(datastore::SystemSettings::tablePassword());
    for (const db::TableDef& def : m_db->schema().tables) {
        db::Table table(*m_db, def.name);
        table.open();
        for (int row = 0; row < table.recordCount(); ++row)
            for (const db::FieldDef& f : def.fields) {
                const QVariant v = table.valueAt(row, f.name);
                if (v.isNull())
                    continue;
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
    const QByteArray before = digest(*m_db, QStringLiteral("TbCad"));
    const qint64 congregations = m_db->count(QStringLiteral("TbIgr2"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, seed::seedDatabase(*m_db, m_options));
    QCOMPARE(m_db->count(QStringLiteral("TbIgr2")), congregations);
    QCOMPARE(digest(*m_db, QStringLiteral("TbCad")), before);
    QVERIFY(!m_db->inTransaction());
}

QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"
