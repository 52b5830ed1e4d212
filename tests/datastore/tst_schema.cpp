/*
 * Tests the schema that datastore::schema() declares and the database that
 * datastore::openDatabase() builds from it. A table-driven test pins each of the 56 rebuild steps:
 * its caption, file, key and secondary indexes. Declaration-only tests check that names are
 * unique, that every key, index and code lookup names a real field, and which tables sit outside
 * the rebuild or need a password. The database tests construct a TempHome before any openDatabase
 * call, and newDatabaseStoresEveryIndex relies on this to get a newly created store. The two
 * upgrade tests open once and roll the stored version back inside an inner scope, so that handle
 * is gone before a second open has to bring the store up to schema().version.
 */
#include "TempHome.h"
#include "datastore/CodeLookups.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "datastore/SystemSettings.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RawAccess.h"
#include "platform/db/Table.h"
#include "platform/os/Settings.h"

#include <QSet>
#include <QSqlQuery>
#include <QtTest>

using db::FieldType;

// QtTest calls every private slot as a test. Each "_data" slot fills a table of rows, and the slot
// of the same name without the suffix then runs once per row.
class TestSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rebuildOrder_data();
    void rebuildOrder();
    void tablesOutsideTheRebuild();
    void declarationsAreConsistent();
    void codeLookupsNameRealTables();
    void memberReferencesHoldLargeRegisters_data();
    void memberReferencesHoldLargeRegisters();
    void newDatabaseStoresEveryIndex();
    void everyTableTakesANewRow();
    void installationRows();
    void initialPasswordsAreHashedFromTheSetting();
    void olderDatabaseTakesWiderFields();
    void olderDatabaseGetsTheBirthdayIndex();
};

