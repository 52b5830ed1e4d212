/*
 * Holds one read's statement and, when destroyed, hands it back to its database with the read's
 * text and generation, unless it was moved from.
 */
#include "Rows.h"

#include "Database.h"

namespace db {

Rows::Rows(Database* owner, QString text, quint64 generation, QSqlQuery query)
    : m_owner(owner), m_text(std::move(text)), m_generation(generation), m_query(std::move(query))
{}

// Nulling the source's owner means only the moved-to object returns the statement.
Rows::Rows(Rows&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_text(std::move(other.m_text)), m_generation(other.m_generation),
      m_query(std::move(other.m_query))
{}

Rows::~Rows()
{
    if (m_owner)
        m_owner->keepReadStatement(m_text, m_generation, std::move(m_query));
}

} // namespace db
