/*
 * Checks field value handling through db::Table on an installed copy of the application database.
 * It covers refusals on post, with the message and the pending row both kept; values exactly at
 * the text-length and integer limits; conversion of typed text for dates, numbers, logicals and
 * times; dates stored as raw text; and autoincrement keys. Two slots check that db::DataSetModel
 * follows the table. postError turns a thrown DbError into its message, so refusals can be
 * compared like data. timeValues switches to the tiny test database because it works on TbPessoa.
 */
#include "DbTestSupport.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"

#include <QSignalSpy>
#include <QtTest>

using db::DataSet;
using db::Filter;
using db::Table;
using State = db::DataSet::State;

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

// Returns an empty string when post throws nothing, including a post that simply returns false, so
// an expected refusal that does not happen fails the comparison.
QString postError(DataSet& ds)
{
    try {
        ds.post();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return {};
}
} // namespace

class TestFieldValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void invalidRowIsRefusedAndNothingWritten_data();
    void invalidRowIsRefusedAndNothingWritten();
    void valuesAtTheLimitsAreKept_data();
    void valuesAtTheLimitsAreKept();
    void textThatIsNoValueIsRefused_data();
    void textThatIsNoValueIsRefused();
    void autoIncKeysAreNeverReused_data();
    void autoIncKeysAreNeverReused();
    void logicalValues_data();
    void logicalValues();
    void dateValues_data();
    void dateValues();
    void storedDateTexts_data();
    void storedDateTexts();
    void timeValues_data();
    void timeValues();

    void modelFollowsTheDataSet();
    void modelShowsDisplayTexts();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestFieldValues::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
}

void TestFieldValues::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestFieldValues::invalidRowIsRefusedAndNothingWritten_data()
{
    // editing chooses between editing the seeded row and appending a new row that already has a
    // name. The rows probe each limit one step past its bound: Nome allows 40 characters, CodIgr
    // runs from -32768 to 32767, and CdAss runs from -2147483648 to 2147483647.
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    const QString required = QStringLiteral("O campo 'Nome' precisa ter um valor.");
    QTest::newRow("name never set") << false << "Nome" << QVariant() << required;
    // A null string and an empty literal are both refused as a missing value, like a name never
    // set.
    QTest::newRow("name emptied") << true << "Nome" << QVariant(QString()) << required;
    QTest::newRow("name typed empty") << false << "Nome" << QVariant(QStringLiteral("")) << required;
    QTest::newRow("name too long") << false << "Nome" << QVariant(QString(41, u'x'))
                                   << "O campo 'Nome' aceita no máximo 40 caracteres.";
    QTest::newRow("name too long when edited")
        << true << "Nome" << QVariant(QString(41, u'á')) << "O campo 'Nome' aceita no máximo 40 caracteres.";
    QTest::newRow("small integer above") << false << "CodIgr" << QVariant(32768)
                                         << "O valor 32768 está fora do intervalo do campo 'CodIgr'.";
    QTest::newRow("small integer below") << true << "CodIgr" << QVariant(-32769)
                                         << "O valor -32769 está fora do intervalo do campo 'CodIgr'.";
    QTest::newRow("integer above") << false << "CdAss" << QVariant(qlonglong(3000000000))
                                   << "O valor 3000000000 está fora do intervalo do campo 'CdAss'.";
    // A typed text is converted first and then range-checked, so "2147483648" is refused like the
    // number.
    QTest::newRow("integer typed above") << true << "CdAss" << QVariant(QStringLiteral("2147483648"))
                                         << "O valor 2147483648 está fora do intervalo do campo 'CdAss'.";
}