// One row per rebuild step, in step order, tagged with the step number. The indexes column uses
// the format shown below and is empty when the table has no secondary index. Index names keep
// their own case ("Is_" beside "is_") because the test compares the whole string exactly.
void TestSchema::rebuildOrder_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("indexes"); // "Name: f1, f2; Name2: f"
    QTest::newRow("1") << 1 << QStringLiteral("Index Acesso") << QStringLiteral("TbAcesso.DB") << QStringLiteral("Reg")
                       << QStringLiteral("");
    QTest::newRow("2") << 2 << QStringLiteral("Index Admissão") << QStringLiteral("TbAdm.db")
                       << QStringLiteral("CodAdm") << QStringLiteral("Is_Admissao: Admissao");
    QTest::newRow("3") << 3 << QStringLiteral("Index Agenda") << QStringLiteral("TbAgFon.DB")
                       << QStringLiteral("Registro") << QStringLiteral("Is_Nome: Nome");
    QTest::newRow("4") << 4 << QStringLiteral("Index Aniversariantes") << QStringLiteral("TbAniv.DB")
                       << QStringLiteral("Registro") << QStringLiteral("Is_DatAniv: DatAniv");
    QTest::newRow("5") << 5 << QStringLiteral("Index Atas") << QStringLiteral("TbAtas.DB") << QStringLiteral("Reg")
                       << QStringLiteral("");
    QTest::newRow("6") << 6 << QStringLiteral("Index Bairro") << QStringLiteral("TbBairro.db")
                       << QStringLiteral("CodBairr") << QStringLiteral("Is_Bairro: Bairro");
    QTest::newRow("7") << 7 << QStringLiteral("Index Datas Comemorativas") << QStringLiteral("TbDatCom.DB")
                       << QStringLiteral("Reg") << QStringLiteral("Is_Mes: Mes, Dia");
    QTest::newRow("8") << 8 << QStringLiteral("Index Grau de Instrução") << QStringLiteral("TbInstr.db")
                       << QStringLiteral("CodInst") << QStringLiteral("Is_GrauInstrucao: GrauInstrucao");
    // TbCad declares six indexes in this order. Is_CodIgr is composite, with CodIgr first and then
    // Nome, and the string must follow both the index order and the field order.
    QTest::newRow("9") << 9 << QStringLiteral("Index Membros") << QStringLiteral("TbCad.DB")
                       << QStringLiteral("Registro")
                       << QStringLiteral("Is_Nome: Nome; Is_Endereco: Endereco; Is_Membro: Membro; Is_CdAss: CdAss; "
                                         "Is_Idade: Idade; Is_CodIgr: CodIgr, Nome");
    QTest::newRow("10") << 10 << QStringLiteral("Index Minsitério") << QStringLiteral("TbMinis1.db")
                        << QStringLiteral("CodMnt") << QStringLiteral("Is_Ministerio: Ministerio");
    QTest::newRow("11") << 11 << QStringLiteral("Index Profissões") << QStringLiteral("TbProfs.db")
                        << QStringLiteral("CodProfs") << QStringLiteral("Is_Profissao: Profissao");
    QTest::newRow("12") << 12 << QStringLiteral("Index Remoção") << QStringLiteral("TbRem.DB")
                        << QStringLiteral("CodRem") << QStringLiteral("Is_Remocao: Remocao");
    QTest::newRow("13") << 13 << QStringLiteral("Index CEPs") << QStringLiteral("TbCeps.DB") << QStringLiteral("Cep")
                        << QStringLiteral("Is_Nome: Nome");
    QTest::newRow("14") << 14 << QStringLiteral("Index Situação") << QStringLiteral("TbSituc.DB")
                        << QStringLiteral("CodSitu") << QStringLiteral("Is_Situacao: Situacao");
    QTest::newRow("15") << 15 << QStringLiteral("Index Estados") << QStringLiteral("TbUf.db")
                        << QStringLiteral("Estado") << QStringLiteral("");
    QTest::newRow("16") << 16 << QStringLiteral("Index Eventos") << QStringLiteral("TbEvento.DB")
                        << QStringLiteral("Reg") << QStringLiteral("Is_Data: Data");
    QTest::newRow("17") << 17 << QStringLiteral("Index Famílias") << QStringLiteral("TbFam.DB")
                        << QStringLiteral("CodFam")
                        << QStringLiteral("Is_End: End; Is_Lider: Lider; Is_LidNom: LidNom");
    QTest::newRow("18") << 18 << QStringLiteral("Index Familiares") << QStringLiteral("TbGrFam.db")
                        << QStringLiteral("RegMem") << QStringLiteral("Is_CodFam: CodFam");
    QTest::newRow("19") << 19 << QStringLiteral("Index Patrimônio") << QStringLiteral("TbPatrim.DB")
                        << QStringLiteral("Cod")
                        << QStringLiteral("Is_CdMinist: CdMinist; Is_Nome: Nome; Is_CodIgr2: CodIgr2, Nome");
    QTest::newRow("20") << 20 << QStringLiteral("Index Visitantes") << QStringLiteral("TbVisita.DB")
                        << QStringLiteral("CodVis")
                        << QStringLiteral("Is_Nome: Nome; Is_Endereco: Endereco; Is_CdIgr2: CdIgr2");
    QTest::newRow("21") << 21 << QStringLiteral("Index Login") << QStringLiteral("TbLogin.db")
                        << QStringLiteral("Usuario") << QStringLiteral("");
    QTest::newRow("22") << 22 << QStringLiteral("Index Tarefas") << QStringLiteral("TbTarefa.db")
                        << QStringLiteral("Cod") << QStringLiteral("Is_Data: Data, Hora");
    QTest::newRow("23") << 23 << QStringLiteral("Index Membro") << QStringLiteral("TbMemb.db")
                        << QStringLiteral("CdMem") << QStringLiteral("Is_Membro: Membro");
    QTest::newRow("24") << 24 << QStringLiteral("Carta Aniversariantes") << QStringLiteral("TbAniCar.db")
                        << QStringLiteral("Reg") << QStringLiteral("");
    QTest::newRow("25") << 25 << QStringLiteral("Certificado de Batismo") << QStringLiteral("TbCerBat.db")
                        << QStringLiteral("Reg") << QStringLiteral("");
    QTest::newRow("26") << 26 << QStringLiteral("Carta Convite") << QStringLiteral("TbConvt.db")
                        << QStringLiteral("Reg") << QStringLiteral("");
    QTest::newRow("27") << 27 << QStringLiteral("Carta de Apresentação") << QStringLiteral("TbCrtApr.db")
                        << QStringLiteral("Reg") << QStringLiteral("");
    QTest::newRow("28") << 28 << QStringLiteral("Carta de Transferência de Membros") << QStringLiteral("TbCrtTrs.db")
                        << QStringLiteral("Reg") << QStringLiteral("");
    QTest::newRow("29") << 29 << QStringLiteral("Cadastro de Grupos") << QStringLiteral("TbGrup1.DB")
                        << QStringLiteral("RegGrup") << QStringLiteral("");
    QTest::newRow("30") << 30 << QStringLiteral("Cadastro de Membros nos Grupos") << QStringLiteral("TbGrup2.db")
                        << QStringLiteral("Reg")
                        << QStringLiteral("Is_CodGrup1: CodGrup1; Is_CodMem: CodMem; Is_NomeAbr: NomeAbr");
    QTest::newRow("31") << 31 << QStringLiteral("Pedido de Trasnferência") << QStringLiteral("TbCrtPed.db")
                        << QStringLiteral("Reg")
                        << QStringLiteral("Is_Cidade: Cidade; Is_Conjuge: Conjuge; Is_Nome: Nome");
    // A logical index name need not match its field. Here Is_Bairro covers CdBairro.
    QTest::newRow("32") << 32 << QStringLiteral("Cadastro de Igrejas") << QStringLiteral("TbIgr2.DB")
                        << QStringLiteral("Reg2") << QStringLiteral("Is_Bairro: CdBairro; Is_Igreja: Igreja");
    QTest::newRow("33") << 33 << QStringLiteral("Cadastro de Pastores") << QStringLiteral("TbPastor.db")
                        << QStringLiteral("CodPastor") << QStringLiteral("Is_Nome: Nome");
    QTest::newRow("34") << 34 << QStringLiteral("Reunião Lista de Presença") << QStringLiteral("TbReuPres.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_CdReuniao: CdReuniao");
    QTest::newRow("35") << 35 << QStringLiteral("Ministerios de Membros") << QStringLiteral("TbEclesi.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_CdMembro: CdMembro, DataEntrada");
    QTest::newRow("36") << 36 << QStringLiteral("Cidades") << QStringLiteral("TbCidade.DB")
                        << QStringLiteral("CdCidade") << QStringLiteral("is_Cidade: Cidade");
    QTest::newRow("37") << 37 << QStringLiteral("Reunião") << QStringLiteral("TbReuniao.DB") << QStringLiteral("Cod")
                        << QStringLiteral("is_Data: Data");
    QTest::newRow("38") << 38 << QStringLiteral("Reunião - Ministerios") << QStringLiteral("TbReuMin.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_CdReuniao: CdReuniao");
    QTest::newRow("39") << 39 << QStringLiteral("Reunião - Controle de presença") << QStringLiteral("TbReuCtr.DB")
                        << QStringLiteral("Cod") << QStringLiteral("");
    QTest::newRow("40") << 40 << QStringLiteral("Reunião - Tema") << QStringLiteral("TbReuTem.db")
                        << QStringLiteral("Cod") << QStringLiteral("is_Tema: Tema");
    QTest::newRow("41") << 41 << QStringLiteral("Nacionalidade") << QStringLiteral("TbNacion.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_Nacion: Nacion");
    QTest::newRow("42") << 42 << QStringLiteral("Setor") << QStringLiteral("TbSetor.DB") << QStringLiteral("Cod")
                        << QStringLiteral("is_Setor: Setor");
    QTest::newRow("43") << 43 << QStringLiteral("Ministério 2") << QStringLiteral("TbMinis2.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_CdMinis1: CdMinis1, SubMinisterio");
    QTest::newRow("44") << 44 << QStringLiteral("Transferencia entre setor") << QStringLiteral("TbTranSet.DB")
                        << QStringLiteral("Cod") << QStringLiteral("");
    QTest::newRow("45") << 45 << QStringLiteral("Carta de Recomendação") << QStringLiteral("TbCartaRecom.DB")
                        << QStringLiteral("Cod") << QStringLiteral("");
    QTest::newRow("46") << 46 << QStringLiteral("Obreiros") << QStringLiteral("TbObreiro.db") << QStringLiteral("CdMin")
                        << QStringLiteral("");
    QTest::newRow("47") << 47 << QStringLiteral("Carta de Mudança") << QStringLiteral("TbCartMud.DB")
                        << QStringLiteral("Reg") << QStringLiteral("is_Data: Data");
    QTest::newRow("48") << 48 << QStringLiteral("Index Estado Civil") << QStringLiteral("TbEstCiv.DB")
                        << QStringLiteral("CdEstCiv") << QStringLiteral("");
    QTest::newRow("49") << 49 << QStringLiteral("Campo") << QStringLiteral("TbCampo.DB") << QStringLiteral("CodCampo")
                        << QStringLiteral("is_Campo: Campo");
    QTest::newRow("50") << 50 << QStringLiteral("Visitas Controle") << QStringLiteral("TbVisPed.DB")
                        << QStringLiteral("Reg") << QStringLiteral("is_CdIgr2: CdIgr2; is_CdVisita: CdVisita");
    QTest::newRow("51") << 51 << QStringLiteral("Visita Acompanhamento") << QStringLiteral("TbVisitb.DB")
                        << QStringLiteral("Reg") << QStringLiteral("is_CdVisita: CdVisita, Data");
    QTest::newRow("52") << 52 << QStringLiteral("Visita - Atividades") << QStringLiteral("TbVisAtv.DB")
                        << QStringLiteral("CodAtiv") << QStringLiteral("is_Atividade: Atividade");
    QTest::newRow("53") << 53 << QStringLiteral("Estado") << QStringLiteral("TbEstado.DB") << QStringLiteral("UF")
                        << QStringLiteral("");
    QTest::newRow("54") << 54 << QStringLiteral("Grupo sanguinio") << QStringLiteral("TbSangue.DB")
                        << QStringLiteral("Cod") << QStringLiteral("");
    QTest::newRow("55") << 55 << QStringLiteral("Controle") << QStringLiteral("TbControle.db") << QStringLiteral("Cod")
                        << QStringLiteral("");
    QTest::newRow("56") << 56 << QStringLiteral("Credencial") << QStringLiteral("TbCredencial.DB")
                        << QStringLiteral("Cod") << QStringLiteral("is_Nome: Nome");
}

