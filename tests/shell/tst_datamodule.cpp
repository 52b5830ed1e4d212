/*
 * Builds one installation in which a member row, a pastor row and a participation row carry codes
 * that point into the code tables, then checks that the data module's three shared tables turn
 * each code into its text. initTestCase fills the code tables through code(), which returns each
 * new row's key, and stores those keys in the member, participation and pastor rows; the data
 * module is built only after every row exists. component() hands out the module's tables, opening
 * each on first use and leaving it open, so a table's current record carries from one case to the
 * next. One last case builds its own member table through the lookup registry to check the marked
 * field names.
 */
#include "TestInstallation.h"
#include "datastore/MemberLookups.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedDialogs.h"
#include "forms/TDm.h"

#include <QtTest>

#include <memory>

namespace {

// The lookup fields each shared table shows, with the text they resolve to on the fixture below.
using Resolved = QList<QPair<QString, QString>>;

// Sixteen lookups on the member row; the three UF entries follow three different city codes
// (CdCidade, CdCidNasc, CdCidBatismo), so each one expects another state, and Data_Cons is read
// through the participation row that the member points to.
const Resolved kMember{
    {"Cidade", "Campinas"},
    {"UF", "SP"},
    {"UF_Nasc", "PE"},
    {"UF_CidBat", "BA"},
    {"EstadoCivil", "Casado(a)"},
    {"Naci_on", "Brasileira"},
    {"Bairro", "Centro"},
    {"Profissao", "Professora"},
    {"Instrucao", "Superior"},
    {"Ministerio", "Louvor"},
    {"Fun_cao", "Regente"},
    {"Situacao", "Em comunhão"},
    {"Admissao", "Batismo"},
    {"Remocao", "Mudança"},
    {"Data_Cons", "12/05/2019"},
    {"Igre_ja", "Betel"},
};
// The pastor uses a neighbourhood and a city other than the member's, so a pastor lookup wired to
// the member's codes would show the wrong text.
const Resolved kPastor{{"Bairro", "Jardim"}, {"Cidade", "Recife"}, {"UF", "PE"}};
// The participation row's ministry and role are other rows than the member's own ministry and
// role, so a lookup that reads the wrong table shows the wrong text.
const Resolved kParticipation{{"Ministe_rio", "Jovens"}, {"Car_go", "Líder"}};

} // namespace

// Every case shares the installation and data module built in initTestCase; nothing writes, so
// cases affect each other only through the current record of each open table.
class TestDataModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing here writes: one installation serves every case.
    void initTestCase();
    void cleanupTestCase();

    void lookupsResolveTheCodes_data();
    void lookupsResolveTheCodes();
    void eachTableDeclaresExactlyItsLookups_data();
    void eachTableDeclaresExactlyItsLookups();
    void emptyCodesShowNothing();
    void registryNamesThePairsApart();

private:
    // A row of `table` with `text` in `field`, after `decoys` other rows, so that no two code tables give the
    // member the same code and a lookup on the wrong code field reads another text.
    int code(const QString& table, const QString& field, const QString& text, int decoys, const QVariantMap& more = {});
    db::Table& component(const QString& name);

    // Owns the database that m_db points at, so it must outlive m_dm.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Built over *m_db only after all fixture rows are inserted.
    std::unique_ptr<forms::TDm> m_dm;
    // The installation gets this object by reference, so cleanupTestCase resets the installation
    // while it still exists.
    ui::ScriptedDialogs m_dialogs;
};

// Each decoy copies `more` and differs only in `field`, as Outro 0, Outro 1 and so on; the real
// row is inserted last and its key is returned, so a call with one decoy skips one key before the
// real row.
int TestDataModule::code(const QString& table, const QString& field, const QString& text, int decoys,
                         const QVariantMap& more)
{
    for (int i = 0; i < decoys; ++i) {
        QVariantMap decoy = more;
        decoy.insert(field, QStringLiteral("Outro %1").arg(i));
        m_db->insert(table, decoy);
    }
    QVariantMap values = more;
    values.insert(field, text);
    // The key that insert returns is narrowed to int so it can be stored as a code value.
    return int(m_db->insert(table, values));
}

