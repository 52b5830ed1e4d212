/*
 * Holds the database schema to a written register of every table and field, and checks that a
 * value at each field's limit survives a save while one step past it is refused. The Register
 * lines feed registerRows(), which makes one data row per table. fieldsAsTheRegisterGivesThem()
 * compares those rows with the schema's fields as described() renders them.
 * valuesAtTheLimitsAreKept() turns them into RegisterField values through parsed(), and
 * fullValue() and pastTheLimit() build its inputs from those. One database, opened in
 * initTestCase() with the table password registered, is shared by all cases.
 */
#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Table.h"

#include <QSet>
#include <QtTest>
#include <iterator>

using db::FieldType;

namespace {

// Every field of every table, in the order of the table's structure, as the register gives it:
// autoinc, int (32-bit), smallint (16-bit), float, A<n> (text of at most n characters), date, time, logical,
// memo, picture; "required" when the field must be filled. Member references are 32-bit, so that every
// register number fits; TbLogin.Senha holds a password hash; TbUf, TbEstado and TbObreiro carry a name beside
// their key. Where the register leaves a length open (Admissao, GrauInstrucao, Profissao, Campo, TbCampo.Obs,
// TbDatCom's fields), the line holds the choice made for this database.
const char* const Register[] = {
    "TbAcesso: Reg autoinc; Usuario A12; Data date; HoraInicio time; HoraFim time; Tempo time; Login logical",
    "TbAdm: CodAdm autoinc; Admissao A40",
    "TbAgFon: Registro autoinc; CdIgr2 smallint; Nome A50; Endereco A50; Bairro A40; Cidade A40; Uf A2; Fone1 A12; "
    "Fone2 A12; Fone3 A12; Local1 A20; Local2 A20; Local3 A20; Email1 A50; Email2 A50",
    "TbAniv: Registro int; DatAniv A5; Memb A3; CdIgr2 smallint",
    "TbAtas: Reg autoinc; Data date; Ata memo; CdIgr2 smallint",
    "TbBairro: CodBairr autoinc; Bairro A30 required",
    "TbDatCom: Reg autoinc; Mes smallint; Dia smallint; Comemoracao A60",
    "TbInstr: CodInst autoinc; GrauInstrucao A40",
    "TbCad: Registro autoinc; Nome A40 required; CodIgr smallint; CdAss int; Sx A1; Foto A100; CdEstCiv smallint; "
    "DataCasamento date; Conjuge A40; Pai A40; Mae A40; Endereco A50; CdBai int; CdCidade smallint; Cep A12; "
    "Fone A20; Celular A20; DataNascimento date; DiaAniv A5; CdCidNasc smallint; CdNacion smallint; CdProfs int; "
    "FoneComercial A20; Email A50; LocalTrab A30; CdInst int; CPF A14; RGI A25; Membro smallint; "
    "CdEclesia smallint; CdMin int; CdCargo smallint; CdSitu int; DataBatismo date; PrOficiante A30; "
    "LocBatismo A30; CdCidBatismo smallint; BatEspSan logical; DataBatEspSan date; DataAdmissao date; CdAdm int; "
    "ObsAdm A30; DataExclusao date; CdRem int; Obs A120; TransferidoDe A40; DataCad date; Alteracao date; "
    "Historico memo; Idade smallint; Ativo logical; TituloEleitor A24; TipoSangue A4; CdSangue smallint; "
    "CodGeral int; LiderFam logical; CdFamilia smallint; TemFilho logical; Avo logical; Sapato smallint; "
    "Cintura smallint; Camisa A2; Altura smallint; Peso smallint; CdCredencial smallint; PrintCredencial logical; "
    "DataConsag date",
    "TbMinis1: CodMnt autoinc; Ministerio A30 required",
    "TbProfs: CodProfs autoinc; Profissao A40",
    "TbRem: CodRem autoinc; Remocao A30",
    "TbCeps: Cep A9 required; Tipo A3 required; Nome A50 required; CdBairro smallint; CdCidade smallint; De_Ate A30",
    "TbSituc: CodSitu autoinc; Situacao A30",
    "TbUf: Estado A2; Nome A40",
    "TbEvento: Reg autoinc; Data date; Titulo A30; Evento memo; CdIgr2 smallint",
    "TbFam: CodFam autoinc; CdIgr2 smallint; Lider int; LidNom A40; End A50; CdBai float; Detalhes memo",
    "TbGrFam: RegMem int; CodFam float; CdIgr2 smallint",
    "TbPatrim: Cod autoinc; Nome A30 required; Quantidade float required; Marca A20; Modelo A20; Serie A20; "
    "Estado A30; CdMinist int required; Responsavel A30; Local A30; DataEntrada date; Historico A40; "
    "DataSaida date; Motivo A40; CodIgr2 smallint; Obs memo",
    "TbVisita: CodVis autoinc; CdIgr2 smallint; Nome A40; Endereco A40; CdBairro smallint; CdCidade smallint; "
    "Cep A12; DataVisita date; Fone A12; Obs A50",
    "TbLogin: Usuario A12; Senha A128",
    "TbTarefa: Cod autoinc; Data date; Hora time; Atividade A60; Obs memo; Fone A20; Celular A20; "
    "Realizado logical; DataOk date",
    "TbMemb: CdMem autoinc; Membro A20",
    "TbAniCar: Reg autoinc; Text memo; SaudF A50; SaudM A50; SaudFont A30; SuadSize smallint; TextFont A30; "
    "TextSize smallint",
    "TbCerBat: Reg autoinc; Texto memo; TextoFonte A30; TextoSize smallint; TextoCor A12; Voto memo; Moldura A70; "
    "Fonte1 A30; Size1 smallint; Cor1 A12; Fonte2 A30; Size2 smallint; Cor2 A12",
    "TbConvt: Reg autoinc; Cabecalho A20; Texto memo; Data date; Formato smallint required; CabFont A35; "
    "CabCor A20; CabSize smallint; TexFont A35; TexCor A20; TexSize smallint",
    "TbCrtApr: Reg autoinc; Saudacao A50; Text memo",
    "TbCrtTrs: Reg autoinc; CodMem int; Igreja A50; Endereco A50; Bairro A40; Cidade A40; Uf A2; Cep A12; "
    "Contato A40; Distrito A40; Orgao A40; Ata float; DataAta date; DataAss date; Voto float; DataEnvio date; "
    "DataConf date; TransfOk logical; CdIgr2 smallint",
    "TbGrup1: RegGrup autoinc; NomeGrup A40; Lider int; CdIgr2 smallint",
    "TbGrup2: Reg autoinc; CodGrup1 int; CodMem int; NomeAbr A12",
    "TbCrtPed: Reg autoinc; CdIgr2 smallint; Igreja A50; End A50; Bairro A40; Cidade A40; Uf A2; Cep A12; "
    "Distrito A30; Orgao A30; Nome A40; DataNasc date; DataBat date; Conjuge A40; ConjDtNas date; ConjDtBat date; "
    "Filho1 A40; F1DtNas date; F1DtBat date; Filho2 A40; F2DtNas date; F2DtBat date; Filho3 A40; F3DtNas date; "
    "F3DtBat date; Filho4 A40; F4DtNas date; F4DtBat date; Filho5 A40; F5DtNas date; F5DtBat date; DataPed date; "
    "DataRetorno date; DataAceite date; Aceite logical",
    "TbIgr2: Reg2 autoinc; CdCampo smallint; Igreja A30 required; Ativo logical; Endereco A40; CdBairro smallint; "
    "CdCidade smallint; Cep A12; CaixaPostal float; CaixaCep A12; IgrejaFone A12; IgrejaEmail A50; Cnpj A20; "
    "CdPastor int; CdTesoureiro int; CdSecretario int",
    "TbPastor: CodPastor autoinc; Ativo logical; Nome A50 required; Sexo A1; DataNasc date; RG A20; Cpf A15; "
    "Conjuge A50; Endereco A50; CdBairro smallint; CdCidade smallint; Cep A12; Mail A50; Fone A12; Celular A12; "
    "DataOrdenacao date; DataEntrada date; DataSaida date; Obs memo",
    "TbReuPres: Cod autoinc; CdReuniao smallint; CdIgreja smallint; CdMem int; CdAss int; CdMin smallint; "
    "Data date; HoraIni time; HoraFim time; CdControle smallint; Obs A50",
    "TbEclesi: Cod autoinc; CdIgreja smallint required; CdMembro int required; CdMinist smallint required; "
    "CdCargo smallint required; DataEntrada date required; DataSaida date; DataConsagracao date; "
    "ObjetivoEntrada A50; MotivoSaida A50; Obs A100; Ativo logical",
    "TbCidade: CdCidade autoinc; Cidade A40 required; UF A2 required",
    "TbReuniao: Cod autoinc; CdTema smallint required; Objetivo A35 required; Data date required; "
    "HoraIni time required; HoraFim time; Lista logical; Fecha logical; Realizada logical; Palestrantes A50; "
    "Obs A50; Historico memo",
    "TbReuMin: Cod autoinc; CdReuniao smallint; CdMinis smallint",
    "TbReuCtr: Cod int; Controle A15",
    "TbReuTem: Cod autoinc; Tema A20 required",
    "TbNacion: Cod autoinc; Nacion A20",
    "TbSetor: Cod smallint required; Setor A30",
    "TbMinis2: Cod autoinc; CdMinis1 smallint; SubMinisterio A25 required",
    "TbTranSet: Cod autoinc; CdIgreja smallint required; CdMembro int required; ParaSetor A30; Local A30; "
    "Data date required; CdMinisterio smallint; CdCargo smallint; DataCons date; Obs memo",
    "TbCartaRecom: Cod autoinc; CdIgreja smallint required; CdMembro int required; ParaSetor A30; Local A30; "
    "Data date required; CdMinisterio smallint; CdCargo smallint; DataCons date",
    "TbObreiro: CdMin autoinc; Nome A40",
    "TbCartMud: Reg autoinc; CdIgreja smallint; CdMembro int; Congregacao A20; Cidade A30; Local A30; Data date; "
    "CdMinisterio smallint; CdCargo smallint; DataConsagracao date; Obs memo",
    "TbEstCiv: CdEstCiv autoinc; EstadoCivil A20",
    "TbCampo: CodCampo autoinc; Campo A40; Obs A100",
    "TbVisPed: Reg autoinc; CdIgr2 smallint; CdVisita int; CdAtividade smallint; Data date; Hora time; "
    "Respons A20; Obs memo; AtivOk logical",
    "TbVisitb: Reg autoinc; CdVisita int; Data date; Atividade A100",
    "TbVisAtv: CodAtiv autoinc; Atividade A25",
    "TbEstado: UF A2; Nome A40",
    "TbSangue: Cod autoinc; Nome A10",
    "TbControle: Cod autoinc; Controle A20; Imagem picture",
    "TbCredencial: Cod autoinc; Nome A30; DataValidade date",
    "TbConFig: Desc A20; Atalho A70; FundoTela A100; LogoTela A100; LogoPrint A100; Img1PrintCartMem A100; "
    "Img2PrintCartMem A100; TopCartaMudanca smallint; LeftCartaMudanca smallint; TopCartaTransfSetor smallint; "
    "LeftCartaTransfSetor smallint; TopCartaRecom smallint; LeftCartaRecom smallint; TopFichaMembro smallint; "
    "LeftFichaMembro smallint; CdIgreja smallint; TopCartaoMembro smallint; LeftCartaoMembro smallint; "
    "EtiqLeft float; EtiqTop float; EtiqAltura float; EtiqEpaco float",
    "TbIgr: Igreja A60; Missao A50; Endereco A50; Bairro A30; Cidade A30; Uf A2; Cep A9; Logotipo picture; "
    "LogIni logical; IgrFone A20; IgrMail A40; IgrSite A40; Pastor A30; FunPst A20; FonePst A12; CelularPst A12; "
    "Secretario A30; FoneSecr A12; CelularSecr A12; Tesoureiro A30; FoneTes A12; CelularTes A12; CNPJ A20; "
    "Codigo smallint; TelaFundo A120",
    "TbCargos: CodCarg autoinc; Cargo A30 required; CdMinisterio smallint",
};

// The declaration in the register's own words, so a difference reads like the register.
QString described(const db::FieldDef& f)
{
    // Builds the register's spelling of the field's type, such as "A40" for a 40-character text,
    // so a failing comparison shows both sides in the register's words.
    QString type;
    // The switch has no default; no register line uses datetime, so a datetime field in the schema
    // would show up as a mismatch.
    switch (f.type) {
    case FieldType::AutoInc:
        type = QStringLiteral("autoinc");
        break;
    case FieldType::Integer:
        type = QStringLiteral("int");
        break;
    case FieldType::SmallInt:
        type = QStringLiteral("smallint");
        break;
    case FieldType::Float:
        type = QStringLiteral("float");
        break;
    case FieldType::Text:
        type = QStringLiteral("A%1").arg(f.length);
        break;
    case FieldType::Date:
        type = QStringLiteral("date");
        break;
    case FieldType::Time:
        type = QStringLiteral("time");
        break;
    case FieldType::DateTime:
        type = QStringLiteral("datetime");
        break;
    case FieldType::Logical:
        type = QStringLiteral("logical");
        break;
    case FieldType::Memo:
        type = QStringLiteral("memo");
        break;
    case FieldType::Picture:
        type = QStringLiteral("picture");
        break;
    }
    // An autoinc is always filled, by the database.
    const bool required = f.required && f.type != FieldType::AutoInc;
    // Example: a required 40-character Nome gives "Nome A40 required"; an autoinc key gives "Reg
    // autoinc" whatever its required flag.
    return f.name + u' ' + type + (required ? QStringLiteral(" required") : QString());
}

// One field of a register line: "Nome A40 required".
struct RegisterField {
    QString name;
    QString type; // "A" for a text, then `length`
    // Set only for texts; 0 for every other type.
    int length = 0;
    bool required = false;
};

// Example: "Nome A40 required" gives name Nome, type A, length 40 and required. "Reg autoinc"
// gives type autoinc and length 0. A missing word reads as an empty string, so a field of two
// words is never required.
RegisterField parsed(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    RegisterField f;
    f.name = words.value(0);
    f.type = words.value(1);
    f.required = words.value(2) == QLatin1String("required");
    // The test is case-sensitive, so "autoinc", which starts with a lowercase a, is not taken for
    // a text.
    if (f.type.startsWith(u'A')) {
        f.length = f.type.mid(1).toInt();
        f.type = QStringLiteral("A");
    }
    return f;
}

// A value at the field's limit: the full length of a text, the largest number of an integer kind.
QVariant fullValue(const RegisterField& f)
{
    // 36 characters, accented letters included, repeated and then cut to the wanted length.
    static const QString letters = QStringLiteral("Conceição Graça Ávila Muñoz Pêssego ");
    if (f.type == QLatin1String("A"))
        return letters.repeated(f.length / letters.size() + 1).left(f.length);
    if (f.type == QLatin1String("memo"))
        return letters.repeated(40);
    if (f.type == QLatin1String("int"))
        return 2147483647;
    if (f.type == QLatin1String("smallint"))
        return 32767;
    if (f.type == QLatin1String("float"))
        return 1234.75;
    if (f.type == QLatin1String("date"))
        return QDate(2024, 2, 29);
    if (f.type == QLatin1String("time"))
        return QTime(23, 59, 58);
    if (f.type == QLatin1String("logical"))
        return true;
    if (f.type == QLatin1String("picture"))
        return QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    // An invalid variant, which every caller skips.
    return {}; // autoinc: the database's to fill
}

// One step past the limit and the refusal it meets, for the kinds that have a limit.
QPair<QVariant, QString> pastTheLimit(const RegisterField& f)
{
    if (f.type == QLatin1String("A"))
        return {fullValue(f).toString() + u'x',
                QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.").arg(f.name).arg(f.length)};
    const QString outOfRange = QStringLiteral("O valor %1 está fora do intervalo do campo '%2'.");
    if (f.type == QLatin1String("int"))
        return {qlonglong(2147483648LL), outOfRange.arg(QStringLiteral("2147483648"), f.name)};
    if (f.type == QLatin1String("smallint"))
        return {32768, outOfRange.arg(QStringLiteral("32768"), f.name)};
    // Memo, float, date, time, logical, picture and autoinc get an invalid pair, which the caller
    // skips.
    return {};
}

// What stops a row from being saved with `field` set to `value`; the row is left as it was.
QString refusal(db::Table& t, const QString& field, const QVariant& value)
{
    // Stays "(saved)" when neither setValue nor post throws, so a refusal that was expected but
    // never came shows as this text.
    QString message = QStringLiteral("(saved)");
    try {
        t.edit();
        t.setValue(field, value);
        t.post();
    } catch (const db::DbError& e) {
        message = e.message();
    }
    // Reached after the catch as well, so cancel follows a refused value as well as a saved one.
    t.cancel();
    return message;
}

// One row per table: its name and its register line cut into fields.
void registerRows()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    for (const char* line : Register) {
        const QString text = QString::fromUtf8(line);
        QStringList fields;
        // Each field text is trimmed and its inner runs of blanks collapsed, so " Membro A20"
        // becomes "Membro A20".
        for (const QString& f : text.section(u':', 1).split(u';'))
            fields.append(f.simplified());
        // The text before the colon names both the data row and the table column, e.g. TbMemb.
        QTest::newRow(qPrintable(text.section(u':', 0, 0))) << text.section(u':', 0, 0) << fields;
    }
}

} // namespace

class TestFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTableIsInTheRegister();
    void fieldsAsTheRegisterGivesThem_data();
    void fieldsAsTheRegisterGivesThem();
    void valuesAtTheLimitsAreKept_data();
    void valuesAtTheLimitsAreKept();
    void displayFormats_data();
    void displayFormats();
    void presentationAsTheRegisterGivesIt();

private:
    // Created once for the whole run; cleanupTestCase resets m_db before m_home.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

// One database for every table: creating one is slow, and each case writes only to its own table.
void TestFields::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    m_db = datastore::openDatabase();
    // Registered before any table is opened; churchHeaderNeedsTheTablePassword shows that reading
    // TbIgr without it throws DbError.
    m_db->registerPassword(datastore::SystemSettings::tablePassword());
}

void TestFields::cleanupTestCase()
{
    m_db.reset();
    m_home.reset();
}

void TestFields::everyTableIsInTheRegister()
{
    QSet<QString> registered;
    for (const char* line : Register)
        registered.insert(QString::fromUtf8(line).section(u':', 0, 0));
    QSet<QString> declared;
    for (const db::TableDef& t : datastore::schema().tables)
        declared.insert(t.name);
    // Both differences must be empty: no schema table may lack a register line, and no register
    // line may lack a table.
    QCOMPARE(declared - registered, QSet<QString>{});
    QCOMPARE(registered - declared, QSet<QString>{});
    // Sets merge duplicates, so the equal counts also catch a table named twice on either side.
    QCOMPARE(int(std::size(Register)), int(datastore::schema().tables.size()));
}

