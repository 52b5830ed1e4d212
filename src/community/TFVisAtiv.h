#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <memory>

namespace forms {
class RegisterPane;
class TDm;
} // namespace forms

namespace community {

// The kinds of activity planned for visitors, listed by name. Opened from the visitor register it works on the
// register's table; opened on its own (F5 on a drop-down of kinds) on a table of its own.
class TFVisAtiv : public ui::Form {
    Q_OBJECT
public:
    TFVisAtiv(forms::TDm& dm, QWidget* parent = nullptr, db::Table* activities = nullptr);
    ~TFVisAtiv() override;

    db::Table& activities() { return *m_table; }
    forms::RegisterPane* pane() const { return m_pane; }

protected:
    void done(int result) override;

private:
    std::unique_ptr<db::Table> m_own;
    db::Table* m_table;
    forms::RegisterPane* m_pane = nullptr;
};

} // namespace community
