#pragma once

#include "MeetingReportData.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;

namespace forms {
class TDm;
}

namespace meetings {

// "Relatório Geral por Igreja": the participants by congregation with their marks and totals, for every
// participating congregation or one.
class TFPrintReuMemIgr : public ui::Form {
    Q_OBJECT
public:
    TFPrintReuMemIgr(forms::TDm& dm, int meeting, QWidget* parent = nullptr);

    // What "Visualizar" previews.
    report::RenderedDocument document() const;
    void preview();

private:
    forms::TDm& m_dm;
    MeetingReportData m_data;
    QComboBox* m_congregations = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_pagePer = nullptr;
};

} // namespace meetings
