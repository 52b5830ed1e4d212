/*
 * Adds between 4 and 10 property rows to TbPatrim for each congregation in codes. Goods come from
 * a fixed table, and states, places, history notes and caretaker names from short lists. Each item
 * is put in the care of a ministry picked from codes.ministries, so nothing is written when that
 * list is empty. About one item in ten also gets a leaving date and a reason; the rest leave both
 * null. Every value comes from the shared SeedRandom, so the draw order fixes the rows for a seed.
 */
#include "SeedProperty.h"

#include "SeedWords.h"
#include "platform/db/Database.h"

#include <array>

namespace seed {

namespace {

// A good's name, its brand (empty when it has none) and the upper bound of its quantity draw.
struct Good {
    const char* name;
    const char* make;
    int most; // the largest quantity a congregation has
};

// Quantity is drawn with between(1, most), so an entry with most 1, such as the pulpit, always
// gets quantity 1.
const std::array<Good, 16> kGoods{{{"Cadeira plástica", "Tramontina", 120},
                                   {"Banco de madeira", "", 30},
                                   {"Mesa de reunião", "", 2},
                                   {"Púlpito de acrílico", "", 1},
                                   {"Violão", "Giannini", 3},
                                   {"Teclado", "Yamaha", 2},
                                   {"Bateria", "Pearl", 1},
                                   {"Caixa de som", "Frahm", 4},
                                   {"Mesa de som", "Behringer", 1},
                                   {"Microfone sem fio", "Shure", 6},
                                   {"Projetor", "Epson", 1},
                                   {"Ventilador de teto", "Arno", 8},
                                   {"Bebedouro", "Esmaltec", 1},
                                   {"Armário de aço", "Pandin", 2},
                                   {"Computador", "Dell", 1},
                                   {"Impressora", "HP", 1}}};
// Condition labels picked uniformly, one per item.
const QStringList kStates{QStringLiteral("Novo"), QStringLiteral("Bom"), QStringLiteral("Regular"),
                          QStringLiteral("Precisa de reparo")};
const QStringList kPlaces{QStringLiteral("Templo"), QStringLiteral("Secretaria"), QStringLiteral("Sala das crianças"),
                          QStringLiteral("Depósito"), QStringLiteral("Salão social")};
// How the item came in; picked on every item, whether or not it has left.
const QStringList kHistory{QStringLiteral("Doação de membro"), QStringLiteral("Compra com oferta especial"),
                           QStringLiteral("Recebido da igreja sede")};
// Leaving reasons, used only on items marked gone.
const QStringList kReasons{QStringLiteral("Doado a outra congregação"), QStringLiteral("Danificado sem conserto"),
                           QStringLiteral("Vendido em bazar")};

} // namespace

void seedProperty(db::Database& db, SeedRandom& random, const SeedCodes& codes)
{
    // random.pick needs a non-empty list, and each item picks a ministry.
    if (codes.ministries.isEmpty())
        return;
    for (const SeedCodes::Congregation& church : codes.congregations) {
        const int count = random.between(4, 10);
        for (int i = 0; i < count; ++i) {
            const Good& good = random.pick(kGoods);
            // Both bounds are included, so entry dates run from 1 Jan 2015 to 31 Dec 2025.
            const QDate entry = random.dateBetween(QDate(2015, 1, 1), QDate(2025, 12, 31));
            // Drawn once, before the insert, so DataSaida and Motivo are either both set or both
            // null.
            const bool gone = random.percent(10);
            // The caretaker is a male first name and a surname; the insert keeps only its first 30
            // characters.
            const QString person = random.pick(words::maleNames()) + u' ' + random.pick(words::surnames());
            // About 40% of items get an 8-digit serial number; a gone item leaves 30 to 900 days
            // after its entry date.
            db.insert(
                QStringLiteral("TbPatrim"),
                {{QStringLiteral("Nome"), QString::fromUtf8(good.name)},
                 {QStringLiteral("Quantidade"), random.between(1, good.most)},
                 {QStringLiteral("Marca"), QString::fromUtf8(good.make)},
                 {QStringLiteral("Serie"), random.percent(40) ? QVariant(random.digits(8)) : QVariant()},
                 {QStringLiteral("Estado"), random.pick(kStates)},
                 {QStringLiteral("CdMinist"), random.pick(codes.ministries)},
                 {QStringLiteral("Responsavel"), person.left(30)},
                 {QStringLiteral("Local"), random.pick(kPlaces)},
                 {QStringLiteral("DataEntrada"), entry},
                 {QStringLiteral("Historico"), random.pick(kHistory)},
                 {QStringLiteral("DataSaida"), gone ? QVariant(entry.addDays(random.between(30, 900))) : QVariant()},
                 {QStringLiteral("Motivo"), gone ? QVariant(random.pick(kReasons)) : QVariant()},
                 {QStringLiteral("CodIgr2"), church.reg2}});
        }
    }
}

} // namespace seed
