/*
 * Times the raw save of one member. The constructor builds the insert texts for TbCad and TbAniv
 * once, from the tables' definitions. timed binds the values and runs both inserts inside one
 * write transaction. The member insert's returned row id becomes the birthday row's Registro, so
 * the two writes must run in that order.
 */
#include "RawMemberSave.h"

#include "BenchReport.h"

namespace bench {

RawMemberSave::RawMemberSave(db::Database& db, RawEngine& raw, const RawStatements& sql)
    : m_raw(raw), m_sql(sql), m_memberDef(db.table(QStringLiteral("TbCad"))),
      m_birthdayDef(db.table(QStringLiteral("TbAniv"))), m_memberFields(RawStatements::postedFields(m_memberDef)),
      m_birthdayFields(RawStatements::postedFields(m_birthdayDef)),
      m_memberSql(sql.insert(m_memberDef, m_memberFields)), m_birthdaySql(sql.insert(m_birthdayDef, m_birthdayFields))
{}

double RawMemberSave::timed(const QString& name, int congregation, const QDate& birth)
{
    // The birth date in MM/dd form is shared by the member's DiaAniv and the birthday row's
    // DatAniv.
    const QString day = birth.toString(QStringLiteral("MM/dd"));
    // The member's binds are built before the timer starts, so only the transaction and the two
    // writes are measured.
    const std::vector<RawValue> memberBinds = m_sql.insertValues(m_memberDef, m_memberFields,
                                                                 {{QStringLiteral("Nome"), name},
                                                                  {QStringLiteral("CodIgr"), congregation},
                                                                  {QStringLiteral("Membro"), 1},
                                                                  {QStringLiteral("DataNascimento"), birth},
                                                                  {QStringLiteral("DiaAniv"), day}});
    QVariantMap birthday{{QStringLiteral("DatAniv"), day},
                         {QStringLiteral("CdIgr2"), congregation},
                         {QStringLiteral("Memb"), QStringLiteral("1")}};
    return timeMs([&] {
        m_raw.exec(m_raw.beginWrite());
        // The birthday binds can only be finished inside the timer, because Registro is the id the
        // member insert has just returned.
        birthday.insert(QStringLiteral("Registro"), qlonglong(m_raw.write(m_memberSql, memberBinds)));
        m_raw.write(m_birthdaySql, m_sql.insertValues(m_birthdayDef, m_birthdayFields, birthday));
        m_raw.exec("COMMIT");
    });
}

} // namespace bench
