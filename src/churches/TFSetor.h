#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace churches {

// Sectors, keyed by a number the secretary types; a table of the form's own.
class TFSetor : public ui::Form {
    Q_OBJECT
public:
    explicit TFSetor(forms::TDm& dm, QWidget* parent = nullptr);

    db::Table& table() { return m_table; }

private:
    db::Table m_table;
};

} // namespace churches
