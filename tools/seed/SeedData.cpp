/*
 * Builds a whole demonstration register inside one transaction. seedDatabase first checks the
 * options and that TbCad is empty. It then fills the code tables, whose keys collect in a
 * SeedCodes that later steps index in parallel with the word lists, and then the congregations.
 * Next it stores each member with a birthday row and participations, gathering leader candidates
 * and StoredMember summaries that are used only after the loop, by appointments, families, groups
 * and letters. Each later step draws from its own SeedRandom built from the seed, so extra draws
 * in one step leave the rows of the others as they were.
 */
#include "SeedData.h"

#include "MemberGenerator.h"
#include "SeedHouseholds.h"
#include "SeedLetterTemplates.h"
#include "SeedLetters.h"
#include "SeedMeetings.h"
#include "SeedProperty.h"
#include "SeedRecords.h"
#include "SeedTasks.h"
#include "SeedVisitors.h"
#include "SeedWords.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>

#include <QHash>

namespace seed {

namespace {

// Inserts one row per text, holding just that text in `field`, and returns the generated keys in
// list order, so keys[i] is the row of texts[i]; an empty list gives no rows and no keys.
QVector<int> insertTexts(db::Database& db, const QString& table, const QString& field, const QStringList& texts)
{
    QVector<int> keys;
    for (const QString& text : texts)
        keys.append(int(db.insert(table, {{field, text}})));
    return keys;
}

// Reads the TbEstCiv rows already present, in the table's row order, and collects CdEstCiv;
// nothing is inserted here.
QVector<int> civilStates(db::Database& db)
{
    db::Table table(db, QStringLiteral("TbEstCiv"));
    table.open();
    QVector<int> keys;
    for (int row = 0; row < table.recordCount(); ++row)
        keys.append(table.valueAt(row, QStringLiteral("CdEstCiv")).toInt());
    return keys;
}

// Each loop appends keys in the order of its word list, which keeps the SeedCodes vectors parallel
// to the words:: lists; functions gets one inner vector per ministry, even an empty one, so
// functions[m] lines up with ministries[m].
void seedCodeTables(db::Database& db, SeedCodes& codes)
{
    for (const words::City& city : words::cities())
        codes.cities.append(int(db.insert(QStringLiteral("TbCidade"),
                                          {{QStringLiteral("Cidade"), city.name}, {QStringLiteral("UF"), city.uf}})));
    codes.neighbourhoods =
        insertTexts(db, QStringLiteral("TbBairro"), QStringLiteral("Bairro"), words::neighbourhoods());
    for (const QString& field : words::fields())
        codes.fields.append(
            int(db.insert(QStringLiteral("TbCampo"),
                          {{QStringLiteral("Campo"), field},
                           {QStringLiteral("Obs"), QStringLiteral("Supervisão regional do %1").arg(field)}})));
    codes.professions = insertTexts(db, QStringLiteral("TbProfs"), QStringLiteral("Profissao"), words::professions());
    codes.education =
        insertTexts(db, QStringLiteral("TbInstr"), QStringLiteral("GrauInstrucao"), words::educationLevels());
    codes.admissions = insertTexts(db, QStringLiteral("TbAdm"), QStringLiteral("Admissao"), words::admissions());
    codes.removals = insertTexts(db, QStringLiteral("TbRem"), QStringLiteral("Remocao"), words::removals());
    codes.situations = insertTexts(db, QStringLiteral("TbSituc"), QStringLiteral("Situacao"), words::situations());
    codes.nationalities = insertTexts(db, QStringLiteral("TbNacion"), QStringLiteral("Nacion"), words::nationalities());
    codes.bloodGroups = insertTexts(db, QStringLiteral("TbSangue"), QStringLiteral("Nome"), words::bloodGroups());
    for (const QString& name : words::credentialTypes())
        codes.credentials.append(
            int(db.insert(QStringLiteral("TbCredencial"),
                          {{QStringLiteral("Nome"), name}, {QStringLiteral("DataValidade"), QDate(2026, 12, 31)}})));
    for (const words::Ministry& ministry : words::ministries()) {
        const int key = int(db.insert(QStringLiteral("TbMinis1"), {{QStringLiteral("Ministerio"), ministry.name}}));
        codes.ministries.append(key);
        QVector<int> functions;
        for (const QString& function : ministry.functions)
            functions.append(int(db.insert(QStringLiteral("TbMinis2"), {{QStringLiteral("CdMinis1"), key},
                                                                        {QStringLiteral("SubMinisterio"), function}})));
        codes.functions.append(functions);
    }
    codes.civilStates = civilStates(db);
    // Fewer than five civil states means the installation rows are missing; throwing here aborts
    // the seed before any member refers to them.
    if (codes.civilStates.size() < 5)
        throw db::DbError(QStringLiteral("A tabela de estados civis não tem as linhas da instalação."));
}

// Index 0 is the head church; index i above 0 takes neighbourhood (i - 1) modulo the list size,
// and once the list is used up a round number is appended: with 20 names, index 21 gives the first
// name plus " 2" and index 41 the first name plus " 3".
QString congregationName(int index)
{
    if (index == 0)
        return QStringLiteral("Templo Sede");
    const QStringList& places = words::neighbourhoods();
    const QString place = places[(index - 1) % places.size()];
    const int round = (index - 1) / int(places.size());
    if (round > 0)
        return (place + u' ' + QString::number(round + 1)).left(30);
    // The prefix "Congregação " is 12 characters, so it is added only when the whole name stays
    // within 30; longer places stand alone.
    return place.size() + 12 <= 30 ? QStringLiteral("Congregação ") + place : place;
}

// Congregations are appended to codes.congregations in index order, so congregations[0] is the
// head church that fillProfile reads.
void seedCongregations(db::Database& db, SeedRandom& random, SeedCodes& codes, int count)
{
    for (int i = 0; i < count; ++i) {
        SeedCodes::Congregation church;
        // The head church is in city 0 and draws nothing here; others stay there on a 60% draw,
        // otherwise take random.below(8), which may again be 0.
        church.city = i == 0 || random.percent(60) ? 0 : random.below(8);
        const words::City& city = words::cities()[church.city];
        // Indices 10, 21, 32 and so on are inactive. The postal code pads the city prefix to two
        // digits, so prefix 7 with draws 123 and 456 gives 07123-456; the phone is the area code,
        // a space, then 3 and seven drawn digits.
        QVariantMap row{
            {QStringLiteral("Igreja"), congregationName(i)},
            {QStringLiteral("CdCampo"), codes.fields[i == 0 ? 0 : random.below(int(codes.fields.size()))]},
            {QStringLiteral("Ativo"), i == 0 || i % 11 != 10},
            {QStringLiteral("Endereco"), (random.pick(words::streetKinds()) + u' ' + random.pick(words::streetNames()) +
                                          QStringLiteral(", %1").arg(random.between(1, 3000)))
                                             .left(40)},
            {QStringLiteral("CdBairro"), random.pick(codes.neighbourhoods)},
            {QStringLiteral("CdCidade"), codes.cities[church.city]},
            {QStringLiteral("Cep"),
             QStringLiteral("%1%2-%3").arg(city.cepPrefix, 2, 10, QChar(u'0')).arg(random.digits(3), random.digits(3))},
            {QStringLiteral("IgrejaFone"),
             QStringLiteral("%1 3%2-%3").arg(city.ddd).arg(random.digits(3), random.digits(4))},
            {QStringLiteral("IgrejaEmail"), QStringLiteral("congregacao%1@novaalianca.org.br").arg(i + 1)},
        };
        // Only the head church gets a CNPJ and a postal box; the box's postal code is its
        // two-digit city prefix followed by a fixed suffix.
        if (i == 0) {
            row[QStringLiteral("Cnpj")] =
                QStringLiteral("%1.%2.%3/0001-%4")
                    .arg(random.digits(2), random.digits(3), random.digits(3), random.digits(2));
            row[QStringLiteral("CaixaPostal")] = random.between(100, 9999);
            row[QStringLiteral("CaixaCep")] =
                QStringLiteral("%1").arg(city.cepPrefix, 2, 10, QChar(u'0')) + QStringLiteral("000-970");
        }
        church.reg2 = int(db.insert(QStringLiteral("TbIgr2"), row));
        codes.congregations.append(church);
    }
}

// Candidates for a congregation's pastor, secretary and treasurer: active adult members whose register
// number still fits the small-integer fields that point at them.
constexpr int kMaxPhotos = 1000; // enough to page through; a large seed stays quick

struct Leaders {
    QVector<qint64> men;
    QVector<qint64> anyone;
};

// Congregations without candidates get an empty Leaders from value() and are left unchanged;
// secretary and treasurer are drawn separately from the same list, so one member can hold both.
void appointLeaders(db::Database& db, SeedRandom& random, const SeedCodes& codes, const QHash<int, Leaders>& leaders)
{
    for (const SeedCodes::Congregation& church : codes.congregations) {
        const Leaders l = leaders.value(church.reg2);
        QVariantMap values;
        if (!l.men.isEmpty())
            values[QStringLiteral("CdPastor")] = random.pick(l.men);
        if (!l.anyone.isEmpty()) {
            values[QStringLiteral("CdSecretario")] = random.pick(l.anyone);
            values[QStringLiteral("CdTesoureiro")] = random.pick(l.anyone);
        }
        if (!values.isEmpty())
            db.update(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("Reg2"), church.reg2), values);
    }
}

// The head church's profile, unless someone already typed it.
void fillProfile(db::Database& db, const SeedCodes& codes)
{
    // Without a pastor the name lookup is skipped, and name.toString() then puts an empty string
    // in the Pastor field.
    const QVariant pastor = db.lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), codes.congregations[0].reg2,
                                      QStringLiteral("CdPastor"));
    const QVariant name = pastor.isNull() ? QVariant()
                                          : db.lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), pastor,
                                                      QStringLiteral("Nome"));
    const QString registered = db.registeredPassword();
    // TbIgr is written under the system table password; the earlier password is put back on
    // success and before rethrowing alike.
    db.registerPassword(datastore::SystemSettings::tablePassword());
    try {
        // Filtering on a null Igreja makes the update touch only profile rows never filled in, so
        // a profile already typed is kept.
        db.update(QStringLiteral("TbIgr"), db::Filter::isNull(QStringLiteral("Igreja")),
                  {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Nova Aliança")},
                   {QStringLiteral("Missao"), QStringLiteral("Ministério Nova Aliança")},
                   {QStringLiteral("Endereco"), QStringLiteral("Avenida Anhanguera, 1500")},
                   {QStringLiteral("Bairro"), QStringLiteral("Centro")},
                   {QStringLiteral("Cidade"), words::cities()[0].name},
                   {QStringLiteral("Uf"), words::cities()[0].uf},
                   {QStringLiteral("Cep"), QStringLiteral("74043-010")},
                   {QStringLiteral("IgrFone"), QStringLiteral("(62) 3212-4455")},
                   {QStringLiteral("IgrMail"), QStringLiteral("secretaria@novaalianca.org.br")},
                   {QStringLiteral("IgrSite"), QStringLiteral("www.novaalianca.org.br")},
                   {QStringLiteral("Pastor"), name.toString().left(30)},
                   {QStringLiteral("FunPst"), QStringLiteral("Pastor Presidente")}});
    } catch (...) {
        db.registerPassword(registered);
        throw;
    }
    db.registerPassword(registered);
}

} // namespace