// Every row reads the full order and checks its size, so adding or removing a step makes every row
// fail and not just the last.
void TestSchema::rebuildOrder()
{
    QFETCH(int, step);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, indexes);

    const QVector<const db::TableDef*> order = datastore::schema().rebuildOrder();
    QCOMPARE(order.size(), 56);
    // Steps count from 1 and the vector from 0. Step 9, for example, reads order.at(8), which must
    // be TbCad with rebuildStep 9.
    const db::TableDef* t = order.at(step - 1);
    QCOMPARE(t->rebuildStep, step);
    QCOMPARE(t->progressCaption, caption);
    QCOMPARE(t->file, file);
    // The table name is the file name up to its first dot, so "TbCad.DB" gives "TbCad". The
    // extension's case varies between rows and is not part of the name.
    QCOMPARE(t->name, file.section(u'.', 0, 0));
    // A composite key would appear here joined by bare commas. Every row in the data has a single
    // key field.
    QCOMPARE(t->primaryKey.join(u','), key);

    // The declared indexes are rebuilt in the data column's format, so one comparison checks index
    // names, index order and field order together.
    QStringList declared;
    for (const db::IndexDef& i : t->indexes) {
        declared.append(i.name + QStringLiteral(": ") + i.fields.join(QStringLiteral(", ")));
        // Every secondary index is case-insensitive, but the birthday's, whose "MM/DD" has no letters.
        QVERIFY2(i.caseInsensitive || i.name == QLatin1String("Is_DatAniv"), qPrintable(i.name));
    }
    QCOMPARE(declared.join(QStringLiteral("; ")), indexes);
}

