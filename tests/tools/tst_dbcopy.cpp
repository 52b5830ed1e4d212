#include "CopyCommand.h"
#include "DatabaseAddress.h"
#include "InstallationTemplate.h"
#include "SeedData.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "datastore/Schema.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DatabaseTransfer.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/db/Table.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString Members = QStringLiteral("TbCad");

std::unique_ptr<db::Database> openAt(const db::Location& where, db::OpenMode mode = db::OpenMode::CreateIfMissing)
{
    auto database = std::make_unique<db::Database>(where, datastore::schema());
    database->setExpectedPassword(datastore::SystemSettings::tablePassword());
    database->registerPassword(datastore::SystemSettings::tablePassword());
    database->open({}, {}, mode);
    return database;
}

db::Location fileAt(const QString& path)
{
    db::Location where;
    where.alias = QStringLiteral("Kel280");
    where.path = path;
    return where;
}

QList<db::TableTally> tallies(db::Database& database)
{
    QList<db::TableTally> all;
    for (const db::TableDef& t : database.schema().tables)
        all.append(db::DatabaseTransfer::tally(database, t));
    return all;
}

qint64 rowsIn(db::Database& database)
{
    qint64 n = 0;
    for (const db::TableDef& t : database.schema().tables)
        n += database.count(t.name);
    return n;
}

// Names in the register's order, as the member grid lists them.
QStringList namesInOrder(db::Database& database)
{
    db::Table members(database, Members);
    members.setIndexName(QStringLiteral("Is_Nome"));
    members.open();
    QStringList names;
    for (int row = 0; row < members.recordCount(); ++row)
        names.append(members.valueAt(row, QStringLiteral("Nome")).toString());
    return names;
}

} // namespace

class TestDbCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundTripKeepsEveryRowAndKey();
    void targetWithRowsIsRefused();
    void refusedRowLeavesTargetEmpty();
    void commandReportsAndRemovesAFailedFile();
    void addresses_data();
    void addresses();

private:
    // A register with a bit of everything: seeded members and code tables, a picture, times, fractions, tricky names.
    void fillOriginal();

    std::optional<TempHome> m_home;
    std::unique_ptr<db::Database> m_original;
};

void TestDbCopy::init()
{
    m_home.emplace();
    m_original = openInstalledCopy();
    m_original->registerPassword(datastore::SystemSettings::tablePassword());
}

void TestDbCopy::cleanup()
{
    m_original.reset();
    m_home.reset();
}

