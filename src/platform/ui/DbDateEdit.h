#pragma once

#include "FieldLink.h"

#include <QWidget>

class QCalendarWidget;
class QFrame;
class QToolButton;

namespace ui {

class MaskLineEdit;

// A date box typed as day/month/year with a calendar drop-down (weeks start on Sunday). An impossible date is
// refused when leaving the box and when the row is saved; an empty box stores no date. Bound to no data set, it is
// a free date box whose text() the form reads.
class DbDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    DbDateEdit(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    MaskLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    QCalendarWidget* calendar() const { return m_calendar; }
    QString text() const;
    bool isAcceptable() const; // empty or a real date

    void showCalendar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFree() const;
    void showValue();
    void edited();
    void picked(const QDate& date);
    bool refuse();

    FieldLink* m_link;
    MaskLineEdit* m_edit;
    QToolButton* m_button;
    QFrame* m_popup;
    QCalendarWidget* m_calendar;
    bool m_dirty = false;
    bool m_warned = false;
};

} // namespace ui
