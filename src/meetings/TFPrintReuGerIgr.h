#pragma once

#include "MeetingReportData.h"
#include "platform/ui/Form.h"

class QButtonGroup;

namespace forms {
class TDm;
}

namespace meetings {

// "Relatório Geral de Obreiros por igreja": counts per congregation and ministry for the chosen measure, written as
// a page for the browser.
class TFPrintReuGerIgr : public ui::Form {
    Q_OBJECT
public:
    TFPrintReuGerIgr(forms::TDm& dm, int meeting, QWidget* parent = nullptr);

    int measure() const; // the chosen presence code; 0 for "Cadastrados"
    void generate();     // "Gerar Relatório"

private:
    MeetingReportData m_data;
    QButtonGroup* m_options = nullptr;
};

} // namespace meetings