void TestFields::fieldsAsTheRegisterGivesThem_data()
{
    registerRows();
}

void TestFields::fieldsAsTheRegisterGivesThem()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    const db::TableDef* t = datastore::schema().table(table);
    QVERIFY(t);
    QStringList declared;
    for (const db::FieldDef& f : t->fields)
        declared.append(described(f));
    // The comparison is ordered: a field out of place fails just as a wrong type, length or
    // required flag does.
    QCOMPARE(declared, fields);
}

void TestFields::valuesAtTheLimitsAreKept_data()
{
    registerRows();
}

// Every field of a new row filled to the register's limit is saved and read back whole; one step further is
// refused with a message that names the field and its limit. The single-row tables take the values into their
// one row.
void TestFields::valuesAtTheLimitsAreKept()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QVector<RegisterField> registered;
    for (const QString& f : fields)
        registered.append(parsed(f));
    // A table without a primary key is treated as a single-row table, so its first row is edited
    // instead of a new row being appended.
    const QStringList keyFields = datastore::schema().table(table)->primaryKey;

    db::Table t(*m_db, table);
    t.open();
    if (keyFields.isEmpty()) {
        t.first();
        t.edit();
    } else {
        t.append();
    }
    QString saveError;
    try {
        // Autoinc fields get an invalid value from fullValue and are left for the database to
        // fill.
        for (const RegisterField& f : registered)
            if (fullValue(f).isValid())
                t.setValue(f.name, fullValue(f));
        // A false post fails the case, and a thrown DbError fails it too; its message is kept so
        // that the comparison below shows it.
        QVERIFY(t.post());
    } catch (const db::DbError& e) {
        saveError = e.message();
    }
    QCOMPARE(saveError, QString());

    // Read after the post, so an autoinc key holds the number the database gave.
    QVariantList key;
    for (const QString& k : keyFields)
        key.append(t.value(k));
    // A second Table opened afresh, so the values come from the database rather than from the
    // first table's edit.
    db::Table fresh(*m_db, table);
    fresh.open();
    if (key.isEmpty())
        fresh.first();
    else
        QVERIFY(fresh.findKey(key));
    for (const RegisterField& f : registered) {
        const QVariant expected = fullValue(f);
        if (!expected.isValid())
            continue;
        const QVariant stored = fresh.value(f.name);
        const QString what = table + u'.' + f.name + QStringLiteral(": ") + stored.toString();
        // Floats compare fuzzily, pictures byte for byte and integer kinds as 64-bit numbers; the
        // rest must be equal variants.
        if (f.type == QLatin1String("float"))
            QVERIFY2(qFuzzyCompare(stored.toDouble(), expected.toDouble()), qPrintable(what));
        else if (f.type == QLatin1String("picture"))
            QVERIFY2(stored.toByteArray() == expected.toByteArray(), qPrintable(what));
        else if (f.type == QLatin1String("int") || f.type == QLatin1String("smallint"))
            QVERIFY2(stored.toLongLong() == expected.toLongLong(), qPrintable(what));
        else
            QVERIFY2(stored == expected, qPrintable(what));
    }

    // Each over-limit value is tried on the saved row through refusal(), which cancels after every
    // attempt.
    for (const RegisterField& f : registered) {
        const auto [tooMuch, message] = pastTheLimit(f);
        if (!tooMuch.isValid())
            continue;
        QCOMPARE(refusal(fresh, f.name, tooMuch), message);
    }
}

