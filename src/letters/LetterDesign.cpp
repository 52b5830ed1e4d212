/*
 * Holds the fixed description of each of the three member letters as LetterDesign values, built
 * once and looked up by kind. Each builder fills the struct by position, in its declaration order:
 * kind, form class, captions, history table and key, print-position fields, the two flags, member
 * data, input boxes, initial mode, preview checks, save checks and history columns. Recommendation
 * and sector transfer share officeData and officeColumns; the change letter lists its own.
 * inputCaption gives a box's label on the screen, and only the sector box's label changes with the
 * kind.
 */
#include "LetterDesign.h"

namespace letters {

namespace {

using Mode = report::PositionedDoc::Mode;
using In = LetterInput;

// These are the history grid columns of the recommendation and sector-transfer letters.
QVector<CaptionedField> officeColumns()
{
    return {{QStringLiteral("Igre_ja"), QStringLiteral("Igreja")},
            {QStringLiteral("Memb_ro"), QStringLiteral("Membro")},
            {QStringLiteral("ParaSetor"), {}},
            {QStringLiteral("Local"), {}},
            {QStringLiteral("Data"), {}},
            {QStringLiteral("Ministe_rio"), QStringLiteral("Ministerio")},
            {QStringLiteral("Car_go"), QStringLiteral("Cargo")},
            {QStringLiteral("DataCons"), {}}};
}

QVector<CaptionedField> officeData()
{
    return {{QStringLiteral("Ministe_rio"), QStringLiteral("Ministério")},
            {QStringLiteral("Car_go"), QStringLiteral("Cargo que exerce")},
            {QStringLiteral("Data_Cons"), QStringLiteral("Consagrado em")},
            {QStringLiteral("Sx"), QStringLiteral("Sexo")}};
}

// This design covers every person on the register, not members alone, and has observations. It
// opens in data-and-form mode. A preview needs the city, place and sector; saving needs only the
// city and place.
LetterDesign change()
{
    return {LetterKind::Change,
            QStringLiteral("TFCartaMudan"),
            QStringLiteral("Carta de Mudança"),
            QStringLiteral("Emitir Carta"),
            QStringLiteral("Cartas Enviadas"),
            QStringLiteral("TbCartMud"),
            QStringLiteral("Reg"),
            QStringLiteral("TopCartaMudanca"),
            QStringLiteral("LeftCartaMudanca"),
            false,
            true,
            {{QStringLiteral("DataNascimento"), QStringLiteral("Data Nasci.")},
             {QStringLiteral("Cid_Nasc"), QStringLiteral("Natural de")},
             {QStringLiteral("Estado_Civil"), QStringLiteral("Estado Civil")},
             {QStringLiteral("Sx"), QStringLiteral("Sexo")},
             {QStringLiteral("DataBatismo"), QStringLiteral("Data Batismo")},
             {QStringLiteral("DataAdmissao"), QStringLiteral("Membro desde")},
             {QStringLiteral("Ministe_rio"), QStringLiteral("Cargo que exerce")},
             {QStringLiteral("DataConsag"), QStringLiteral("Consagrado em")}},
            {In::DestinationCity, In::Place, In::Sector},
            Mode::DataAndForm,
            {{In::DestinationCity, QStringLiteral("Qual o nome da cidade?!")},
             {In::Place, QStringLiteral("Preencha o campo local!")},
             {In::Sector, QStringLiteral("Preencha o campo SETOR!")}},
            {{In::DestinationCity, QStringLiteral("Qual o nome da cidade?!")},
             {In::Place, QStringLiteral("Preencha o campo local!")}},
            {{QStringLiteral("Memb_ro"), QStringLiteral("Membro")},
             {QStringLiteral("Igre_ja"), QStringLiteral("Igreja")},
             {QStringLiteral("Congregacao"), QStringLiteral("Congregação")},
             {QStringLiteral("Cidade"), {}},
             {QStringLiteral("Local"), {}},
             {QStringLiteral("Data"), {}}}};
}

// This design is keyed by Cod, covers members only and has no observations, and it opens
// data-only. The preview checks run in the order sector, place, destination; saving checks the
// sector and place.
LetterDesign recommendation()
{
    return {LetterKind::Recommendation,
            QStringLiteral("TFCartaRecom"),
            QStringLiteral("Carta de Recomendação"),
            QStringLiteral("Emitir Carta de Recomendação"),
            QStringLiteral("Cartas Enviadas"),
            QStringLiteral("TbCartaRecom"),
            QStringLiteral("Cod"),
            QStringLiteral("TopCartaRecom"),
            QStringLiteral("LeftCartaRecom"),
            true,
            false,
            officeData(),
            {In::Place, In::Destination, In::Sector},
            Mode::DataOnly,
            {{In::Sector, QStringLiteral("Preencha o campo SETOR!")},
             {In::Place, QStringLiteral("Preencha o campo Remetente!")},
             {In::Destination, QStringLiteral("Preencha o campo Destino!")}},
            {{In::Sector, QStringLiteral("Qual o nome do setor?!")},
             {In::Place, QStringLiteral("Preencha o campo local!")}},
            officeColumns()};
}

// This design covers members only and has observations. A preview checks the sending and receiving
// sectors; saving checks the receiving sector and the place.
LetterDesign sectorTransfer()
{
    return {LetterKind::SectorTransfer,
            QStringLiteral("TFCartaTransfSetor"),
            QStringLiteral("Carta de Transferência de Setor"),
            QStringLiteral("Emitir Transferência"),
            QStringLiteral("Transferências Enviadas"),
            QStringLiteral("TbTranSet"),
            QStringLiteral("Cod"),
            QStringLiteral("TopCartaTransfSetor"),
            QStringLiteral("LeftCartaTransfSetor"),
            true,
            true,
            officeData(),
            {In::Place, In::Sector, In::DestinationSector},
            Mode::DataAndForm,
            {{In::Sector, QStringLiteral("Preencha o campo SETOR REMETENTE!")},
             {In::DestinationSector, QStringLiteral("Preencha o campo SETOR DESTINATÁRIO!")}},
            {{In::DestinationSector, QStringLiteral("Qual o nome do setor?!")},
             {In::Place, QStringLiteral("Preencha o campo local!")}},
            officeColumns()};
}

} // namespace

const LetterDesign& LetterDesign::of(LetterKind kind)
{
    // The array is indexed by the enum's value, so its order must stay that of LetterKind's
    // declaration; it is built on the first call and kept for the run.
    static const LetterDesign designs[] = {change(), recommendation(), sectorTransfer()};
    return designs[int(kind)];
}

QString inputCaption(LetterInput input, LetterKind kind)
{
    switch (input) {
    case In::DestinationCity:
        return QStringLiteral("Nome da Cidade de Destino");
    case In::Place:
        return QStringLiteral("Local Remetente");
    case In::Destination:
        return QStringLiteral("Local Destrino");
    // The sector box reads "Do Setor" for the change letter, is marked as the sender for the
    // sector transfer, and is plain "Setor" for the recommendation.
    case In::Sector:
        if (kind == LetterKind::Change)
            return QStringLiteral("Do Setor");
        return kind == LetterKind::SectorTransfer ? QStringLiteral("Do Setor:  <Remetente>") : QStringLiteral("Setor");
    case In::DestinationSector:
        return QStringLiteral("Para Setor:  <Destinatário>");
    }
    // This is reached only by a value outside the enum's named values, and it gives an empty
    // caption.
    return {};
}

} // namespace letters
