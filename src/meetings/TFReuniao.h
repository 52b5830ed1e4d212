#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace forms {
class TDm;
}

namespace ui {
class DbGrid;
class DbNavigator;
} // namespace ui

namespace meetings {

struct MeetingFacts;

// "Controle de Reunião": the meetings, their participating ministries and attendance lists, the control
// operations over them and the meeting reports.
class TFReuniao : public ui::Form {
    Q_OBJECT
public:
    explicit TFReuniao(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFReuniao() override;

    db::Table& meetings() { return m_meetings; }
    db::Table& ministries() { return m_ministries; }
    db::Table& participants() { return m_participants; }

    // The control operations, as their menu entries run them.
    void editMinistries();
    void generateList();
    void addParticipant();
    void releaseList();
    void releaseMinistries();
    void closeMeeting();
    void showRemovalBox();
    void confirmRemoval();
    void cancelRemoval();
    void openPresence();

    // The reports of the "Relatório" drop-down.
    void printManualControl();
    void printPresent();
    void printByCongregation();
    void htmlByMinistry();
    void printGeneral();
    void htmlRegistered();
    void htmlByCongregation();

private:
    void buildMeetingPage(QWidget* page);
    QWidget* buildRemovalBox();
    QPushButton* buildToolbar(QWidget* bar); // returns the "Sair" button, placed by the caller
    int currentMeeting() const;              // 0 when there is none (an empty register, a new row)
    bool hasMeeting() const;
    MeetingFacts facts();
    void showProgress(int done, int total);
    void rereadAll();
    bool reportHasData(); // "Não existe dados para o relatório!" when not

    forms::TDm& m_dm;
    db::Table m_meetings;
    db::Table m_ministries;
    db::Table m_participants;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_themeBox = nullptr;
    QPushButton* m_ministriesLink = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QGroupBox* m_removalBox = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace meetings
