#pragma once

#include "TaskPosting.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace forms {
class KindChooser;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbNavigator;
} // namespace ui

namespace agenda {

class TimeBox;

// Posts one task per member of a kind, on the member's next birthday, into the agenda's table, in one transaction.
// The members of every congregation are listed; those without a birth date are left out.
class TFTarefasLancAniv : public ui::Form {
    Q_OBJECT
public:
    TFTarefasLancAniv(forms::TDm& dm, db::Table& tasks, ui::DbNavigator* agendaNavigator, QWidget* parent = nullptr);
    ~TFTarefasLancAniv() override;

    db::Query& members() { return m_membros; }
    // Lists the members of kind `code`.
    void chooseKind(int code);
    // "Lançcar": the checks, the question, then the tasks; false when nothing was posted.
    bool post();

private:
    QWidget* buildToolbar();

    db::Table& m_tasks;
    ui::DbNavigator* m_agendaNavigator;
    db::Query m_membros;
    QLineEdit* m_atividade = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    forms::KindChooser* m_membro = nullptr;
    TimeBox* m_horas = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace agenda