void TestDataModule::initTestCase()
{
    // One installation for the whole run, reporting its messages through m_dialogs.
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();

    const QString cidade = QStringLiteral("Cidade");
    // TbCidade ends up as Campinas, Outro 0, Recife, Outro 0, Salvador, so the three cities get
    // distinct keys, and each real city carries the UF that kMember expects for the code field
    // pointing at it: SP, PE, BA.
    const int campinas = code(QStringLiteral("TbCidade"), cidade, QStringLiteral("Campinas"), 0, {{"UF", "SP"}});
    const int recife = code(QStringLiteral("TbCidade"), cidade, QStringLiteral("Recife"), 1, {{"UF", "PE"}});
    const int salvador = code(QStringLiteral("TbCidade"), cidade, QStringLiteral("Salvador"), 1, {{"UF", "BA"}});
    // Centro comes after two decoys and Jardim right after it, so the member's and the pastor's
    // neighbourhood codes differ.
    const int centro = code(QStringLiteral("TbBairro"), QStringLiteral("Bairro"), QStringLiteral("Centro"), 2);
    const int jardim = code(QStringLiteral("TbBairro"), QStringLiteral("Bairro"), QStringLiteral("Jardim"), 0);
    const int nacion = code(QStringLiteral("TbNacion"), QStringLiteral("Nacion"), QStringLiteral("Brasileira"), 3);
    const int profs = code(QStringLiteral("TbProfs"), QStringLiteral("Profissao"), QStringLiteral("Professora"), 4);
    const int inst = code(QStringLiteral("TbInstr"), QStringLiteral("GrauInstrucao"), QStringLiteral("Superior"), 5);
    // Both ministries share TbMinis1: the member points at Louvor and the participation row at
    // Jovens.
    const int louvor = code(QStringLiteral("TbMinis1"), QStringLiteral("Ministerio"), QStringLiteral("Louvor"), 6);
    const int jovens = code(QStringLiteral("TbMinis1"), QStringLiteral("Ministerio"), QStringLiteral("Jovens"), 0);
    // Each role names its parent ministry through CdMinis1: Regente sits under the member's
    // ministry, Líder under the participation row's.
    const int regente = code(QStringLiteral("TbMinis2"), QStringLiteral("SubMinisterio"), QStringLiteral("Regente"), 7,
                             {{"CdMinis1", louvor}});
    const int lider = code(QStringLiteral("TbMinis2"), QStringLiteral("SubMinisterio"), QStringLiteral("Líder"), 0,
                           {{"CdMinis1", jovens}});
    const int situ = code(QStringLiteral("TbSituc"), QStringLiteral("Situacao"), QStringLiteral("Em comunhão"), 8);
    const int adm = code(QStringLiteral("TbAdm"), QStringLiteral("Admissao"), QStringLiteral("Batismo"), 9);
    const int rem = code(QStringLiteral("TbRem"), QStringLiteral("Remocao"), QStringLiteral("Mudança"), 10);
    const int betel = code(QStringLiteral("TbIgr2"), QStringLiteral("Igreja"), QStringLiteral("Betel"), 11);

    // The code fields nobody sets must not borrow a neighbour's value: the empty member comes first in the table.
    m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Vazio"}});
    // CdEstCiv is the only code not created above, so its expected text must come from rows a new
    // installation already has.
    const int ana = int(m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Ana"},
                                                               {"CodIgr", betel},
                                                               {"CdCidade", campinas},
                                                               {"CdCidNasc", recife},
                                                               {"CdCidBatismo", salvador},
                                                               {"CdEstCiv", 2},
                                                               {"CdNacion", nacion},
                                                               {"CdBai", centro},
                                                               {"CdProfs", profs},
                                                               {"CdInst", inst},
                                                               {"CdMin", louvor},
                                                               {"CdCargo", regente},
                                                               {"CdSitu", situ},
                                                               {"CdAdm", adm},
                                                               {"CdRem", rem}}));
    // The participation row needs the member's key, so it can only be inserted once the member
    // exists.
    const int eclesia = int(m_db->insert(QStringLiteral("TbEclesi"), {{"CdIgreja", betel},
                                                                      {"CdMembro", ana},
                                                                      {"CdMinist", jovens},
                                                                      {"CdCargo", lider},
                                                                      {"DataEntrada", QDate(2018, 1, 7)},
                                                                      {"DataConsagracao", QDate(2019, 5, 12)}}));
    // The member learns its participation row only now; this link is how Data_Cons on the member
    // reaches DataConsagracao.
    m_db->update(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Registro"), ana), {{"CdEclesia", eclesia}});
    // No case locates a record in TbPastor, so the cases rely on this row being current when that
    // table opens.
    m_db->insert(QStringLiteral("TbPastor"), {{"Nome", "Pr. Davi"}, {"CdBairro", jardim}, {"CdCidade", recife}});

    // Built after every insert; its tables are opened later, on first use in component().
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestDataModule::cleanupTestCase()
{
    // The module goes first because it refers to the database the installation owns; the
    // installation goes while m_dialogs, which it was given, still exists.
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

db::Table& TestDataModule::component(const QString& name)
{
    // Any name other than TbCad or TbPastor yields TbEclesia.
    db::Table& t = name == QStringLiteral("TbCad")      ? m_dm->TbCad
                   : name == QStringLiteral("TbPastor") ? m_dm->TbPastor
                                                        : m_dm->TbEclesia;
    // Opened once and left open, so a record located by one case is still current in the next.
    if (!t.isActive())
        t.open();
    return t;
}

// One row per lookup field, named table.field, e.g. TbCad.UF_Nasc expecting PE.
void TestDataModule::lookupsResolveTheCodes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    const QList<QPair<QString, Resolved>> tables{
        {"TbCad", kMember}, {"TbPastor", kPastor}, {"TbEclesia", kParticipation}};
    for (const auto& [table, resolved] : tables)
        for (const auto& [field, text] : resolved)
            QTest::addRow("%s.%s", qPrintable(table), qPrintable(field)) << table << field << text;
}

void TestDataModule::lookupsResolveTheCodes()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, text);
    // TbCad holds two members and emptyCodesShowNothing moves to the empty one, so every TbCad row
    // locates the filled member again before reading.
    db::Table& t = component(table);
    if (table == QStringLiteral("TbCad"))
        QVERIFY(t.locate(db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Ana"))));
    QCOMPARE(t.displayText(field), text);
}

void TestDataModule::eachTableDeclaresExactlyItsLookups_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("lookups");
    // The expected names are the field names of the same Resolved lists, so a new lookup needs its
    // resolved text added there too.
    for (const auto& [table, resolved] :
         QList<QPair<QString, Resolved>>{{"TbCad", kMember}, {"TbPastor", kPastor}, {"TbEclesia", kParticipation}}) {
        QStringList names;
        for (const auto& entry : resolved)
            names << entry.first;
        QTest::newRow(qPrintable(table)) << table << names;
    }
}

