#pragma once

#include "platform/ui/Form.h"

namespace db {
class Table;
}

namespace forms {
class RegisterPane;
class TDm;
} // namespace forms

namespace community {

// The planned activities of the visitor register's current visitor, one at a time, on the register's table. A new
// one starts not done, tied to the visitor, with the cursor in "Atividade"; closing drops a pending change.
class TFVisitaPed : public ui::Form {
    Q_OBJECT
public:
    TFVisitaPed(forms::TDm& dm, db::Table& plans, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    db::Table& m_plans;
};

} // namespace community
