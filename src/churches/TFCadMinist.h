#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class RegisterPane;
class TDm;
}

namespace churches {

// Ministries and, beside them, the functions (sub-ministries) of the current one, on tables of the form's own.
// While one side has a pending row the other side is locked, so moving the ministry never drops a typed function.
class TFCadMinist : public ui::Form {
    Q_OBJECT
public:
    explicit TFCadMinist(forms::TDm& dm, QWidget* parent = nullptr);

    db::Table& ministries() { return m_ministries; }
    db::Table& functions() { return m_functions; }

private:
    // One side: a captioned box, its navigator and its grid.
    forms::RegisterPane* pane(forms::TDm& dm, db::Table& table, const QString& field, const QString& caption);

    db::Table m_ministries;
    db::Table m_functions;
    forms::RegisterPane* m_ministryPane;
    forms::RegisterPane* m_functionPane;
};

} // namespace churches
