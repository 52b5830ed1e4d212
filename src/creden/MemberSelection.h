#pragma once

#include "platform/db/Query.h"

#include <QList>
#include <QString>

namespace creden {

// The members the credentials print: one selection (a credential type or a search) and, over it, one filter (a
// congregation, or the ministry and office choices of the "Office" cards). Every value is bound; a name a secretary
// types, apostrophes and all, never becomes statement text. Empty until the first selection.
class MemberSelection {
public:
    explicit MemberSelection(db::Database& db, QObject* parent = nullptr);

    db::Query& query() { return m_query; }
    const db::Query& query() const { return m_query; }
    int count() const { return m_query.isActive() ? m_query.recordCount() : 0; }
    QString countText() const { return QString::number(count()) + QStringLiteral(" Registros"); }
    QString description() const { return m_description; }

    // The members marked for printing with credential type `cod`; the description stays.
    void selectType(int cod);
    // Active members from `from` to `to` by plain character order; an error text (and nothing changed) when the
    // range is reversed.
    QString searchNames(const QString& from, const QString& to);
    QString searchNumbers(int from, int to);
    // "3,10,25": the numbers typed, empty items skipped; "Quais os registros???" when no number is left.
    QString searchList(const QString& list);
    void clearSearch(); // every active member
    void orderBy(const QString& field);

    void filterCongregation(int reg2);
    void filterOff();     // " Modelo " "Membro": the stored condition stays but does not apply
    void filterWorkers(); // members who have a ministry
    void filterMinistry(int codMnt);
    void filterOffice(int cod);

    // The numbers of a typed list: digits between commas; anything else ends up in no number.
    static QList<int> parseList(const QString& text);

private:
    void reopen(const db::Filter& selection);
    void apply();

    db::Query m_query;
    db::Filter m_selection;
    db::Filter m_filter;
    bool m_filterOn = true;
    bool m_opened = false;
    QString m_order = QStringLiteral("Nome");
    QString m_description = QStringLiteral("Pesquisa");
};

} // namespace creden
