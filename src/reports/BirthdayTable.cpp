/*
 * Maintains the TbAniv birthday table and reads it back. rebuild merges each member's number,
 * "MM/DD" birthday, kind and congregation from TbCad. The static condition builders compare that
 * zero-padded text. BirthdayList keeps the filter given to select so that define can rebuild the
 * query narrow at first and wide on widen(). doOpen and rowValues add a dd/MM column taken from
 * the birth date.
 */
#include "BirthdayTable.h"

#include "platform/db/Database.h"

#include <QDate>

namespace reports {

namespace {

const QString kTable = QStringLiteral("TbAniv");
const QString kDatAniv = QStringLiteral("DatAniv");

QString monthDay(int month, int day)
{
    // monthDay(3, 1) gives "03/01". The zero padding makes text order follow the calendar: "10/01"
    // sorts after "09/30", where an unpadded "9/30" would sort after "10/1".
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

int BirthdayTable::rebuild(db::Database& db)
{
    using db::Derived;
    int written = 0;
    db.transaction([&] {
        // Membro is written as text, which is why kindCondition compares the kind as a string.
        written = db.merge(kTable, QStringLiteral("TbCad"),
                           {{QStringLiteral("Registro"), Derived::copy(QStringLiteral("Registro"))},
                            {kDatAniv, Derived::monthDay(QStringLiteral("DataNascimento"))},
                            {QStringLiteral("Memb"), Derived::text(QStringLiteral("Membro"))},
                            {QStringLiteral("CdIgr2"), Derived::copy(QStringLiteral("CodIgr"))}});
    });
    return written;
}

const QStringList& BirthdayTable::monthItems()
{
    static const QStringList items{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),   QStringLiteral("Março"),
                                   QStringLiteral("Abril"),   QStringLiteral("Maio"),        QStringLiteral("Junho"),
                                   QStringLiteral("Julho"),   QStringLiteral("Agosto"),      QStringLiteral("Setembro"),
                                   QStringLiteral("Outubro"), QStringLiteral("Novembro"),    QStringLiteral("Dezembro"),
                                   QStringLiteral("Anual"),   QStringLiteral("Indefinidos"), QStringLiteral("Todos")};
    return items;
}

db::Filter BirthdayTable::monthCondition(int item)
{
    // Item 1 (Fevereiro) gives "02/01" to "02/31". Day 31 as the upper bound takes in every real
    // day of a shorter month, since "02/29" sorts below "02/31".
    if (item >= 0 && item < 12)
        return periodCondition(monthDay(item + 1, 1), monthDay(item + 1, 31));
    // Anual spans "01/01" to "12/31", so rows whose birthday text is empty or sorts below "01/01"
    // fall outside it.
    if (item == Anual)
        return periodCondition(monthDay(1, 1), monthDay(12, 31));
    if (item == Indefinidos)
        // Never set, or kept empty (or unreadable) by an older program: nothing before "01/01" is a birthday.
        return db::Filter::isNull(kDatAniv) || db::Filter::lt(kDatAniv, monthDay(1, 1));
    return {};
}

db::Filter BirthdayTable::periodCondition(const QString& from, const QString& to)
{
    return db::Filter::between(kDatAniv, from, to);
}

db::Filter BirthdayTable::kindCondition(int kind)
{
    // Kind 3 becomes Memb = "3"; zero or a negative kind gives an empty filter.
    return kind > 0 ? db::Filter::eq(QStringLiteral("Memb"), QString::number(kind)) : db::Filter();
}

BirthdayList::BirthdayList(db::Database& db, QObject* parent) : db::Query(db, parent) {}

void BirthdayList::select(const db::Filter& where, int congregation)
{
    // Kept so that widen() can rebuild the query with the same selection.
    m_filter = where;
    // The field is qualified with TbAniv because the query joins TbCad. An empty filter is not
    // ANDed, so the congregation may be the only condition.
    if (congregation >= 0)
        m_filter = m_filter.isEmpty() ? db::Filter::eq(QStringLiteral("TbAniv.CdIgr2"), congregation)
                                      : m_filter && db::Filter::eq(QStringLiteral("TbAniv.CdIgr2"), congregation);
    // Each select starts narrow again, even if the list had been widened.
    define(false);
}

void BirthdayList::widen()
{
    // Does nothing before the first select, since the list is not active then, and nothing once
    // the list is already wide.
    if (isActive() && !m_wide)
        define(true);
}

void BirthdayList::define(bool wide)
{
    using db::Join;
    db::QueryDef qd;
    qd.from = kTable;
    // Only members still in the register: a row left behind by a deleted member is not listed.
    qd.joins = {{QStringLiteral("TbCad"), QStringLiteral("TbAniv.Registro"), QStringLiteral("TbCad.Registro"),
                 Join::Kind::Inner}};
    qd.select = {QStringLiteral("TbAniv.Registro"), QStringLiteral("TbAniv.DatAniv"),
                 QStringLiteral("TbCad.Nome"),      QStringLiteral("TbCad.DataNascimento"),
                 QStringLiteral("TbCad.Sx"),        QStringLiteral("TbCad.Fone")};
    if (wide) {
        // These joins go from TbCad's and TbAniv's codes to the neighbourhood, city, ministry and
        // congregation tables, whose names the printouts show.
        qd.joins +=
            {{QStringLiteral("TbBairro"), QStringLiteral("TbCad.CdBai"), QStringLiteral("TbBairro.CodBairr")},
             {QStringLiteral("TbCidade"), QStringLiteral("TbCad.CdCidade"), QStringLiteral("TbCidade.CdCidade")},
             {QStringLiteral("TbMinis1"), QStringLiteral("TbCad.CdMin"), QStringLiteral("TbMinis1.CodMnt")},
             {QStringLiteral("TbIgr2"), QStringLiteral("TbAniv.CdIgr2"), QStringLiteral("TbIgr2.Reg2")}};
        qd.select +=
            {QStringLiteral("TbCad.Celular"), QStringLiteral("TbCad.FoneComercial"), QStringLiteral("TbCad.Endereco"),
             QStringLiteral("TbCad.Cep"),     QStringLiteral("TbBairro.Bairro"),     QStringLiteral("TbCidade.Cidade"),
             QStringLiteral("TbCidade.UF"),   QStringLiteral("TbMinis1.Ministerio"), QStringLiteral("TbIgr2.Igreja")};
    }
    qd.where = m_filter;
    // Birthday text first, then name, then register number, so members with the same birthday and
    // name still keep a fixed order.
    qd.order = {{QStringLiteral("TbAniv.DatAniv"), false, db::Compare::Exact},
                {QStringLiteral("TbCad.Nome")},
                {QStringLiteral("TbAniv.Registro")}};
    m_wide = wide;
    setDefinition(qd);
    // As in AgeList: a list that is already open is only given the new definition, then moved to
    // its first row.
    if (!isActive())
        open();
    first();
}

void BirthdayList::doOpen()
{
    db::Query::doOpen();
    QVector<db::FieldDef> columns = fields();
    // Reset before the search, so without DataNascimento rowValues sees -1 and leaves the birthday
    // empty.
    m_birthIndex = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == QLatin1String("DataNascimento"))
            m_birthIndex = i;
    db::FieldDef shown;
    shown.name = QStringLiteral("DataAniv");
    shown.type = db::FieldType::Text;
    // Five characters, the length of "dd/MM".
    shown.length = 5;
    columns.append(shown);
    setFields(columns);
}

QVector<QVariant> BirthdayList::rowValues(int row) const
{
    QVector<QVariant> values = db::Query::rowValues(row);
    // Both a missing column and an empty or unreadable birth date give an invalid QDate, and so an
    // empty birthday text.
    const QDate birth = m_birthIndex >= 0 ? values.value(m_birthIndex).toDate() : QDate();
    // Day first whatever the machine's date format.
    values.append(birth.isValid() ? birth.toString(QStringLiteral("dd/MM")) : QString());
    return values;
}

} // namespace reports
