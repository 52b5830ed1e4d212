#pragma once

#include "MemberReportScreen.h"

namespace reports {

// The members by situation, in one congregation: those with any situation, those marked undefined (code 0), or
// those of the situation clicked in the list; printed as a list or as address labels.
class TFRSituacao : public MemberReportScreen {
    Q_OBJECT
public:
    explicit TFRSituacao(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFRSituacao() override;

    db::Table& situacoes() { return m_situacoes; }
    void situationClicked(); // the situations list's current row
    void showAll();
    void showUndefined();
    void printReport();
    // With "Todos" or "?? Indefinidos" a column tells each member's situation; engine errors throw.
    report::RenderedDocument reportDocument() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Table m_situacoes;
    ui::DbGrid* m_situacoesGrid = nullptr;
    QString m_situacao; // the header's "Situação:" value
};

} // namespace reports