void seedDatabase(db::Database& db, const SeedOptions& options)
{
    if (options.members < 0 || options.members > 1000000)
        throw db::DbError(QStringLiteral("Número de membros inválido: %1 (de 0 a 1000000).").arg(options.members));
    if (options.congregations < 1 || options.congregations > 999)
        throw db::DbError(
            QStringLiteral("Número de congregações inválido: %1 (de 1 a 999).").arg(options.congregations));
    // Only an empty TbCad is seeded; nothing has been changed when this throws.
    const qint64 existing = db.count(QStringLiteral("TbCad"));
    if (existing > 0)
        throw db::DbError(QStringLiteral("O cadastro já tem %1 membro(s). Os dados de demonstração só são gravados "
                                         "num banco sem membros; nada foi alterado.")
                              .arg(existing));

    const QString photoFolder = QDir::cleanPath(
        options.photoFolder.isEmpty() ? os::Paths::installDir() + QStringLiteral("/Fotos") : options.photoFolder);
    QStringList photos; // written so far: removed again when the seed fails
    // If anything below throws, the transaction is never committed and the catch removes every
    // file recorded in photos.
    try {
        db::Transaction transaction(db);
        SeedRandom random(options.seed);
        // Families and photographs draw from a stream of their own, so the members of a seed stay as they were.
        SeedRandom household(options.seed ^ 0x5EED0F0Full);
        SeedCodes codes;
        // Order matters: members need the code keys and congregations, and the shared stream is
        // consumed by congregations, then members, then appointments, so moving a step changes
        // every later row.
        seedCodeTables(db, codes);
        seedCongregations(db, random, codes, options.congregations);

        MemberGenerator members(random, codes);
        QHash<int, Leaders> leaders;
        QVector<StoredMember> stored;
        stored.reserve(options.members);
        for (int i = 0; i < options.members; ++i) {
            MemberGenerator::Member m = members.next();
            // percent(10) is drawn for every member before the cap is checked, so the household
            // stream advances alike once the cap is reached. Names follow the member's position:
            // the first member gets foto000001.png.
            if (household.percent(10) && photos.size() < kMaxPhotos) {
                const QString path = photoFolder + QStringLiteral("/foto%1.png").arg(i + 1, 6, 10, QChar(u'0'));
                // Foto holds 100 characters: a folder too deep for it gets no photographs.
                if (path.size() <= 100) {
                    // The folder is created only when the first photograph is about to be written.
                    if (photos.isEmpty() && !QDir().mkpath(photoFolder))
                        throw db::DbError(QStringLiteral("Não foi possível criar a pasta %1.").arg(photoFolder));
                    // Recorded before writing, so a partly written file is removed on failure too.
                    photos.append(path);
                    if (!writePortrait(household, path))
                        throw db::DbError(QStringLiteral("Não foi possível gravar a foto %1.").arg(path));
                    m.row[QStringLiteral("Foto")] = path;
                }
            }
            const qint64 registro = db.insert(QStringLiteral("TbCad"), m.row);
            db.insert(QStringLiteral("TbAniv"), {{QStringLiteral("Registro"), registro},
                                                 {QStringLiteral("DatAniv"), m.row.value(QStringLiteral("DiaAniv"))},
                                                 {QStringLiteral("Memb"), QString::number(m.kind)},
                                                 {QStringLiteral("CdIgr2"), m.congregation}});
            for (const QVariantMap& participation : members.participations(m, registro))
                db.insert(QStringLiteral("TbEclesi"), participation);
            // Only active adults whose register fits in 32767 become candidates, at most 40 men
            // and 40 of anyone per congregation.
            if (m.kind == 1 && m.adult && registro <= 32767) {
                Leaders& l = leaders[m.congregation];
                if (l.anyone.size() < 40)
                    l.anyone.append(registro);
                if (m.male && l.men.size() < 40)
                    l.men.append(registro);
            }
            stored.append({registro, m.congregation, m.kind, m.adult, m.row.value(QStringLiteral("Nome")).toString(),
                           m.row.value(QStringLiteral("Endereco")), m.row.value(QStringLiteral("CdBai"))});
        }
        // Appointments wait for the loop to end, when every candidate has a register number.
        appointLeaders(db, random, codes, leaders);
        seedFamilies(db, household, stored);
        SeedRandom visitors(options.seed ^ 0x715170E5ull); // apart, so the rows above stay as they were
        seedVisitors(db, visitors, codes);
        seedGroups(db, visitors, stored);
        SeedRandom tasks(options.seed ^ 0x7A5C0A6Eull);
        seedTasks(db, tasks);
        SeedRandom attendance(options.seed ^ 0x4EE7196Full); // a stream of its own, as the families'
        seedMeetings(db, attendance, codes.ministries);
        SeedRandom property(options.seed ^ 0x9A7412A0ull);
        seedProperty(db, property, codes);
        SeedRandom records(options.seed ^ 0x2EC02D5ull); // the secretary's records, apart from the rest
        seedParishRecords(db, records, codes);
        SeedRandom letters(options.seed ^ 0x1E77E25ull);
        seedLetters(db, letters, stored);
        // The templates and the profile draw no random numbers; commit comes last, so every insert
        // above lands together or not at all.
        seedLetterTemplates(db);
        fillProfile(db, codes);
        transaction.commit();
    } catch (...) {
        for (const QString& path : std::as_const(photos))
            QFile::remove(path);
        throw;
    }
}

} // namespace seed