void TestFieldValues::invalidRowIsRefusedAndNothingWritten()
{
    QFETCH(bool, editing);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    // A seeded row with known values: the final count, matching all three, shows that a refused
    // edit left the stored row untouched.
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}, {QStringLiteral("CodIgr"), 1}, {QStringLiteral("CdAss"), 10}});
    Table t(*m_db, Cad);
    t.open();
    if (editing) {
        t.edit();
    } else {
        t.append();
        t.setValue(Nome, QStringLiteral("Beto"));
    }
    t.setValue(field, value);
    QCOMPARE(postError(t), message);
    QCOMPARE(t.state(), editing ? State::Edit : State::Insert); // still pending, for the user to correct
    QCOMPARE(m_db->count(Cad), 1);
    QCOMPARE(m_db->count(Cad, Filter::eq(Nome, QStringLiteral("Ana")) && Filter::eq(QStringLiteral("CodIgr"), 1) &&
                                  Filter::eq(QStringLiteral("CdAss"), 10)),
             1);
}

void TestFieldValues::valuesAtTheLimitsAreKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    // Each value sits exactly on its bound, or is a typed text within range, and must be stored as
    // given.
    QTest::newRow("name of 40 characters") << "Nome" << QVariant(QString(40, u'ç'));
    QTest::newRow("small integer top") << "CodIgr" << QVariant(32767);
    QTest::newRow("small integer bottom") << "CodIgr" << QVariant(-32768);
    QTest::newRow("integer top") << "CdAss" << QVariant(2147483647);
    QTest::newRow("integer bottom") << "CdAss" << QVariant(qlonglong(-2147483648LL));
    QTest::newRow("nine digits typed") << "CdAss" << QVariant(QStringLiteral("999999999"));
}

void TestFieldValues::valuesAtTheLimitsAreKept()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Table t(*m_db, Cad);
    t.open();
    t.append();
    t.setValue(Nome, QStringLiteral("Ana"));
    t.setValue(field, value);
    QVERIFY(t.post());
    Table fresh(*m_db, Cad);
    fresh.open();
    // Compares text forms, so an int 32767 and the typed "999999999" are both checked through
    // their string.
    QCOMPARE(fresh.asString(field), value.toString());
}

void TestFieldValues::textThatIsNoValueIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("date that does not exist") << "DataNascimento"
                                              << "31/02/2013"
                                              << "'31/02/2013' não é uma data válida.";
    QTest::newRow("words for a date") << "DataCad"
                                      << "ontem"
                                      << "'ontem' não é uma data válida.";
    QTest::newRow("letters for a number") << "CdAss"
                                          << "12a"
                                          << "'12a' não é um valor inteiro válido para o campo CdAss.";
    QTest::newRow("maybe for a logical") << "Ativo"
                                         << "Talvez"
                                         << "'Talvez' não é um valor lógico válido para o campo Ativo.";
}

// Unreadable text is refused by setValue itself, before any post, and the field stays null.
void TestFieldValues::textThatIsNoValueIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Table t(*m_db, Cad);
    t.open();
    t.append();
    t.setValue(Nome, QStringLiteral("Ana"));
    try {
        t.setValue(field, text);
        QFAIL("the text was taken as a value");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(t.isNull(field));
}

void TestFieldValues::autoIncKeysAreNeverReused_data()
{
    // throughTable chooses between posting through a Table and calling Database::insert; reopen
    // closes and reopens the database before numbering continues.
    QTest::addColumn<bool>("throughTable");
    QTest::addColumn<bool>("reopen");
    QTest::newRow("table") << true << false;
    QTest::newRow("database insert") << false << false;
    QTest::newRow("after reopening the database") << true << true;
}

