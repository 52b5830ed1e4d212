#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class RegisterPane;
class TDm;
} // namespace forms

namespace members {

// The credential types a member's card can be printed as, with the validity printed on them.
class TFCredencial : public ui::Form {
    Q_OBJECT
public:
    explicit TFCredencial(forms::TDm& dm, QWidget* parent = nullptr);

    db::Table& credentials() { return m_table; }
    forms::RegisterPane* pane() const { return m_pane; }

private:
    db::Table m_table;
    forms::RegisterPane* m_pane;
};

} // namespace members