// A table whose rebuildStep is 0 is not part of rebuildOrder(). Exactly three such tables must
// exist, none may have a secondary index, and TbIgr must be the only passwordProtected table in
// the whole schema.
void TestSchema::tablesOutsideTheRebuild()
{
    const db::SchemaDef& s = datastore::schema();
    QStringList outside;
    for (const db::TableDef& t : s.tables)
        if (t.rebuildStep == 0)
            outside.append(t.name);
    // QStringList comparison is ordered, so this also pins the order in which the three tables are
    // declared.
    QCOMPARE(outside, (QStringList{QStringLiteral("TbConFig"), QStringLiteral("TbIgr"), QStringLiteral("TbCargos")}));
    for (const QString& name : outside)
        QVERIFY(s.table(name)->indexes.isEmpty());

    QStringList protectedTables;
    for (const db::TableDef& t : s.tables)
        if (t.passwordProtected)
            protectedTables.append(t.name);
    QCOMPARE(protectedTables, QStringList{QStringLiteral("TbIgr")});
}

// Names are compared lower-cased, so two tables, or two fields of one table, that differ only in
// case count as duplicates. Text fields must declare a positive length. Key and index fields must
// resolve through t.field(), which returns null for an unknown name.
void TestSchema::declarationsAreConsistent()
{
    QSet<QString> tableNames;
    QSet<QString> storedIndexNames;
    for (const db::TableDef& t : datastore::schema().tables) {
        QVERIFY2(!tableNames.contains(t.name.toLower()), qPrintable(t.name));
        tableNames.insert(t.name.toLower());
        QSet<QString> fields;
        for (const db::FieldDef& f : t.fields) {
            QVERIFY2(!fields.contains(f.name.toLower()), qPrintable(t.name + u'.' + f.name));
            fields.insert(f.name.toLower());
            if (f.type == FieldType::Text)
                QVERIFY2(f.length > 0, qPrintable(t.name + u'.' + f.name));
        }
        for (const QString& k : t.primaryKey)
            QVERIFY2(t.field(k), qPrintable(t.name + QStringLiteral(" key ") + k));
        for (const db::IndexDef& i : t.indexes) {
            for (const QString& f : i.fields)
                QVERIFY2(t.field(f), qPrintable(t.name + u' ' + i.name + u' ' + f));
            // A single set spans the whole schema, so stored index names must be unique across
            // tables and not just within one.
            const QString stored = t.storedIndexName(i).toLower();
            QVERIFY2(!storedIndexNames.contains(stored), qPrintable(stored));
            storedIndexNames.insert(stored);
        }
    }
    // Same logical name on several tables, distinct stored names.
    QCOMPARE(db::TableDef::storedIndexName(QStringLiteral("TbCad"), QStringLiteral("Is_Nome")),
             QStringLiteral("TbCad__Is_Nome"));
    // TbCad must declare a TransferidoDe field in addition to the checks above.
    QVERIFY(datastore::schema().table(QStringLiteral("TbCad"))->field(QStringLiteral("TransferidoDe")));
}

