#pragma once

#include "TaskViews.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace forms {
class TDm;
}

namespace ui {
class DbDateEdit;
class DbGrid;
class DbNavigator;
} // namespace ui

namespace agenda {

// The secretary's diary: one list of dated tasks for the whole organisation, shown by day, by period, before or
// after today, done or pending. A task is done exactly when its completion date is filled. The two posting forms
// add to this form's task table.
class TFTarefa : public ui::Form {
    Q_OBJECT
public:
    explicit TFTarefa(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFTarefa() override;

    db::Table& tasks() { return m_tarefas; }
    ui::DbNavigator* navigator() const { return m_navigator; }
    QString status() const;
    int counter() const; // the tasks listed, as the counter shows them

    void showDay(const QDate& day);
    void showAll();
    void showBefore();
    void showAfter();
    void openPeriod();
    void applyPeriod();
    void cancelPeriod();
    void openRepeated();
    void openBirthdays();
    void openReport();

private:
    QWidget* buildToolbar();
    QWidget* buildChoices();
    QWidget* buildPeriod();
    QWidget* buildFields();
    void setUpTable();
    TaskChoice choice() const;
    void showView(const TaskView& view);
    void setStatus(const QString& text);
    void updateCounter();
    void navigatorPressed(int button);

    forms::TDm& m_dm;
    db::Table m_tarefas;
    QCalendarWidget* m_calendar = nullptr;
    QRadioButton* m_concluidas = nullptr;
    QRadioButton* m_pendentes = nullptr;
    QRadioButton* m_todas = nullptr;
    QGroupBox* m_period = nullptr;
    ui::DbDateEdit* m_start = nullptr;
    ui::DbDateEdit* m_end = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_counter = nullptr;
    ui::DbGrid* m_grid = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QWidget* m_data = nullptr;
};

} // namespace agenda
