#pragma once

#include "MemberReportScreen.h"

#include <QStringList>

class QPushButton;

namespace ui {
class DbDateEdit;
}

namespace reports {

// The members admitted, removed or changed within a period (TFFiltroAdm, TFFiltroExc, TFAlteracao): one screen,
// three date fields. Either bound may be left empty; an unreadable date adds no bound.
class PeriodFilterScreen : public MemberReportScreen {
    Q_OBJECT
public:
    // What tells the three apart.
    struct Kind {
        QString formClass;
        QString windowTitle;
        QString dateField;
        QString reportTitle;
        QStringList heads; // the code, the date, the name
    };
    static const Kind& admissoes();
    static const Kind& remocoes();
    static const Kind& alteracoes();

    PeriodFilterScreen(forms::TDm& dm, const Kind& kind, QWidget* parent = nullptr);

    void filtrar();
    void print();
    report::RenderedDocument reportDocument() const; // Legal, two columns; engine errors throw

private:
    QString typed(const ui::DbDateEdit* box) const; // as typed; empty when nothing was

    const Kind& m_kind;
    ui::DbDateEdit* m_inicio = nullptr;
    ui::DbDateEdit* m_final = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace reports
