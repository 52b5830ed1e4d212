#pragma once

#include "platform/report/ReportDef.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QVariantMap>

namespace creden {

enum class Model { M1, M2, M3, M4, M5, M6, Office };
enum class OfficeCard { Membro, Obreiro, Presenca };

// Everything a credential prints besides the member's own row: the head church, the congregation shown in the
// window, the type, the dates and the settings of each layout.
struct CredentialData {
    QVariantMap church;       // TbIgr: Igreja, Missao, Endereco, Bairro, Cidade, Uf, Cep, IgrFone, CNPJ, Pastor...
    QImage logo;              // the head church's Logotipo; null when it has none
    QVariantMap congregation; // TbIgr2 with its lookups: Endereco, Cep, Bairr_o, Cidad_e, U_F
    QString typeText;         // the text shown in "Credencial"
    QString typeName;         // the Nome of the chosen type row
    QDate issued;             // today
    QString validity;         // the text of "Data de Validade:"
    QVariant sector;          // the Cod of the sector chosen on "Office"
    // Models 1 and 2
    QColor frameColor = Qt::black;
    QColor fontColor = Qt::black;
    bool printFrame = true;
    QImage front; // Img1PrintCartMem
    QImage back;  // Img2PrintCartMem
    // Models 3 to 6: the own background, null when "Padrão" is ticked
    QImage own[4];
    // "Office"
    OfficeCard office = OfficeCard::Membro;
    bool dataOnly = false; // "Somente Dados"
    int top = 0;           // "Vertical", mm
    int left = 0;          // "Horizontal", mm

    QString churchText(const char* field) const { return church.value(QLatin1String(field)).toString(); }
    QString congregationText(const char* field) const { return congregation.value(QLatin1String(field)).toString(); }
    QString issuedText() const { return issued.toString(QStringLiteral("dd/MM/yyyy")); }
};

// The report of one layout: one band per credential, as many down the page as fit.
report::ReportDef credentialReport(Model model, const CredentialData& data);

} // namespace creden