// Each row names a field that holds a member's register number or another reference stored as an
// integer.
void TestSchema::memberReferencesHoldLargeRegisters_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("TbEclesi.CdMembro") << "TbEclesi"
                                       << "CdMembro";
    QTest::newRow("TbIgr2.CdPastor") << "TbIgr2"
                                     << "CdPastor";
    QTest::newRow("TbIgr2.CdTesoureiro") << "TbIgr2"
                                         << "CdTesoureiro";
    QTest::newRow("TbIgr2.CdSecretario") << "TbIgr2"
                                         << "CdSecretario";
    QTest::newRow("TbAniv.Registro") << "TbAniv"
                                     << "Registro";
    QTest::newRow("TbGrFam.RegMem") << "TbGrFam"
                                    << "RegMem";
}

// Checks that the field is declared Integer, then round-trips 40000 through a real row. That value
// is above 32,767, the largest signed 16-bit value.
void TestSchema::memberReferencesHoldLargeRegisters()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    const db::FieldDef* f = datastore::schema().table(table)->field(field);
    QVERIFY(f);
    // Enum class values are cast to int for QCOMPARE.
    QCOMPARE(int(f->type), int(FieldType::Integer));

    TempHome home;
    auto database = datastore::openDatabase();
    db::Table t(*database, table);
    t.open();
    // Required fields other than AutoInc get placeholder values so that post() can succeed: "x"
    // for text, 2020-01-01 for dates and 1 otherwise.
    t.append();
    for (const db::FieldDef& other : t.fields())
        if (other.required && other.type != FieldType::AutoInc)
            t.setValue(other.name, other.isText()                  ? QVariant(QStringLiteral("x"))
                                   : other.type == FieldType::Date ? QVariant(QDate(2020, 1, 1))
                                                                   : QVariant(1));
    // Set after the loop, so this value wins even when the field under test is itself required and
    // was given 1 above.
    t.setValue(field, 40000); // a member registered after the 32,767th
    QVERIFY(t.post());
    QCOMPARE(t.asInt(field), 40000);
}

