#pragma once

#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace community {

class TFGrup1;

// Adds members of the congregation to the group register's current group, on the register's participant table.
// The member boxes take input only while a participant row is pending; closing drops a pending row.
class TFGrupMem : public ui::Form {
    Q_OBJECT
public:
    TFGrupMem(forms::TDm& dm, TFGrup1& groups, QWidget* parent = nullptr);

    void startParticipant(); // the button that starts a row and puts the cursor in the member drop-down

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    forms::TDm& m_dm;
    TFGrup1& m_groups;
    QWidget* m_member = nullptr;
    QWidget* m_navigator = nullptr;
    QWidget* m_print = nullptr;
    bool m_consultChecked = false;
};

} // namespace community