void TestDbCopy::fillOriginal()
{
    seed::SeedOptions options;
    options.members = 150;
    options.congregations = 3;
    seed::seedDatabase(*m_original, options);
    for (const char* name : {"Álvaro d'Ávila", "alvaro", " Ana", "ÇA", "Zé Ninguém"})
        m_original->insert(Members, {{QStringLiteral("Nome"), QString::fromUtf8(name)}, {QStringLiteral("CodIgr"), 1}});
    QByteArray logo("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    m_original->update(QStringLiteral("TbIgr"), {}, {{QStringLiteral("Logotipo"), logo}});
    m_original->insert(QStringLiteral("TbAcesso"), {{QStringLiteral("Usuario"), QStringLiteral("ana")},
                                                    {QStringLiteral("Data"), QDate(2026, 2, 28)},
                                                    {QStringLiteral("HoraInicio"), QTime(23, 59, 58)},
                                                    {QStringLiteral("Login"), false}});
    m_original->update(QStringLiteral("TbConFig"), {}, {{QStringLiteral("EtiqLeft"), 12.345678901234567}});
    // The highest member number is handed out no more, not even by the copy.
    const qint64 last = m_original->insert(Members, {{QStringLiteral("Nome"), QStringLiteral("Apagado")}});
    m_original->remove(Members, db::Filter::eq(QStringLiteral("Registro"), last));
}

void TestDbCopy::roundTripKeepsEveryRowAndKey()
{
    fillOriginal();
    const qint64 retired = m_original->lastKeyHandedOut(Members);
    QVERIFY(retired > 150);
    const QList<db::TableTally> before = tallies(*m_original);

    // Out to a file and back to the engine the run is for: on the server run both directions cross engines.
    auto file = openAt(fileAt(m_home->file(QStringLiteral("copia/Kel280.sqlite"))));
    QStringList seen;
    const auto copied =
        db::DatabaseTransfer::copy(*m_original, *file, [&](const QString& t, qint64 done, qint64 total) {
            if (done == total)
                seen.append(QStringLiteral("%1:%2").arg(t).arg(total));
        });
    QCOMPARE(copied, before);
    auto back = openAt(testdb::freshLocation(QStringLiteral("Volta")));
    QCOMPARE(db::DatabaseTransfer::copy(*file, *back), before);
    QCOMPARE(tallies(*back), before);
    QCOMPARE(tallies(*file), before);
    QCOMPARE(seen.size(), datastore::schema().tables.size());
    QVERIFY(seen.contains(QStringLiteral("TbCad:%1").arg(m_original->count(Members))));

    QCOMPARE(namesInOrder(*back), namesInOrder(*m_original));
    QCOMPARE(namesInOrder(*file), namesInOrder(*m_original));
    for (db::Database* copy : {file.get(), back.get()}) {
        QCOMPARE(copy->lastKeyHandedOut(Members), retired);
        QCOMPARE(copy->insert(Members, {{QStringLiteral("Nome"), QStringLiteral("Novo")}}), retired + 1);
    }
}

void TestDbCopy::targetWithRowsIsRefused()
{
    auto target = openAt(testdb::freshLocation(QStringLiteral("Destino")));
    target->insert(Members, {{QStringLiteral("Nome"), QStringLiteral("Já estava")}});
    const QList<db::TableTally> before = tallies(*target);
    try {
        db::DatabaseTransfer::copy(*m_original, *target);
        QFAIL("copied over rows");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("O banco de destino não está vazio: a tabela TbCad tem 1 registro(s)."));
    }
    QCOMPARE(tallies(*target), before);
}

void TestDbCopy::refusedRowLeavesTargetEmpty()
{
    fillOriginal();
    // A file written by something else: a date no calendar has, in a member past the first tables.
    auto file = openAt(fileAt(m_home->file(QStringLiteral("origem.sqlite"))));
    db::DatabaseTransfer::copy(*m_original, *file);
    const qint64 broken =
        file->lookup(Members, QStringLiteral("Nome"), QStringLiteral("Zé Ninguém"), QStringLiteral("Registro"))
            .toLongLong();
    db::RawAccess::execute(*file, QStringLiteral("UPDATE TbCad SET DataNascimento = '2026-02-30' WHERE Registro = ?"),
                           {broken});

    auto target = openAt(testdb::freshLocation(QStringLiteral("Destino")));
    try {
        db::DatabaseTransfer::copy(*file, *target);
        QFAIL("copied an impossible date");
    } catch (const db::DbError& e) {
        QVERIFY2(QRegularExpression(QStringLiteral("^Tabela TbCad, registro [0-9]+: '2026-02-30' não é uma data "
                                                   "válida\\.$"))
                     .match(e.message())
                     .hasMatch(),
                 qPrintable(e.message()));
    }
    QVERIFY(!target->inTransaction());
    QCOMPARE(rowsIn(*target), 0);
    // Mended at the source, the same target takes the copy.
    db::RawAccess::execute(*file, QStringLiteral("UPDATE TbCad SET DataNascimento = NULL WHERE Registro = ?"),
                           {broken});
    QCOMPARE(db::DatabaseTransfer::copy(*file, *target), tallies(*file));
}

