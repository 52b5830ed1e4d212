#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class RegisterToolbar;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbNavigator;
class DbRowCombo;
} // namespace ui

namespace community {

// The visitor register of the current congregation, with the planned activities and the history of the current
// visitor beside it. Typing into a box edits the visitor shown; the planned-activity, history and activity-kind
// forms work on this form's tables.
class TFCadVisitas : public ui::Form {
    Q_OBJECT
public:
    explicit TFCadVisitas(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCadVisitas() override;

    db::Table& visitors() { return m_visitas; }
    db::Table& plans() { return m_pedidos; }
    db::Table& history() { return m_historico; }
    db::Table& activityKinds() { return m_atividades; }
    forms::CongregationScope* scope() const { return m_scope; }

    void openReport();
    void openActivityKinds();
    void openPlans();
    void openHistory();

private:
    QWidget* buildToolbar();
    QWidget* buildTop();
    QWidget* buildFields();
    QWidget* buildFollowUp();
    void setUpTables();
    // A congregation and a saved visitor are needed before the follow-up forms open.
    bool mayFollowUp();

    forms::TDm& m_dm;
    db::Table m_visitas;
    db::Table m_pedidos;
    db::Table m_historico;
    db::Table m_atividades;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    forms::RegisterToolbar* m_toolbar = nullptr;
    ui::DbRowCombo* m_pesquisa = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_planGrid = nullptr;
    ui::DbGrid* m_historyGrid = nullptr;
    QWidget* m_dataVisita = nullptr;
};

} // namespace community
