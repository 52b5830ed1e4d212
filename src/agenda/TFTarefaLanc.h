#pragma once

#include "TaskPosting.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace db {
class Table;
}

namespace ui {
class DbDateEdit;
class DbNavigator;
} // namespace ui

namespace agenda {

class TimeBox;

// Posts one task many times into the agenda's table, a day, a month or a year apart, all in one transaction.
class TFTarefaLanc : public ui::Form {
    Q_OBJECT
public:
    TFTarefaLanc(db::Table& tasks, ui::DbNavigator* agendaNavigator, QWidget* parent = nullptr);

    PostingPeriod period() const;
    // "Lançamentos": the checks, then the tasks; false when nothing was posted.
    bool post();

private:
    QWidget* buildPeriod();
    static void normalise(QSpinBox* box);
    void finish();

    db::Table& m_tasks;
    ui::DbNavigator* m_agendaNavigator;
    QLineEdit* m_atividade = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    ui::DbDateEdit* m_inicio = nullptr;
    QSpinBox* m_quant = nullptr;
    QSpinBox* m_pular = nullptr;
    TimeBox* m_horas = nullptr;
    QLineEdit* m_fone = nullptr;
    QLineEdit* m_celular = nullptr;
    QButtonGroup* m_period = nullptr;
    QPushButton* m_lancamentos = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace agenda