void TestFields::displayFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // Each 0 is a digit padded with zeros, so 7 with "000" is "007"; a wider value such as 1234
    // keeps all its digits.
    QTest::newRow("congregation code") << QVariant(7) << "000" << "007";
    QTest::newRow("wider than the format") << QVariant(1234) << "000" << "1234";
    // The last three digits follow the dash: 1234567890 gives 1234567-890 and 5001 gives
    // 0000005-001. An eleventh digit widens the left part, giving 98765432-109.
    QTest::newRow("general code") << QVariant(1234567890) << "0000000-000" << "1234567-890";
    QTest::newRow("general code padded") << QVariant(5001) << "0000000-000" << "0000005-001";
    QTest::newRow("general code longer") << QVariant(qlonglong(98765432109)) << "0000000-000" << "98765432-109";
    // # is a digit shown only when needed, so 5 is "5".
    QTest::newRow("optional digits") << QVariant(5) << "#0" << "5";
    // The sign goes before the padding.
    QTest::newRow("negative") << QVariant(-7) << "000" << "-007";
    // A null value gives an empty text; a fraction is shown plainly as 2.5, and an empty format
    // gives the plain number.
    QTest::newRow("never set") << QVariant() << "000" << "";
    QTest::newRow("not a whole number") << QVariant(2.5) << "000" << "2.5";
    QTest::newRow("no format") << QVariant(42) << "" << "42";
}

