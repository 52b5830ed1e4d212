#pragma once

#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <QDateTime>

namespace db {
class Database;
}

namespace reports {

// The members' address labels: Letter paper, two columns of ten labels 25.1 mm high and 93.7 mm wide, name,
// address, neighbourhood, then postal code, city and state on the last line.
class MemberLabels {
public:
    static report::LabelSheet sheet();
    static report::LabelReport labels(const QDateTime& printedAt);
    // One label per row of `members` (Nome, Endereco, Bairro, Cep, Cidade, UF), with this printer's calibration.
    static report::RenderedDocument document(db::Database& db, const report::RowSource& members,
                                             const QDateTime& printedAt);
};

} // namespace reports
