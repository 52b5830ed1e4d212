#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace meetings {

// "Reunião - Ministérios Participantes": the ministries taking part in one meeting, each at most once.
class TFReuMinis : public ui::Form {
    Q_OBJECT
public:
    TFReuMinis(forms::TDm& dm, int meeting, QWidget* parent = nullptr);
    db::Table& ministries() { return m_ministries; }

private:
    int m_meeting;
    db::Table m_ministries;
};

} // namespace meetings
