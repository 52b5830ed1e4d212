/*
 * Joins a masked line edit and an arrow button that opens a popup calendar into one date box,
 * whose value goes through a FieldLink to a data set field. Typed text reaches the row only when
 * the box is empty or holds a real date; a picked date is written at once. The focus-out filter
 * and the before-post hook both call refuse(), which shares m_dirty and m_warned. So a bad date is
 * warned about once and blocks both leaving the box and saving. With no data set the box keeps its
 * own text and writes nothing.
 */
#include "DbDateEdit.h"

#include "Dialogs.h"
#include "MaskLineEdit.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace ui {

// Typed text is parsed and stored dates are shown in this day/month/year format, so the edit mask
// must keep its digits in the same places.
static const QString DateFormat = QStringLiteral("dd/MM/yyyy");

DbDateEdit::DbDateEdit(QWidget* parent)
    : QWidget(parent), m_link(new FieldLink(this)), m_edit(new MaskLineEdit(this)), m_button(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_calendar(new QCalendarWidget(m_popup))
{
    m_edit->setObjectName(QStringLiteral("dateLineEdit"));
    m_edit->setEditMask(EditMask(QStringLiteral("00/00/0000;1;_")));
    m_edit->installEventFilter(this);
    // A whole date stays readable however narrow the column the box is put in.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 8);
    m_button->setObjectName(QStringLiteral("calendarButton"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus); // opening the calendar is not leaving the box
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());

    m_popup->setFrameShape(QFrame::Box);
    auto* popupLayout = new QHBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->addWidget(m_calendar);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setGridVisible(true);

    connect(m_link, &FieldLink::refreshNeeded, this, &DbDateEdit::showValue);
    connect(m_edit, &MaskLineEdit::maskedEdited, this, &DbDateEdit::edited);
    connect(m_button, &QToolButton::clicked, this, &DbDateEdit::showCalendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DbDateEdit::picked);
    connect(m_calendar, &QCalendarWidget::activated, this, &DbDateEdit::picked);
}

DbDateEdit::DbDateEdit(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbDateEdit(parent)
{
    bind(dataSet, field);
}

void DbDateEdit::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
    if (!dataSet)
        return;
    // The hook compares the data set it is called for with the current binding, so after bind is
    // called again an older data set's post is not refused; throwing db::Abort stops the post.
    dataSet->onBeforePost(this, [this](db::DataSet& ds) {
        if (m_link->dataSet() == &ds && refuse())
            throw db::Abort();
    });
}

QString DbDateEdit::text() const
{
    return m_edit->text();
}

bool DbDateEdit::isAcceptable() const
{
    // For example 31/02/2024 fills the mask, but QDate rejects it, so the box is not acceptable.
    return m_edit->editMask().isEmpty(text()) || QDate::fromString(text(), DateFormat).isValid();
}

// A box bound to no data set is a free date box (the bounds of a period); it keeps what is typed or picked.
bool DbDateEdit::isFree() const
{
    return !m_link->dataSet();
}

void DbDateEdit::showValue()
{
    const bool readOnly = !isFree() && m_link->isReadOnly();
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
    // A value just loaded from the row is never refused; only text typed or picked afterwards sets
    // m_dirty again.
    m_dirty = m_warned = false;
    const QDate date = m_link->value().toDate();
    m_edit->setStoredText(date.isValid() ? date.toString(DateFormat) : QString());
}

void DbDateEdit::edited()
{
    m_dirty = true;
    m_warned = false;
    if (isFree())
        return;
    // When the data set will not enter editing, the keystroke is undone by showing the stored
    // value again.
    if (!m_link->beginEdit()) {
        showValue();
        return;
    }
    // A date still being typed stays in the box only; the row gets it once it is a real date.
    if (m_edit->editMask().isEmpty(text()))
        m_link->write(QVariant());
    else if (const QDate date = QDate::fromString(text(), DateFormat); date.isValid())
        m_link->write(date);
}

void DbDateEdit::picked(const QDate& date)
{
    m_popup->hide();
    // Focus returns to the line edit so typing can go on, and the FocusIn branch of the filter
    // clears m_warned.
    m_edit->setFocus(Qt::PopupFocusReason);
    if (!isFree() && !m_link->beginEdit())
        return;
    m_edit->setStoredText(date.toString(DateFormat));
    m_dirty = true;
    if (!isFree())
        m_link->write(date);
}

void DbDateEdit::showCalendar()
{
    if (!isFree() && m_link->isReadOnly())
        return;
    const QDate shown = QDate::fromString(text(), DateFormat);
    // The calendar opens on the date in the box, or on today when the text is not a real date.
    m_calendar->setSelectedDate(shown.isValid() ? shown : os::clock().today());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool DbDateEdit::refuse()
{
    // Returning false lets focus leave and lets the post go on.
    if (!m_dirty || isAcceptable())
        return false;
    // Both focus-out and the post may refuse, but the warning shows only once until the next edit
    // or focus-in.
    if (!m_warned) {
        m_warned = true;
        dialogs().warning(QStringLiteral("Data inválida: %1").arg(text()));
    }
    return true;
}

bool DbDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        m_warned = false;
    } else if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Refocusing is posted to the event loop because focus is still moving away while FocusOut
        // is handled; the box keeps it until the date is fixed or emptied.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening the calendar is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && refuse())
            QTimer::singleShot(0, m_edit, [this] { m_edit->setFocus(Qt::OtherFocusReason); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