void TestFieldValues::autoIncKeysAreNeverReused()
{
    QFETCH(bool, throughTable);
    QFETCH(bool, reopen);
    // Returns the new key: the value insert returns, or Registro read from the posted row.
    const auto add = [&](const QString& name) -> int {
        if (!throughTable)
            return int(m_db->insert(Cad, {{Nome, name}}));
        Table t(*m_db, Cad);
        t.open();
        t.append();
        t.setValue(Nome, name);
        t.post();
        return t.asInt(QStringLiteral("Registro"));
    };
    QCOMPARE(add(QStringLiteral("Ana")), 1);
    QCOMPARE(add(QStringLiteral("Beto")), 2);
    QCOMPARE(add(QStringLiteral("Caio")), 3);
    // Keys 1 to 3 are given, and 3 is deleted. The next key is still 4, and after deleting the
    // remaining 1, 2 and 4 it is 5, so deleted numbers are never handed out again.
    QCOMPARE(m_db->remove(Cad, Filter::eq(QStringLiteral("Registro"), 3)), 1);
    if (reopen) {
        m_db.reset();
        m_db = datastore::openDatabase();
    }
    QCOMPARE(add(QStringLiteral("Davi")), 4);
    QCOMPARE(m_db->remove(Cad, {}), 3);
    QCOMPARE(add(QStringLiteral("Eva")), 5);

    // A key given by hand (a copied register) moves the numbering on, and deleting it does not move it back.
    m_db->insert(Cad, {{QStringLiteral("Registro"), 40}, {Nome, QStringLiteral("Fábio")}});
    // Adding key 40 by hand makes the next key 41; removing both 40 and 41 still leaves the next
    // key at 42.
    QCOMPARE(add(QStringLiteral("Gil")), 41);
    QCOMPARE(m_db->remove(Cad, Filter::ge(QStringLiteral("Registro"), 40)), 2);
    QCOMPARE(add(QStringLiteral("Hugo")), 42);
}

void TestFieldValues::logicalValues_data()
{
    // expected is the stored value, with a null QVariant meaning the field stays null. Text "True"
    // and "F" become true and false, and empty text becomes null. text is both the display text
    // and the asString result.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("never set") << QVariant() << QVariant() << "";
    QTest::newRow("true") << QVariant(true) << QVariant(true) << "True";
    QTest::newRow("false") << QVariant(false) << QVariant(false) << "False";
    QTest::newRow("text True") << QVariant(QStringLiteral("True")) << QVariant(true) << "True";
    QTest::newRow("text F") << QVariant(QStringLiteral("F")) << QVariant(false) << "False";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QVariant() << "";
}

void TestFieldValues::logicalValues()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(QString, text);
    const QString ativo = QStringLiteral("Ativo");
    Table t(*m_db, Cad);
    t.open();
    t.append();
    t.setValue(Nome, QStringLiteral("Ana"));
    t.setValue(ativo, value);
    QVERIFY(t.post());
    Table fresh(*m_db, Cad);
    fresh.open();
    QCOMPARE(fresh.isNull(ativo), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(fresh.asBool(ativo), expected.toBool());
    QCOMPARE(fresh.displayText(ativo), text);
    QCOMPARE(fresh.asString(ativo), text);
    // Filters compare the stored value the same way.
    const qint64 trues = m_db->count(Cad, Filter::eq(ativo, true));
    const qint64 nulls = m_db->count(Cad, Filter::isNull(ativo));
    QCOMPARE(trues, expected.isNull() ? 0 : (expected.toBool() ? 1 : 0));
    QCOMPARE(nulls, expected.isNull() ? 1 : 0);
}

void TestFieldValues::dateValues_data()
{
    // Dates show as dd/MM/yyyy. Typed day/month/year, ISO text and a date-time are all stored as
    // the date only. A blank text, a null value and an invalid QDate all give a null field with
    // empty text.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << QVariant(QDate(2013, 3, 7)) << QDate(2013, 3, 7) << "07/03/2013";
    QTest::newRow("typed day/month/year")
        << QVariant(QStringLiteral("07/03/2013")) << QDate(2013, 3, 7) << "07/03/2013";
    QTest::newRow("ISO text") << QVariant(QStringLiteral("1999-12-31")) << QDate(1999, 12, 31) << "31/12/1999";
    QTest::newRow("leap day") << QVariant(QDate(2000, 2, 29)) << QDate(2000, 2, 29) << "29/02/2000";
    QTest::newRow("date and time keeps the date")
        << QVariant(QDateTime(QDate(2021, 5, 1), QTime(23, 59))) << QDate(2021, 5, 1) << "01/05/2021";
    QTest::newRow("never set") << QVariant() << QDate() << "";
    QTest::newRow("empty text") << QVariant(QStringLiteral(" ")) << QDate() << "";
    QTest::newRow("empty date from an emptied edit") << QVariant(QDate()) << QDate() << "";
}

