/*
 * Inserts fixed sample letter texts: a presentation letter, two invitations with their font, size
 * and colour settings, and a birthday card, plus three sectors when none exist. No random stream
 * is used, so every seed gives the same rows here.
 */
#include "SeedLetterTemplates.h"

#include "platform/db/Database.h"

#include <QDate>

namespace seed {

void seedLetterTemplates(db::Database& db)
{
    // A single presentation letter row, holding only a greeting and the body text.
    db.insert(QStringLiteral("TbCrtApr"),
              {{QStringLiteral("Saudacao"), QStringLiteral("Amados irmãos em Cristo,")},
               {QStringLiteral("Text"),
                QStringLiteral("Apresentamos o(a) irmão(ã) acima qualificado(a), membro em plena comunhão com esta "
                               "igreja, e o(a) recomendamos ao vosso cuidado e amor fraternal.")}});
    // Colours are stored as decimal text and Formato as a number; only this first invitation sets
    // a Data, the second leaves it unset.
    db.insert(QStringLiteral("TbConvt"),
              {{QStringLiteral("Cabecalho"), QStringLiteral("Convite")},
               {QStringLiteral("Texto"), QStringLiteral("Temos a alegria de convidar você e sua família para o culto "
                                                        "de ações de graças, no domingo, às 18 horas.")},
               {QStringLiteral("Data"), QDate(2025, 11, 20)},
               {QStringLiteral("Formato"), 2},
               {QStringLiteral("CabFont"), QStringLiteral("Times New Roman")},
               {QStringLiteral("CabCor"), QStringLiteral("8388608")},
               {QStringLiteral("CabSize"), 24},
               {QStringLiteral("TexFont"), QStringLiteral("Arial")},
               {QStringLiteral("TexCor"), QStringLiteral("0")},
               {QStringLiteral("TexSize"), 12}});
    db.insert(QStringLiteral("TbConvt"),
              {{QStringLiteral("Cabecalho"), QStringLiteral("Festa da Família")},
               {QStringLiteral("Texto"), QStringLiteral("Venha celebrar conosco! Sábado, às 16 horas, no salão.")},
               {QStringLiteral("Formato"), 4},
               {QStringLiteral("CabFont"), QStringLiteral("Arial")},
               {QStringLiteral("CabCor"), QStringLiteral("255")},
               {QStringLiteral("CabSize"), 18},
               {QStringLiteral("TexFont"), QStringLiteral("Arial")},
               {QStringLiteral("TexCor"), QStringLiteral("0")},
               {QStringLiteral("TexSize"), 10}});
    // The birthday card keeps separate greetings for women (SaudF) and men (SaudM), each with its
    // own font and size fields.
    db.insert(QStringLiteral("TbAniCar"),
              {{QStringLiteral("SaudF"), QStringLiteral("Querida irmã,")},
               {QStringLiteral("SaudM"), QStringLiteral("Querido irmão,")},
               {QStringLiteral("Text"), QStringLiteral("Neste dia tão especial, a igreja se alegra com você e pede a "
                                                       "Deus que o seu novo ano seja cheio da graça do Senhor.")},
               {QStringLiteral("SaudFont"), QStringLiteral("Times New Roman")},
               {QStringLiteral("SuadSize"), 14},
               {QStringLiteral("TextFont"), QStringLiteral("Arial")},
               {QStringLiteral("TextSize"), 12}});
    // Sectors are added only to an empty TbSetor, numbered 1, 2 and 3 in list order, so sectors
    // already there are never duplicated or renumbered.
    if (db.count(QStringLiteral("TbSetor")) == 0) {
        int code = 1;
        for (const char* name : {"Setor Central", "Setor Norte", "Setor Sul"})
            db.insert(QStringLiteral("TbSetor"),
                      {{QStringLiteral("Cod"), code++}, {QStringLiteral("Setor"), QString::fromUtf8(name)}});
    }
}

} // namespace seed
