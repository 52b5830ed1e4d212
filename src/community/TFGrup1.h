#pragma once

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbLookupCombo;
class DbNavigator;
} // namespace ui

namespace community {

// The groups and cells of the current congregation with their leaders, and on a second tab the current group's
// participants. The participant form works on this form's participant table.
class TFGrup1 : public ui::Form {
    Q_OBJECT
public:
    explicit TFGrup1(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFGrup1() override;

    db::Table& groups() { return m_grupos; }
    db::Table& participants() { return m_participantes; }
    db::Query& participantList() { return m_lista; }
    forms::CongregationScope* scope() const { return m_scope; }

    void openParticipants(); // "&Novo"
    void print(bool withParticipants);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildGroupPage();
    QWidget* buildParticipantPage();
    void setUpTables();
    void congregationApplied(int reg2);
    void refreshParticipantList();
    // The congregation every new or edited group or participant needs; false (and the message) without one.
    bool hasCongregation();

    forms::TDm& m_dm;
    db::Table m_grupos;
    db::Table m_participantes;
    db::Query m_lista;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_nome = nullptr;
    ui::DbLookupCombo* m_lider = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QToolButton* m_print = nullptr;
    QPushButton* m_novo = nullptr;
    QLabel* m_groupName = nullptr;
    bool m_consultChecked = false;
};

} // namespace community