void TestDataModule::eachTableDeclaresExactlyItsLookups()
{
    QFETCH(QString, table);
    QFETCH(QStringList, lookups);
    db::Table& t = component(table);
    // All field names minus the stored field definitions leave the fields the table adds on top,
    // which must be exactly the lookups; removeOne drops one match per definition.
    QStringList declared = t.fieldNames();
    for (const db::FieldDef& f : t.fields())
        declared.removeOne(f.name);
    // Both sides sorted so declaration order does not matter.
    declared.sort();
    lookups.sort();
    QCOMPARE(declared, lookups);
}

void TestDataModule::emptyCodesShowNothing()
{
    db::Table& members = component(QStringLiteral("TbCad"));
    // Every kMember field, Data_Cons included, must read empty here; the field name is the failure
    // message.
    QVERIFY(members.locate(db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Vazio"))));
    for (const auto& [field, text] : kMember)
        QVERIFY2(members.displayText(field).isEmpty(), qPrintable(field));
}

void TestDataModule::registryNamesThePairsApart()
{
    // A table of its own, so the marked names never touch the module's shared TbCad.
    db::Table members(*m_db, QStringLiteral("TbCad"));
    datastore::addMemberLookups(members, datastore::kMarkedMemberNames);
    members.open();
    QVERIFY(members.locate(db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Ana"))));
    // Four pairs take marked names; the plain spellings of those four must then be absent.
    const Resolved marked{
        {"Cida_de", "Campinas"}, {"U_F", "SP"}, {"Estado_Civil", "Casado(a)"}, {"Ministe_rio", "Louvor"}};
    for (const auto& [field, text] : marked)
        QCOMPARE(members.displayText(field), text);
    for (const char* plain : {"Cidade", "UF", "EstadoCivil", "Ministerio"})
        QVERIFY2(!members.hasField(QString::fromLatin1(plain)), plain);
    // A lookup outside the four pairs keeps its plain name and still resolves.
    QCOMPARE(members.displayText(QStringLiteral("UF_Nasc")), QStringLiteral("PE"));
}

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