// The stored index names of each table must equal the declared ones exactly. Both lists are sorted
// before comparing, so a missing index and an extra one both fail, while the order they are stored
// in does not matter.
void TestSchema::newDatabaseStoresEveryIndex()
{
    TempHome home;
    auto database = datastore::openDatabase();
    QVERIFY(database->wasCreated());
    for (const db::TableDef& t : datastore::schema().tables) {
        QVERIFY2(database->tableExists(t.name), qPrintable(t.name));
        QStringList expected;
        for (const db::IndexDef& i : t.indexes)
            expected.append(t.storedIndexName(i));
        expected.sort();
        QStringList stored = database->storedIndexes(t.name);
        stored.sort();
        QCOMPARE(stored, expected);
    }
    // Names order the Portuguese way through the index: by their folded copy, then by their bytes, with nothing
    // an outside tool would need registered.
    if (database->location().isServer())
        return;
    // RawAccess::connectionName gives the Qt SQL connection behind the database handle, so the raw
    // query runs on that same connection.
    QSqlQuery q(QSqlDatabase::database(db::RawAccess::connectionName(*database)));
    QVERIFY(q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TbCad__Is_CodIgr'")));
    QVERIFY(q.next());
    // The index is declared on CodIgr and Nome, but the stored one has Nome_Ordem between them.
    // The exact text comparison pins the quoting, the column order and the absence of any
    // collation clause.
    QCOMPARE(q.value(0).toString(),
             QStringLiteral("CREATE INDEX \"TbCad__Is_CodIgr\" ON \"TbCad\" (\"CodIgr\",\"Nome_Ordem\",\"Nome\")"));
}

// A row with only its required fields filled goes into every table, and the database numbers its key.
void TestSchema::everyTableTakesANewRow()
{
    // The table password is registered before the loop, as installationRows also does before
    // counting TbIgr, the one passwordProtected table.
    TempHome home;
    auto database = datastore::openDatabase();
    database->registerPassword(datastore::SystemSettings::tablePassword());
    // n numbers the tables one by one, so each table gets its own values. Text takes the last
    // f.length characters of n: with n = 12 and length 1 the value is "2". Numbers get 1000 + n,
    // e.g. 1012, which stays clear of small installation codes such as the keys 1 to 4 in TbMemb.
    int n = 0;
    for (const db::TableDef& t : datastore::schema().tables) {
        db::Table table(*database, t.name);
        table.open();
        const int before = table.recordCount();
        table.append();
        ++n;
        for (const db::FieldDef& f : t.fields) {
            const bool key = t.primaryKey.contains(f.name);
            // AutoInc fields are always left for the database to number. Other fields are filled
            // only when they are required or part of the key.
            if (f.type == FieldType::AutoInc || !(f.required || key))
                continue;
            table.setValue(f.name, f.isText()                  ? QVariant(QString::number(n).right(f.length))
                                   : f.type == FieldType::Date ? QVariant(QDate(2020, 1, 1))
                                   : f.type == FieldType::Time ? QVariant(QTime(10, 0))
                                                               : QVariant(1000 + n));
        }
        QVERIFY2(table.post(), qPrintable(t.name));
        QCOMPARE(table.recordCount(), before + 1);
        // For an AutoInc key, the first key field must hold a positive number after post().
        if (t.hasAutoIncKey())
            QVERIFY2(table.asInt(t.primaryKey.first()) > 0, qPrintable(t.name));
    }
}

// Opens the table ordered by key and returns one "key=value" string per row, e.g. "1=Ativo". The
// loop also stops after the row whose recNo() is recordCount() - 1, with rows counted from zero as
// moveTo uses them in initialPasswordsAreHashedFromTheSetting.
static QStringList column(db::Database& database, const QString& table, const QString& field, const QString& key)
{
    db::Table t(database, table);
    t.setOrder(QStringList{key});
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next()) {
        out.append(t.asString(key) + u'=' + t.asString(field));
        if (t.recNo() == t.recordCount() - 1)
            break;
    }
    return out;
}