void TestFieldValues::dateValues()
{
    QFETCH(QVariant, value);
    QFETCH(QDate, expected);
    QFETCH(QString, text);
    const QString field = QStringLiteral("DataNascimento");
    Table t(*m_db, Cad);
    t.open();
    t.append();
    t.setValue(Nome, QStringLiteral("Ana"));
    t.setValue(field, value);
    QCOMPARE(t.displayText(field), text); // the pending row reads as it will be saved
    QVERIFY(t.post());
    Table fresh(*m_db, Cad);
    fresh.open();
    // Reading back through a fresh Table shows what was stored; the display text must be the same
    // before and after the post.
    QCOMPARE(fresh.asDate(field), expected);
    QCOMPARE(fresh.isNull(field), !expected.isValid());
    QCOMPARE(fresh.displayText(field), text);
}

void TestFieldValues::storedDateTexts_data()
{
    // stored is the raw text written into the column; expected is the date read back from it. A
    // text naming no real day, or one with extra characters, reads as a null QDate, while a time
    // after the date is ignored.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("plain") << "1987-06-05" << QDate(1987, 6, 5);
    QTest::newRow("leap day") << "2000-02-29" << QDate(2000, 2, 29);
    QTest::newRow("no such day") << "2001-02-29" << QDate();
    QTest::newRow("no such month") << "2001-13-01" << QDate();
    QTest::newRow("letters") << "19a7-06-05" << QDate();
    QTest::newRow("with a time") << "1987-06-05T10:00:00" << QDate(1987, 6, 5);
    QTest::newRow("unreadable") << "05/06/1987x" << QDate();
}

void TestFieldValues::storedDateTexts()
{
    // Texts an older program or a hand edit left in the file; a server keeps real dates.
    if (m_db->location().isServer())
        QSKIP("only the embedded engine keeps dates as text");
    QFETCH(QString, stored);
    QFETCH(QDate, expected);
    // insert returns the new row's key; the raw UPDATE then writes the text unchanged, without the
    // Table's conversion, using bound parameters.
    const qint64 key = m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    db::RawAccess::execute(*m_db, QStringLiteral("UPDATE \"TbCad\" SET \"DataNascimento\" = ? WHERE \"Registro\" = ?"),
                           {stored, key});
    Table t(*m_db, Cad);
    t.open();
    QCOMPARE(t.asDate(QStringLiteral("DataNascimento")), expected);
}

void TestFieldValues::timeValues_data()
{
    // Times show as HH:mm:ss. Typed "08:30" gets zero seconds, and milliseconds are dropped before
    // storing.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QTime>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("time") << QVariant(QTime(14, 5, 9)) << QTime(14, 5, 9) << "14:05:09";
    QTest::newRow("typed hours and minutes") << QVariant(QStringLiteral("08:30")) << QTime(8, 30) << "08:30:00";
    QTest::newRow("milliseconds dropped") << QVariant(QTime(1, 2, 3, 456)) << QTime(1, 2, 3) << "01:02:03";
    QTest::newRow("never set") << QVariant() << QTime() << "";
}

void TestFieldValues::timeValues()
{
    QFETCH(QVariant, value);
    QFETCH(QTime, expected);
    QFETCH(QString, text);
    const QString field = QStringLiteral("Hora");
    // The installed database is closed first; the temporary home stays in place for the tiny
    // database.
    m_db.reset();
    m_db = dbtest::openTiny();
    Table t(*m_db, QStringLiteral("TbPessoa"));
    t.open();
    t.append();
    t.setValue(Nome, QStringLiteral("Ana"));
    t.setValue(field, value);
    QVERIFY(t.post());
    Table fresh(*m_db, QStringLiteral("TbPessoa"));
    fresh.open();
    QCOMPARE(fresh.asTime(field), expected);
    QCOMPARE(fresh.displayText(field), text);
}

