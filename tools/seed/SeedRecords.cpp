/*
 * Fills the secretary's record tables: the ten commemorative dates once, then for each
 * congregation 2 to 5 phone-book contacts, 1 to 4 events and 1 to 3 minutes. Contact city, state
 * and area code come from words::cities() indexed by the congregation's city, so church.city must
 * be a valid index into that list. Minutes are built by minute(), either as plain lines or as an
 * HTML document with escaped parts, chosen with a 60% chance of the HTML form. One SeedRandom
 * drives every draw, so the rows depend on the seed and on the order of these loops.
 */
#include "SeedRecords.h"

#include "SeedWords.h"
#include "platform/db/Database.h"

namespace seed {

namespace {

// Outside contacts for the phone book; the same name can be drawn twice for one congregation.
const QStringList kContacts{QStringLiteral("Farmácia Popular"),       QStringLiteral("Gráfica Boa Nova"),
                            QStringLiteral("Livraria Evangélica"),    QStringLiteral("Hospital Santa Casa"),
                            QStringLiteral("Eletricista Joaquim"),    QStringLiteral("Som e Luz Instalações"),
                            QStringLiteral("Prefeitura - Protocolo"), QStringLiteral("Buffet Bom Sabor")};
// Labels for the first phone number; the second number is always labelled Celular.
const QStringList kPlaces{QStringLiteral("Comercial"), QStringLiteral("Residência"), QStringLiteral("Celular")};
// Event titles; each title is also reused to build the event's description.
const QStringList kEvents{QStringLiteral("Culto de Santa Ceia"), QStringLiteral("Batismo nas águas"),
                          QStringLiteral("Congresso de Jovens"), QStringLiteral("Festa da Colheita"),
                          QStringLiteral("Retiro de Casais"),    QStringLiteral("Cantata de Natal")};

// Day comes first, then month, stored in separate Dia and Mes columns with no year.
struct Commemoration {
    int dia, mes;
    const char* what;
};
// Ten fixed dates, written once for the whole database, not once per congregation.
const Commemoration kDates[] = {{1, 1, "Confraternização Universal"},
                                {21, 4, "Tiradentes"},
                                {1, 5, "Dia do Trabalho"},
                                {9, 6, "Aniversário da Igreja"},
                                {7, 9, "Independência do Brasil"},
                                {2, 10, "Dia do Pastor"},
                                {12, 10, "Dia das Crianças"},
                                {31, 10, "Dia da Reforma Protestante"},
                                {15, 11, "Proclamação da República"},
                                {25, 12, "Natal"}};

// Builds three sentences: an opening that embeds the date as dd/MM/yyyy (5 Mar 2024 gives
// "05/03/2024"), a fixed approval line, and a subject chosen by a coin flip. The flip happens
// before the format test, so both forms use one draw.
QString minute(SeedRandom& random, const QDate& date, bool formatted)
{
    const QString opening = QStringLiteral("Aos %1, reuniu-se a igreja em assembleia ordinária.")
                                .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    const QString approval = QStringLiteral("Foi lida e aprovada a ata anterior.");
    const QString matter = random.percent(50) ? QStringLiteral("Tratou-se da reforma do templo.")
                                              : QStringLiteral("Tratou-se do recebimento de novos membros.");
    // The plain form joins the three sentences with newlines and carries no markup.
    if (!formatted)
        return opening + u'\n' + approval + u'\n' + matter; // an older minute, kept as plain text
    // The formatted form escapes each sentence with toHtmlEscaped before inserting it, so
    // characters such as '<' or '&' cannot break the markup; the approval line is bold.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><body><p>%1</p>"
                          "<p><b>%2</b></p><p>%3</p></body></html>")
        .arg(opening.toHtmlEscaped(), approval.toHtmlEscaped(), matter.toHtmlEscaped());
}

} // namespace

void seedParishRecords(db::Database& db, SeedRandom& random, const SeedCodes& codes)
{
    // Runs before the congregation loop, so these rows come first whatever the number of
    // congregations.
    for (const Commemoration& c : kDates)
        db.insert(QStringLiteral("TbDatCom"), {{QStringLiteral("Dia"), c.dia},
                                               {QStringLiteral("Mes"), c.mes},
                                               {QStringLiteral("Comemoracao"), QString::fromUtf8(c.what)}});
    for (const SeedCodes::Congregation& church : codes.congregations) {
        // The count is drawn once, then counted down; between is inclusive, so 2 to 5 contacts.
        for (int i = random.between(2, 5); i > 0; --i)
            db.insert(QStringLiteral("TbAgFon"),
                      {{QStringLiteral("CdIgr2"), church.reg2},
                       {QStringLiteral("Nome"), random.pick(kContacts)},
                       {QStringLiteral("Endereco"), random.pick(words::streetKinds()) + u' ' +
                                                        random.pick(words::streetNames()) + QStringLiteral(", ") +
                                                        QString::number(random.between(10, 2500))},
                       {QStringLiteral("Bairro"), QStringLiteral("Centro")},
                       {QStringLiteral("Cidade"), words::cities()[church.city].name},
                       {QStringLiteral("Uf"), words::cities()[church.city].uf},
                       {QStringLiteral("Fone1"), QString::number(words::cities()[church.city].ddd) + random.digits(8)},
                       {QStringLiteral("Local1"), random.pick(kPlaces)},
                       {QStringLiteral("Fone2"),
                        random.percent(40) ? QVariant(QStringLiteral("9") + random.digits(8)) : QVariant()},
                       {QStringLiteral("Local2"), QStringLiteral("Celular")},
                       {QStringLiteral("Email1"), QStringLiteral("contato%1@exemplo.org").arg(random.digits(4))}});
        for (int i = random.between(1, 4); i > 0; --i) {
            // Drawn once so the title and the description name the same event.
            const QString title = random.pick(kEvents);
            db.insert(QStringLiteral("TbEvento"),
                      {{QStringLiteral("CdIgr2"), church.reg2},
                       {QStringLiteral("Data"), random.dateBetween(QDate(2024, 1, 1), QDate(2025, 12, 31))},
                       {QStringLiteral("Titulo"), title},
                       {QStringLiteral("Evento"), title + QStringLiteral(" com a participação de toda a igreja.")}});
        }
        for (int i = random.between(1, 3); i > 0; --i) {
            // Minutes are dated from 2023 through 2025, an earlier range than the events' 2024 to
            // 2025.
            const QDate date = random.dateBetween(QDate(2023, 1, 1), QDate(2025, 12, 31));
            // The 60% draw for the format is made before minute() draws its subject.
            db.insert(QStringLiteral("TbAtas"), {{QStringLiteral("CdIgr2"), church.reg2},
                                                 {QStringLiteral("Data"), date},
                                                 {QStringLiteral("Ata"), minute(random, date, random.percent(60))}});
        }
    }
}

} // namespace seed
