/*
 * Turns a visitor search (code, first-letter or date range) into a row filter, a description for
 * the report header, and flags for a rejected or reversed range. build picks the helper for the
 * kind. Each helper returns a Result with a problem message when an end is missing, or a valid
 * range otherwise. A reversed range is still built as typed and only flagged.
 */
#include "VisitorSearch.h"

#include "datastore/Conventions.h"

namespace community {

namespace {

using Result = VisitorSearch::Result;

// Only the problem is set; valid and the other fields keep the defaults of Result.
Result invalid(const QString& problem)
{
    Result r;
    r.problem = problem;
    return r;
}

Result codeRange(const QString& fromText, const QString& toText)
{
    bool okFrom = false;
    bool okTo = false;
    // Spaces are trimmed first. Empty or non-numeric text fails the parse and rejects the search.
    const qlonglong from = fromText.trimmed().toLongLong(&okFrom);
    const qlonglong to = toText.trimmed().toLongLong(&okTo);
    if (!okFrom || !okTo)
        return invalid(QStringLiteral("Informe o código inicial e o final!"));
    Result r;
    r.valid = true;
    // Flagged but kept, so 20 to 10 yields CodVis ≥ 20 and ≤ 10, which matches nothing.
    r.reversed = from > to;
    r.filter = db::Filter::ge(QStringLiteral("CodVis"), from) && db::Filter::le(QStringLiteral("CodVis"), to);
    r.description = QStringLiteral("Código de:") + QString::number(from) + QStringLiteral(" a ") + QString::number(to);
    return r;
}

bool isLetter(const QString& text)
{
    // Exactly one character, from A to Z, after the caller has upper-cased it.
    return text.size() == 1 && text.at(0) >= u'A' && text.at(0) <= u'Z';
}

// The first letter with case and accents set aside: names from `from` up to, not including, the letter after `to`.
Result letterRange(const QString& fromText, const QString& toText)
{
    const QString from = fromText.trimmed().toUpper();
    const QString to = toText.trimmed().toUpper();
    if (!isLetter(from) || !isLetter(to))
        return invalid(QStringLiteral("Escolha a letra inicial e a final!"));
    Result r;
    r.valid = true;
    // From D to B gives Nome ≥ D and < C, which matches nothing; the caller only warns.
    r.reversed = from > to;
    const QString name = QStringLiteral("Nome");
    r.filter = db::Filter::ge(name, from, db::Compare::Portuguese);
    // The upper bound is the next letter. For A to C, the filter is Nome ≥ A and Nome < D, so a
    // name such as "Cz…" is still included.
    if (to != QStringLiteral("Z"))
        r.filter = r.filter && db::Filter::lt(name, QString(QChar(to.at(0).unicode() + 1)), db::Compare::Portuguese);
    else // past "z" in the folded order: names beginning with Z (or Ž), nothing after them
        r.filter = r.filter && db::Filter::lt(name, QStringLiteral("{"), db::Compare::Portuguese);
    r.description = QStringLiteral("Nome de: ") + from + QStringLiteral(" a ") + to;
    return r;
}

Result dateRange(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return invalid(QStringLiteral("Informe a data inicial e a final!"));
    Result r;
    r.valid = true;
    // Both dates count as inclusive ends.
    r.reversed = to < from;
    r.filter = db::Filter::ge(QStringLiteral("DataVisita"), from) && db::Filter::le(QStringLiteral("DataVisita"), to);
    r.description = QStringLiteral("Data de visita: ") + datastore::screenDate(from) + QStringLiteral(" a ") +
                    datastore::screenDate(to);
    return r;
}

} // namespace

Result VisitorSearch::build() const
{
    switch (kind) {
    case Kind::Code:
        return codeRange(from, to);
    case Kind::Name:
        return letterRange(from, to);
    case Kind::Date:
        return dateRange(fromDate, toDate);
    }
    // Reached only if the kind matches no case; it returns a default Result.
    return {};
}

} // namespace community