void TestFieldValues::modelFollowsTheDataSet()
{
    // Inserted out of order, so the Is_Nome index decides the row order in the model.
    for (const char* n : {"Caio", "Ana", "Beto"})
        m_db->insert(Cad, {{Nome, QString::fromUtf8(n)}});
    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    db::DataSetModel model(&t, {{Nome, QStringLiteral("Nome")}, {QStringLiteral("CodIgr"), QStringLiteral("Igreja")}});
    // The model has no rows until the table is open, and drops back to none when it is closed.
    QCOMPARE(model.rowCount(), 0);
    t.open();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Igreja"));

    t.append();
    t.setValue(Nome, QStringLiteral("Abel"));
    QVERIFY(t.post());
    QCOMPARE(model.rowCount(), 4);
    // The posted name sorts first, so the model shows it in row 0 and now has 4 rows.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Abel"));

    // The pending row shows in the grid as it is typed.
    QVERIFY(t.moveTo(2));
    t.edit();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    t.setValue(QStringLiteral("CodIgr"), 7);
    // Each setValue on the pending edit emits one dataChanged, and cancel brings back the stored
    // value, which is empty here.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("7"));
    t.cancel();
    QCOMPARE(model.index(2, 1).data().toString(), QString());
    // A row being added is not in the grid yet: the row that was current still shows its own values.
    t.append();
    t.setValue(Nome, QStringLiteral("Zé"));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("Beto"));
    t.cancel();

    QVERIFY(t.remove());
    QCOMPARE(model.rowCount(), 3);
    // A lowercase "a" matches the two names starting with "A", so this prefix filter ignores case.
    t.setFilter(Filter::startsWith(Nome, QStringLiteral("a")));
    QCOMPARE(model.rowCount(), 2);

    // Another connection's row shows after a refresh.
    auto other = datastore::openDatabase();
    other->insert(Cad, {{Nome, QStringLiteral("Amélia")}});
    // refresh reloads the rows: the new name from the other connection sorts between the two
    // existing "A" names, at row 1.
    t.refresh();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Amélia"));
    t.close();
    QCOMPARE(model.rowCount(), 0);
}

void TestFieldValues::modelShowsDisplayTexts()
{
    // The inserted neighbourhood is expected to get key 1, which the first person row refers to
    // through CdBai.
    m_db->insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QStringLiteral("Centro")}});
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")},
                       {QStringLiteral("DataNascimento"), QDate(1980, 1, 9)},
                       {QStringLiteral("Ativo"), true},
                       {QStringLiteral("CdBai"), 1}});
    m_db->insert(Cad, {{Nome, QStringLiteral("Beto")}, {QStringLiteral("Ativo"), false}});
    Table t(*m_db, Cad);
    // Bairr_o is a lookup field: the row's CdBai is matched against TbBairro's CodBairr, and that
    // row's Bairro is shown.
    t.addLookup(QStringLiteral("Bairr_o"), QStringLiteral("CdBai"), QStringLiteral("TbBairro"),
                QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    db::DataSetModel model(&t, {{Nome, {}},
                                {QStringLiteral("DataNascimento"), {}},
                                {QStringLiteral("Ativo"), {}},
                                {QStringLiteral("Bairr_o"), {}},
                                {QStringLiteral("Idade"), {}}});
    t.open();
    const auto cell = [&model](int row, int col, int role = Qt::DisplayRole) {
        return model.index(row, col).data(role);
    };
    // DisplayRole gives the formatted text and EditRole the QDate itself; logicals show as True
    // and False.
    QCOMPARE(cell(0, 1).toString(), QStringLiteral("09/01/1980"));
    QCOMPARE(cell(0, 1, Qt::EditRole).toDate(), QDate(1980, 1, 9));
    QCOMPARE(cell(0, 2).toString(), QStringLiteral("True"));
    QCOMPARE(cell(1, 2).toString(), QStringLiteral("False"));
    QCOMPARE(cell(0, 3).toString(), QStringLiteral("Centro"));
    // On the second row the null lookup key, the null date and the Idade column all read as empty.
    QCOMPARE(cell(1, 3).toString(), QString());
    QCOMPARE(cell(1, 1).toString(), QString());
    QCOMPARE(cell(1, 4).toString(), QString());
    // Vertical headers count from one, so row index 1 shows 2.
    QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestFieldValues)
#include "tst_fieldvalues.moc"