void TestFields::displayFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(db::formatNumber(value, format), shown);
}

// The masks, formats and letter cases of the field tables come with the schema, and a data set shows a formatted
// field formatted, in the current row and in any row.
void TestFields::presentationAsTheRegisterGivesIt()
{
    const db::SchemaDef& s = datastore::schema();
    QCOMPARE(s.table("TbCad")->field("Cep")->editMask, QStringLiteral("99999-999;1;_"));
    // TbCad's CPF mask differs from the others only in its middle section, 0 instead of 1.
    QCOMPARE(s.table("TbCad")->field("CPF")->editMask, QStringLiteral("999.999.999-99;0;_"));
    QCOMPARE(s.table("TbPastor")->field("Cpf")->editMask, QStringLiteral("999.999.999-99;1;_"));
    QCOMPARE(s.table("TbIgr2")->field("Cnpj")->editMask, QStringLiteral("99.999.999/9999-99;1;_"));
    // RGI is kept in upper case and Email in lower case; CodGeral cannot be edited and Nome has no
    // mask.
    QCOMPARE(s.table("TbCad")->field("RGI")->letterCase, db::LetterCase::Upper);
    QCOMPARE(s.table("TbCad")->field("Email")->letterCase, db::LetterCase::Lower);
    QVERIFY(s.table("TbCad")->field("CodGeral")->readOnly);
    QVERIFY(s.table("TbCad")->field("Nome")->editMask.isEmpty());

    db::Table igrejas(*m_db, QStringLiteral("TbIgr2"));
    igrejas.open();
    igrejas.append();
    // Only Igreja is set, the one field the register marks required in TbIgr2.
    igrejas.setValue(QStringLiteral("Igreja"), QStringLiteral("Formatada"));
    QVERIFY(igrejas.post());
    const int code = igrejas.asInt(QStringLiteral("Reg2"));
    // The code must stay below 100 for the three-digit padding to show, e.g. 7 becomes 007.
    QVERIFY(code < 100);
    const QString expected = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
    // displayText for the current row and displayTextAt for the row by number both give the padded
    // code, while asString gives the bare number.
    QCOMPARE(igrejas.displayText(QStringLiteral("Reg2")), expected);
    QCOMPARE(igrejas.displayTextAt(igrejas.recNo(), QStringLiteral("Reg2")), expected);
    QCOMPARE(igrejas.asString(QStringLiteral("Reg2")), QString::number(code));
}

// Runs with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
