#pragma once

#include "TestInstallation.h"

#include <memory>

namespace forms {
class TDm;
}

// A head church ("Igreja Matriz da Paz") with two congregations, "Sede Central" and "Congregação Norte", on a test
// installation: what the forms kept per congregation are tested against.
class TwoCongregations {
public:
    explicit TwoCongregations(ui::ScriptedDialogs& dialogs, const os::Clock* clock = nullptr,
                              os::Shell* shell = nullptr);
    ~TwoCongregations();

    db::Database& db() const { return m_installation.db(); }
    const TestInstallation& installation() const { return m_installation; }
    int sede() const { return m_sede; }
    int norte() const { return m_norte; }
    // The data module with "Sede Central" chosen, made on first use: rows a test adds before that are already in
    // the tables it opens.
    forms::TDm& dm();

private:
    TestInstallation m_installation;
    int m_sede = 0;
    int m_norte = 0;
    std::unique_ptr<forms::TDm> m_dm;
};
