#pragma once

#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <QImage>

namespace letters {

// "Ficha 2": a compact block of data per member under the congregation's heading, Letter paper.
class MemberBlocks {
public:
    struct Congregation {
        QString igreja, endereco, bairro, cidade, uf, cep;
        QImage logo; // the head church's
    };

    static constexpr double BlockHeight = 25.4; // mm

    static report::ReportDef definition(const Congregation& congregation, const QDateTime& printedAt);
    // With no member the page still shows its heading and one empty block.
    static report::RenderedDocument document(const Congregation& congregation, const report::RowSource& members,
                                             const QDateTime& printedAt);
};

} // namespace letters
