/*
 * Puts a head church name and two congregation rows into a test installation and keeps their ids.
 * The data module is made lazily, with the first congregation chosen.
 */
#include "TwoCongregations.h"

#include "forms/TDm.h"

#include <stdexcept>

TwoCongregations::TwoCongregations(ui::ScriptedDialogs& dialogs, const os::Clock* clock, os::Shell* shell)
    : m_installation(dialogs, clock, shell)
{
    db::Database& database = m_installation.db();
    database.update(QStringLiteral("TbIgr"), {}, {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz da Paz")}});
    m_sede = int(database.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(database.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
}

TwoCongregations::~TwoCongregations() = default;

forms::TDm& TwoCongregations::dm()
{
    if (!m_dm) {
        m_dm = std::make_unique<forms::TDm>(m_installation.db());
        // dm() returns a reference, so a refusal throws instead of returning anything.
        if (!m_dm->setCurrentCongregation(m_sede))
            throw std::runtime_error("the data module refused the test's congregation");
    }
    return *m_dm;
}