// A new database is seeded with the member statuses, the attendance controls, the civil states,
// one TbConFig row and one TbIgr row whose Igreja is null. Reopening it must report it as not
// newly created and leave the row counts unchanged.
void TestSchema::installationRows()
{
    TempHome home;
    auto database = datastore::openDatabase();
    QCOMPARE(column(*database, QStringLiteral("TbMemb"), QStringLiteral("Membro"), QStringLiteral("CdMem")),
             (QStringList{QStringLiteral("1=Ativo"), QStringLiteral("2=Inativo"), QStringLiteral("3=Criança"),
                          QStringLiteral("4=Congregado")}));
    QCOMPARE(
        column(*database, QStringLiteral("TbReuCtr"), QStringLiteral("Controle"), QStringLiteral("Cod")),
        (QStringList{QStringLiteral("1=Presente"), QStringLiteral("2=Justificativa"), QStringLiteral("3=Ausente")}));
    QCOMPARE(database->lookup(QStringLiteral("TbEstCiv"), QStringLiteral("CdEstCiv"), 2, QStringLiteral("EstadoCivil"))
                 .toString(),
             QStringLiteral("Casado(a)"));
    QCOMPARE(database->count(QStringLiteral("TbConFig")), 1);

    // TbIgr is counted and opened only after the table password is registered.
    database->registerPassword(datastore::SystemSettings::tablePassword());
    QCOMPARE(database->count(QStringLiteral("TbIgr")), 1);
    db::Table igr(*database, QStringLiteral("TbIgr"));
    igr.open();
    QVERIFY(igr.isNull(QStringLiteral("Igreja")));

    // Opening the same file again adds nothing.
    database.reset();
    auto again = datastore::openDatabase();
    QVERIFY(!again->wasCreated());
    QCOMPARE(again->count(QStringLiteral("TbMemb")), 4);
    QCOMPARE(again->count(QStringLiteral("TbLogin")), 2);
}

// The setting is written before openDatabase because the login rows are seeded when the database
// is created. Each seeded password must be stored as a hash: the plain text does not appear in it,
// verify() accepts the setting's value, and it rejects a different password.
void TestSchema::initialPasswordsAreHashedFromTheSetting()
{
    TempHome home;
    os::Settings::setValue(QStringLiteral("Database/InitialPassword"), QStringLiteral("segredo"));
    auto database = datastore::openDatabase();
    db::Table users(*database, QStringLiteral("TbLogin"));
    users.setOrder(QStringList{QStringLiteral("Usuario")});
    users.open();
    QCOMPARE(users.recordCount(), 2);
    QStringList names;
    // moveTo visits rows 0 to recordCount() - 1 in Usuario order. The names are sorted afterwards,
    // so the index's ordering of upper and lower case does not affect the comparison.
    for (int row = 0; row < users.recordCount(); ++row) {
        users.moveTo(row);
        names.append(users.asString(QStringLiteral("Usuario")));
        const QString stored = users.asString(QStringLiteral("Senha"));
        QVERIFY(!stored.contains(QStringLiteral("segredo")));
        QVERIFY(crypto::PasswordHash::verify(QStringLiteral("segredo"), stored));
        QVERIFY(!crypto::PasswordHash::verify(QStringLiteral("864"), stored));
    }
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Kelma"), QStringLiteral("sacrium")}));
}

// Every code field of every table leads to a code table that exists, by a key and a text it has; the fields the
// screens pick from drop-downs are all in the catalogue.
void TestSchema::codeLookupsNameRealTables()
{
    // codeLookup returns null for a field without a lookup. Each lookup found must name a declared
    // table that has both the key and the text field, and the source field must be numeric. The
    // count of more than 40 sets a floor, so losing many lookups at once fails the test.
    const db::SchemaDef& s = datastore::schema();
    int found = 0;
    for (const db::TableDef& t : s.tables) {
        for (const db::FieldDef& f : t.fields) {
            const datastore::CodeLookup* l = datastore::codeLookup(t.name, f.name);
            if (!l)
                continue;
            ++found;
            const QString what = t.name + u'.' + f.name + QStringLiteral(" -> ") + l->table;
            const db::TableDef* code = s.table(l->table);
            QVERIFY2(code, qPrintable(what));
            QVERIFY2(code->field(l->key), qPrintable(what + u'.' + l->key));
            QVERIFY2(code->field(l->text), qPrintable(what + u'.' + l->text));
            QVERIFY2(f.isNumeric(), qPrintable(what));
        }
    }
    QVERIFY(found > 40);
    // std::tuple on the first element fixes the type of the braced list. Each pair must lead to
    // exactly the code table given, for example TbCad.CdCargo to TbMinis2.
    for (const auto& [table, field, codeTable] : {std::tuple{"TbCad", "CdBai", "TbBairro"},
                                                  {"TbIgr2", "CdBairro", "TbBairro"},
                                                  {"TbCad", "CdCidNasc", "TbCidade"},
                                                  {"TbCad", "CdCargo", "TbMinis2"},
                                                  {"TbCad", "Membro", "TbMemb"},
                                                  {"TbEclesi", "CdMinist", "TbMinis1"},
                                                  {"TbReuniao", "CdTema", "TbReuTem"}}) {
        const datastore::CodeLookup* l = datastore::codeLookup(QLatin1String(table), QLatin1String(field));
        QVERIFY2(l, field);
        QCOMPARE(l->table, QLatin1String(codeTable));
    }
    // A lookup also names the form used to maintain its code table.
    QCOMPARE(datastore::codeLookup(QStringLiteral("TbCad"), QStringLiteral("CdBai"))->form,
             QStringLiteral("TFCadBairro"));
    QVERIFY(!datastore::codeLookup(QStringLiteral("TbCad"), QStringLiteral("Nome")));
    // Lookups are keyed by table and field. TbMemb.Membro is the text column of a code table, not
    // a code field, so it has no lookup even though TbCad.Membro has one.
    QVERIFY(!datastore::codeLookup(QStringLiteral("TbMemb"), QStringLiteral("Membro")));
}

