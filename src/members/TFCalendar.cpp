/*
 * Shows a month calendar that fills the window and keeps it on today's date. The constructor sets
 * it to weeks starting on Sunday, a grid, no week numbers and Brazilian Portuguese names, then
 * calls showToday once. event() calls showToday again on each window activation, and showToday
 * reads the date from the platform clock.
 */
#include "TFCalendar.h"

#include "platform/os/Clock.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QVBoxLayout>

namespace members {

TFCalendar::TFCalendar(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_calendar(new QCalendarWidget(this))
{
    // The data module is taken like the other forms' but never read.
    Q_UNUSED(dm)
    setObjectName(QStringLiteral("TFCalendar"));
    setWindowTitle(QStringLiteral("Calendário"));
    m_calendar->setObjectName(QStringLiteral("calendario"));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    resize(360, 260);
    showToday();
}

void TFCalendar::showToday()
{
    const QDate today = os::clock().today();
    m_calendar->setSelectedDate(today);
    // The month is turned as well as the date selected, so today's page is the one on show.
    m_calendar->setCurrentPage(today.year(), today.month());
}

bool TFCalendar::event(QEvent* event)
{
    // A calendar left open across midnight moves to the new day the next time the window comes
    // forward.
    if (event->type() == QEvent::WindowActivate)
        showToday();
    // Activation is passed on too, so the base form's own handling still runs.
    return ui::Form::event(event);
}

} // namespace members
