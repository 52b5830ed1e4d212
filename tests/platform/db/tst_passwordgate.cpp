/*
 * Checks that the head-church table TbIgr can be read only after the exact table password is
 * registered, whichever of five routes reaches it. Each data row builds a fresh database in its
 * own TempHome, stores one TbCad row, and optionally registers a candidate password. It then tries
 * to reach TbIgr as a table, a plain query, a query joined from TbCad, a lookup field or a count.
 * A refusal must raise DbError with one fixed message, and TbCad must stay readable in every case.
 */
#include "DbTestSupport.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtTest>

using db::Table;

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

// Opens TbCad as a plain table and returns its Nome column, proving that tables other than TbIgr
// open with or without a password.
QStringList storedNames(db::Database& database)
{
    Table t(database, Cad);
    t.open();
    return dbtest::column(t, Nome);
}
} // namespace

// The head-church profile opens, by any road, only once the table password was registered.
class TestPasswordGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every data row gets a new TempHome, released in cleanup, so a password registered in one row
    // never carries into the next.
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void passwordGate_data();
    void passwordGate();

private:
    std::unique_ptr<TempHome> m_home;
};

void TestPasswordGate::passwordGate_data()
{
    // A null QString marks "nothing registered", which the test body tells apart from an empty
    // string by isNull().
    QTest::addColumn<QString>("password"); // null: none registered
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("opens");
    const QString right = datastore::SystemSettings::tablePassword();
    // Five routes times four password cases gives twenty rows, and only the row with the exact
    // password expects the table to open.
    for (const char* opener : {"table", "query", "joined query", "lookup", "count"}) {
        const QString o = QString::fromLatin1(opener);
        QTest::newRow(qPrintable(o + QStringLiteral(", none registered"))) << QString() << o << false;
        QTest::newRow(qPrintable(o + QStringLiteral(", wrong password"))) << QStringLiteral("errada") << o << false;
        // The upper-cased correct password must still be refused, so the password match must be
        // case-sensitive.
        QTest::newRow(qPrintable(o + QStringLiteral(", other case"))) << right.toUpper() << o << false;
        QTest::newRow(qPrintable(o + QStringLiteral(", registered"))) << right << o << true;
    }
}

void TestPasswordGate::passwordGate()
{
    QFETCH(QString, password);
    QFETCH(QString, opener);
    QFETCH(bool, opens);
    auto database = datastore::openDatabase();
    database->insert(Cad, {{Nome, QStringLiteral("Ana")}, {QStringLiteral("CdAss"), 1}});
    // With a null password no registerPassword call is made at all, which is different from
    // registering a wrong one.
    if (!password.isNull())
        database->registerPassword(password);
    QString church;
    try {
        if (opener == QLatin1String("table")) {
            Table t(*database, QStringLiteral("TbIgr"));
            t.open();
            church = QString::number(t.recordCount());
        } else if (opener == QLatin1String("lookup")) {
            Table t(*database, Cad);
            t.addLookup(QStringLiteral("Logo"), QStringLiteral("CdAss"), QStringLiteral("TbIgr"),
                        QStringLiteral("Codigo"), QStringLiteral("Igreja"));
            t.open();
            // The lookup value is read after open so the gate is exercised whether it acts at open
            // time or when the looked-up table is first read.
            t.value(QStringLiteral("Logo"));
            church = QStringLiteral("1");
        } else if (opener == QLatin1String("count")) {
            church = QString::number(database->count(QStringLiteral("TbIgr")));
        } else {
            db::Query q(*database);
            db::QueryDef qd;
            // For the joined route the query starts from TbCad and reaches TbIgr only through the
            // join, so the gate must also see joined tables.
            qd.from = opener == QLatin1String("query") ? QStringLiteral("TbIgr") : Cad;
            qd.select = {QStringLiteral("COUNT(*) AS n")};
            if (opener != QLatin1String("query"))
                qd.joins = {{QStringLiteral("TbIgr"), QStringLiteral("TbCad.CdAss"), QStringLiteral("TbIgr.Codigo")}};
            q.setDefinition(qd);
            q.open();
            church = QStringLiteral("1");
        }
    } catch (const db::DbError& e) {
        // Every refusal, whatever the route, must carry this one message naming TbIgr.
        QCOMPARE(e.message(), QStringLiteral("Senha inválida para a tabela TbIgr."));
        church = QStringLiteral("refused");
    }
    // An opening must give "1": the table and count routes report the row count of a fresh TbIgr,
    // so it must hold exactly one row, and the other routes set "1" once they succeed.
    QCOMPARE(church, opens ? QStringLiteral("1") : QStringLiteral("refused"));
    // The other tables never need it.
    QCOMPARE(storedNames(*database), QStringList{"Ana"});
}

QTEST_GUILESS_MAIN(TestPasswordGate)
#include "tst_passwordgate.moc"