// Builds a current database, rolls its stored version back to 2 and closes it by leaving the
// scope. The second open must then report schema().version, and the widened fields must round-trip
// values that the old sizes could not hold.
void TestSchema::olderDatabaseTakesWiderFields()
{
    TempHome home;
    {
        // A database of version 2, whose family address held 40 letters and whose planned activities a 16-bit
        // visitor code (sizes only the server keeps).
        auto old = datastore::openDatabase();
        if (old->location().isServer()) {
            db::RawAccess::execute(*old, QStringLiteral("ALTER TABLE \"TbFam\" ALTER COLUMN \"End\" TYPE varchar(40)"));
            db::RawAccess::execute(*old,
                                   QStringLiteral("ALTER TABLE \"TbVisPed\" ALTER COLUMN \"CdVisita\" TYPE smallint"));
            db::RawAccess::execute(*old, QStringLiteral("UPDATE sacrium_schema SET version = 2"));
        } else {
            // Locally, only the version number is rolled back. The second open must still end at
            // the current version.
            db::RawAccess::execute(*old, QStringLiteral("PRAGMA user_version = 2"));
        }
    }
    auto database = datastore::openDatabase();
    QCOMPARE(db::RawAccess::userVersion(*database), datastore::schema().version);
    const QString address = QStringLiteral("Avenida Comendador Leão de Albuquerque, 1234 - B");
    // Guards the test data itself: the address must exceed the old 40-letter size for the check to
    // mean anything.
    QVERIFY(address.size() > 40);
    // insert() returns the new row's key, which is used below as the CodFam value to look the row
    // up by.
    const qint64 family = database->insert(QStringLiteral("TbFam"), {{QStringLiteral("End"), address}});
    QCOMPARE(
        database->lookup(QStringLiteral("TbFam"), QStringLiteral("CodFam"), family, QStringLiteral("End")).toString(),
        address);
    // 40000 is beyond the smallint range, which ends at 32,767.
    const qint64 plan = database->insert(QStringLiteral("TbVisPed"), {{QStringLiteral("CdVisita"), 40000}});
    QCOMPARE(
        database->lookup(QStringLiteral("TbVisPed"), QStringLiteral("Reg"), plan, QStringLiteral("CdVisita")).toInt(),
        40000);
}

// Drops the birthday index and marks the database as version 3, then reopens it; the upgrade must
// create the index again. Stored names are matched case-insensitively both when the drop is
// confirmed and after the reopen.
void TestSchema::olderDatabaseGetsTheBirthdayIndex()
{
    TempHome home;
    const QString stored = db::TableDef::storedIndexName(QStringLiteral("TbAniv"), QStringLiteral("Is_DatAniv"));
    {
        auto old = datastore::openDatabase(); // a version 3 database knew no birthday index
        old->dropIndex(old->table(QStringLiteral("TbAniv")), QStringLiteral("Is_DatAniv"));
        QVERIFY(!old->storedIndexes(QStringLiteral("TbAniv")).contains(stored, Qt::CaseInsensitive));
        if (old->location().isServer())
            db::RawAccess::execute(*old, QStringLiteral("UPDATE sacrium_schema SET version = 3"));
        else
            db::RawAccess::execute(*old, QStringLiteral("PRAGMA user_version = 3"));
    }
    auto database = datastore::openDatabase();
    QCOMPARE(db::RawAccess::userVersion(*database), datastore::schema().version);
    QVERIFY(database->storedIndexes(QStringLiteral("TbAniv")).contains(stored, Qt::CaseInsensitive));
}

// Builds a main() that runs the tests without a GUI application object. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
