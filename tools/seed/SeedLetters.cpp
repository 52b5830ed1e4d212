/*
 * Writes sample letters for adult members whose kind is 1, at most two per congregation, counting
 * them in a hash keyed by congregation code. The first such member of a congregation gets a
 * confirmed transfer letter in TbCrtTrs plus a letter request in TbCrtPed. The second gets a
 * pending transfer letter plus a change letter in TbCartMud. City and send date are drawn from the
 * shared SeedRandom, so the rows depend on the seed and on every draw made before this call.
 */
#include "SeedLetters.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>

#include <array>

namespace seed {

namespace {

// Pairs a UTF-8 city name with its two-letter state code; both point at string literals, so the
// table needs no construction at run time.
struct City {
    const char* name;
    const char* uf;
};
// Cities of the other churches named on a letter, drawn with random.pick; this table stands apart
// from words::cities().
const std::array<City, 5> kCities{
    {{"Recife", "PE"}, {"Curitiba", "PR"}, {"Goiânia", "GO"}, {"Belém", "PA"}, {"Natal", "RN"}}};

} // namespace

void seedLetters(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members)
{
    // value() gives 0 for a congregation not seen yet, so the first member of each congregation
    // passes the limit test below.
    QHash<int, int> letters; // per congregation
    const QDate base(2024, 1, 15);
    for (const StoredMember& m : members) {
        // Example: the third adult kind-1 member of congregation 7 finds a count of 2 and is
        // skipped, as is every later one.
        if (!m.adult || m.kind != 1 || letters.value(m.congregation) >= 2)
            continue;
        // n is the count before the increment: 0 for a congregation's first letter, 1 for its
        // second.
        const int n = letters[m.congregation]++;
        const City& city = random.pick(kCities);
        const QString cityName = QString::fromUtf8(city.name);
        // between is inclusive, so the send date falls from 15 Jan 2024 up to 300 days later; the
        // act and signature dates are set 10 days before it.
        const QDate sent = base.addDays(random.between(0, 300));
        // Only the first letter is confirmed, with DataConf 20 days after sending; the second
        // keeps a null DataConf and TransfOk false.
        const bool confirmed = n == 0;
        db.insert(QStringLiteral("TbCrtTrs"),
                  {{QStringLiteral("CodMem"), m.registro},
                   {QStringLiteral("CdIgr2"), m.congregation},
                   {QStringLiteral("Igreja"), QStringLiteral("Igreja Batista de ") + cityName},
                   {QStringLiteral("Endereco"), QStringLiteral("Rua da Matriz, 100")},
                   {QStringLiteral("Bairro"), QStringLiteral("Centro")},
                   {QStringLiteral("Cidade"), cityName},
                   {QStringLiteral("Uf"), QString::fromLatin1(city.uf)},
                   {QStringLiteral("Ata"), double(random.between(10, 90))},
                   {QStringLiteral("DataAta"), sent.addDays(-10)},
                   {QStringLiteral("DataAss"), sent.addDays(-10)},
                   {QStringLiteral("Voto"), double(random.between(1, 40))},
                   {QStringLiteral("DataEnvio"), sent},
                   {QStringLiteral("DataConf"), confirmed ? sent.addDays(20) : QDate()},
                   {QStringLiteral("TransfOk"), confirmed}});
        // The second letter also records a change letter on the same city and date.
        if (n == 1)
            db.insert(QStringLiteral("TbCartMud"), {{QStringLiteral("CdIgreja"), m.congregation},
                                                    {QStringLiteral("CdMembro"), m.registro},
                                                    {QStringLiteral("Cidade"), cityName},
                                                    {QStringLiteral("Local"), QStringLiteral("Sede")},
                                                    {QStringLiteral("Data"), sent}});
        // The first letter also records a request with a fixed family and its birth dates, not yet
        // accepted.
        if (n == 0)
            db.insert(QStringLiteral("TbCrtPed"),
                      {{QStringLiteral("CdIgr2"), m.congregation},
                       {QStringLiteral("Igreja"), QStringLiteral("Igreja Cristã de ") + cityName},
                       {QStringLiteral("Cidade"), cityName},
                       {QStringLiteral("Uf"), QString::fromLatin1(city.uf)},
                       {QStringLiteral("Nome"), QStringLiteral("Samuel Teixeira")},
                       {QStringLiteral("DataNasc"), QDate(1985, 4, 12)},
                       {QStringLiteral("Conjuge"), QStringLiteral("Raquel Teixeira")},
                       {QStringLiteral("ConjDtNas"), QDate(1987, 9, 3)},
                       {QStringLiteral("Filho1"), QStringLiteral("Davi Teixeira")},
                       {QStringLiteral("F1DtNas"), QDate(2012, 2, 20)},
                       {QStringLiteral("DataPed"), sent},
                       {QStringLiteral("Aceite"), false}});
    }
}

} // namespace seed
