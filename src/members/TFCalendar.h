#pragma once

#include "platform/ui/Form.h"

class QCalendarWidget;

namespace forms {
class TDm;
}

namespace members {

// A month calendar filling the window, weeks from Sunday, showing today whenever the window comes forward.
class TFCalendar : public ui::Form {
    Q_OBJECT
public:
    explicit TFCalendar(forms::TDm& dm, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    void showToday();

protected:
    bool event(QEvent* event) override;

private:
    QCalendarWidget* m_calendar;
};

} // namespace members
