#pragma once

#include "MemberReportScreen.h"

class QComboBox;

namespace reports {

// The members by ministry, in one congregation or all: every member with a function ("Todos"), those whose
// ministry is undefined (code 0), or those of one ministry; printed as a list or as address labels.
class TFPrintMinisterio : public MemberReportScreen {
    Q_OBJECT
public:
    explicit TFPrintMinisterio(forms::TDm& dm, QWidget* parent = nullptr);

    QString ministerio() const { return m_ministerio; } // the header's "Ministério:" value
    void showAll();
    void showUndefined();
    void ministryChosen();
    void printReport();
    void printLabels();
    report::RenderedDocument reportDocument() const; // Letter; engine errors throw

protected:
    void congregationChanged() override;
    void allToggled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool needsCongregation(); // refused without one unless "Todas Igrejas" is ticked
    void selectWith(const db::Filter& where, const QString& ministerio);

    QComboBox* m_ministerioCombo = nullptr;
    QString m_ministerio;
};

} // namespace reports
