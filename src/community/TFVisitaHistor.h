#pragma once

#include "platform/ui/Form.h"

namespace db {
class Table;
}

namespace forms {
class RegisterToolbar;
class TDm;
} // namespace forms

namespace community {

// Adds to the history of the visitor register's current visitor, whose name it shows, on the register's table.
// New and close only while nothing is pending, save and cancel only while a row is; closing drops a pending row.
class TFVisitaHistor : public ui::Form {
    Q_OBJECT
public:
    TFVisitaHistor(forms::TDm& dm, db::Table& history, const QString& visitorName, QWidget* parent = nullptr);

    forms::RegisterToolbar* toolbar() const { return m_toolbar; }

protected:
    void done(int result) override;

private:
    db::Table& m_history;
    forms::RegisterToolbar* m_toolbar = nullptr;
};

} // namespace community