void TestDbCopy::commandReportsAndRemovesAFailedFile()
{
    const QString source = m_home->file(QStringLiteral("origem.sqlite"));
    {
        auto file = openAt(fileAt(source));
        db::DatabaseTransfer::copy(*m_original, *file);
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const QString target = m_home->file(QStringLiteral("novo.sqlite"));
    QCOMPARE(runCopy(source, target, outStream, errStream), 0);
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Cópia conferida: [0-9]+ tabelas, [0-9]+ registros"))),
             qPrintable(out));
    QVERIFY2(err.contains(QStringLiteral("TbIgr: 1 de 1 registro(s)\n")), qPrintable(err));
    QVERIFY(QFile::exists(target));

    out.clear();
    err.clear();
    QCOMPARE(runCopy(source, target, outStream, errStream), 1);
    QVERIFY2(err.startsWith(QStringLiteral("Erro: O banco de destino não está vazio")), qPrintable(err));
    QVERIFY(QFile::exists(target)); // not ours to remove

    {
        auto file = openAt(fileAt(source));
        db::RawAccess::execute(*file, QStringLiteral("UPDATE TbIgr SET LogIni = 'talvez'"));
    }
    err.clear();
    const QString failed = m_home->file(QStringLiteral("falhou.sqlite"));
    QCOMPARE(runCopy(source, failed, outStream, errStream), 1);
    QVERIFY2(err.contains(QStringLiteral("Erro: Tabela TbIgr, registro 1: 'talvez' não é um valor lógico válido para o "
                                         "campo LogIni.")),
             qPrintable(err));
    QVERIFY(!QFile::exists(failed));

    err.clear();
    QCOMPARE(runCopy(m_home->file(QStringLiteral("nada.sqlite")), failed, outStream, errStream), 1);
    QVERIFY2(err.startsWith(QStringLiteral("Erro: O arquivo ")), qPrintable(err));
    QVERIFY(!QFile::exists(failed));
    QVERIFY(!QFile::exists(m_home->file(QStringLiteral("nada.sqlite"))));
    err.clear();
    QCOMPARE(runCopy(source, source, outStream, errStream), 1);
    QCOMPARE(err, QStringLiteral("Erro: A origem e o destino são o mesmo banco de dados.\n"));
}

void TestDbCopy::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // driver|host|port|database|user|service, or the error
    QTest::newRow("file") << "dados/Kel280.sqlite"
                          << "sqlite|||||";
    QTest::newRow("server") << "postgresql://secretaria@servidor.local:5433/sacrium"
                            << "postgresql|servidor.local|5433|sacrium|secretaria|";
    QTest::newRow("socket folder") << "postgresql:///sacrium?host=/run/postgresql"
                                   << "postgresql|/run/postgresql|0|sacrium||";
    QTest::newRow("service") << "postgresql://?service=sacrium"
                             << "postgresql||0|||sacrium";
    QTest::newRow("short scheme") << "postgres://servidor/igreja"
                                  << "postgresql|servidor|0|igreja||";
    QTest::newRow("password in the address") << "postgresql://ana:segredo@servidor/sacrium"
                                             << "A senha não vai no endereço: o PostgreSQL a lê do arquivo ~/.pgpass.";
    QTest::newRow("password option") << "postgresql://servidor/sacrium?password=segredo"
                                     << "A senha não vai no endereço: o PostgreSQL a lê do arquivo ~/.pgpass.";
    QTest::newRow("unknown option") << "postgresql://servidor/sacrium?sslmode=disable"
                                    << "Opção desconhecida em postgresql://servidor/sacrium?sslmode=disable: sslmode";
    QTest::newRow("no database") << "postgresql://servidor"
                                 << "Falta o nome do banco de dados em postgresql://servidor.";
    QTest::newRow("bad port") << "postgresql:///sacrium?port=cinco"
                              << "Porta inválida em postgresql:///sacrium?port=cinco: cinco";
}

void TestDbCopy::addresses()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString got;
    try {
        const db::Location where = DatabaseAddress::parse(text);
        got = QStringList{where.driver,
                          where.isServer() ? where.host : QString(),
                          where.isServer() ? QString::number(where.port) : QString(),
                          where.database,
                          where.user,
                          where.service}
                  .join(u'|');
        if (!where.isServer())
            QCOMPARE(where.path, QFileInfo(text).absoluteFilePath());
        QCOMPARE(where.alias, QStringLiteral("Kel280"));
    } catch (const db::DbError& e) {
        got = e.message();
    }
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestDbCopy)
#include "tst_dbcopy.moc"
