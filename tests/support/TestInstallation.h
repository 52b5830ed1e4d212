#pragma once

#include "TempHome.h"
#include "platform/db/Database.h"

#include <memory>

namespace os {
class Clock;
class Shell;
} // namespace os
namespace ui {
class ScriptedDialogs;
}

// One test's installation: SACRIUM_HOME in a temporary folder, the database there (a copy of a new installation's
// database, see InstallationTemplate.h) with the table password registered, and the test's doubles installed as the
// services. All undone, in reverse order, when it goes.
class TestInstallation {
public:
    explicit TestInstallation(ui::ScriptedDialogs& dialogs, const os::Clock* clock = nullptr,
                              os::Shell* shell = nullptr);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    db::Database& db() const { return *m_db; }
    const TempHome& home() const { return m_home; }

private:
    TempHome m_home;
    std::unique_ptr<db::Database> m_db;
    bool m_clockInstalled;
    bool m_shellInstalled;
};
