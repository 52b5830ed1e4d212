#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"

namespace letters {

// The invitation sheet: the same heading and text printed one to four times on an A4 sheet.
class Invitation {
public:
    struct Content {
        QString cabecalho, texto;
        report::ReportFont headingFont, textFont; // their colours included
        report::Align align = report::Align::Left;
        int perSheet = 1; // 1 to 4
    };

    static bool validPerSheet(int perSheet) { return perSheet >= 1 && perSheet <= 4; }
    // The church's line under each small invitation: "Igreja - Endereco - Bairro - Cidade - Uf".
    static QString churchLine(const datastore::ChurchInfo& church);
    static report::RenderedDocument document(const datastore::ChurchInfo& church, const Content& content,
                                             const QDateTime& printedAt);
};

} // namespace letters
