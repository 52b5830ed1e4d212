#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <QDateTime>
#include <QVector>

#include <memory>

namespace db {
class DataSet;
}

namespace letters {

// The member record sheet (TFPrintFichaMembro): a printed form drawn as vector art with the member's data at
// fixed places on it, two sheets to an A4 page. The worker sheet adds the presentation line and moves the lines
// under it.
class MemberSheet {
public:
    enum class Kind { Member, Worker };

    static constexpr double BlockWidth = 190.0; // mm
    static constexpr double BlockHeight = 121.7;
    static constexpr double FormWidth = 184.2;
    static constexpr double FormHeight = 118.0;
    static constexpr double BoxSize = 3.4;

    struct Options {
        Kind kind = Kind::Member;
        bool withForm = true; // "Dados e Formulário"; false: "Somente Dados"
        int top = 10;         // mm, the page's top and left margins
        int left = 10;
        datastore::ChurchInfo church;
        QString congregation; // the congregation's name, printed in the "Congregação" cell
        QString sector;       // the sector's code, printed in the "Setor" cell
        QDateTime printedAt;
    };

    // The names the sheets print, under the lookup names they go by here (Estado_Civil, Cid_Nasc, Bair_ro...).
    static void addLookups(db::DataSet& members);

    static report::ReportDef definition(const Options& options);
    // The sheet's rows over the member rows `rows` of `members` (all of them when empty): the photograph loaded
    // from the member's path (nothing when it cannot be read) and the admission box of each member.
    static std::unique_ptr<report::RowSource> rows(const report::RowSource& members, QVector<int> rows = {});
    static report::RenderedDocument document(const Options& options, const report::RowSource& members,
                                             const QVector<int>& rows = {});

    // The drawn form: frame, title, captions, rules and boxes, from the block's top-left corner.
    static QVector<report::Element> formElements(Kind kind);
};

} // namespace letters
