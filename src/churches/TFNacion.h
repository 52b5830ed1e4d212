#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace churches {

// Nationalities, on a table of the form's own: the data module's copy keeps its rows until it is read again.
class TFNacion : public ui::Form {
    Q_OBJECT
public:
    explicit TFNacion(forms::TDm& dm, QWidget* parent = nullptr);

    db::Table& table() { return m_table; }

private:
    db::Table m_table;
};

} // namespace churches
