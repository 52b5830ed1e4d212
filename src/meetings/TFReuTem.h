#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace meetings {

// The meeting themes, by name: a grid and a navigator without delete (F5 on a meeting's theme).
class TFReuTem : public ui::Form {
    Q_OBJECT
public:
    explicit TFReuTem(forms::TDm& dm, QWidget* parent = nullptr);
    db::Table& themes() { return m_themes; }

private:
    db::Table m_themes;
};

} // namespace meetings
