/*
 * Form for the per-congregation report on one meeting. It loads the meeting's report data once
 * when built and shows its theme, objective, date and times read-only. It also offers one radio
 * button per measure. Gerar Relatório passes that data, the checked measure and the current clock
 * time to MeetingHtml::byCongregation, then hands the page to writeAndOpen under the name from
 * byCongregationFile. m_data is never reloaded, so changes made after the form opens do not reach
 * the report.
 */
#include "TFPrintReuGerIgr.h"

#include "MeetingHtml.h"
#include "MeetingStore.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace meetings {

TFPrintReuGerIgr::TFPrintReuGerIgr(forms::TDm& dm, int meeting, QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("TFPrintReuGerIgr"));
    setWindowTitle(QStringLiteral("Relatório Geral de Obreiros por igreja"));
    // If the load fails inside runDbAction, m_data keeps its default values, and the fields below
    // show them, with empty date and time text.
    ui::runDbAction([&] { m_data = MeetingReportData::load(dm.database(), meeting); });

    auto* form = new QFormLayout;
    const auto shown = [&](const QString& caption, const QString& value) {
        auto* e = new QLineEdit(value, this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        form->addRow(caption, e);
    };
    shown(QStringLiteral("Tema"), m_data.theme);
    shown(QStringLiteral("Objetivo"), m_data.objetivo);
    shown(QStringLiteral("Data"), m_data.date.toString(QStringLiteral("dd/MM/yyyy")));
    shown(QStringLiteral("Hora Ini"), m_data.start.toString(QStringLiteral("HH:mm")));
    shown(QStringLiteral("Hora Fim"), m_data.end.toString(QStringLiteral("HH:mm")));

    auto* box = new QGroupBox(QStringLiteral(" Opção para impressão "), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_options = new QButtonGroup(this);
    // Object names are matched by code, so the order of the buttons below can differ from this
    // list.
    const QList<std::pair<int, const char*>> options{{0, "cadastradosRadio"},
                                                     {Present, "presentesRadio"},
                                                     {Justified, "justificadosRadio"},
                                                     {Absent, "ausentesRadio"}};
    // Buttons go Present, Justified, Absent, then 0 for all registered participants; each code is
    // also the button's id, which measure() returns.
    for (int code : {int(Present), int(Justified), int(Absent), 0}) {
        auto* radio = new QRadioButton(MeetingHtml::measureWord(code), box);
        for (const auto& [c, name] : options)
            if (c == code)
                radio->setObjectName(QLatin1String(name));
        m_options->addButton(radio, code);
        boxLayout->addWidget(radio);
    }
    // Present starts checked, and a button group is exclusive by default, so measure() yields one
    // of 1, 2, 3 or 0.
    m_options->button(Present)->setChecked(true);
    auto* generateButton = new QPushButton(QStringLiteral("Gerar Relatório"), this);
    generateButton->setObjectName(QStringLiteral("gerarRelatorioButton"));
    connect(generateButton, &QPushButton::clicked, this, &TFPrintReuGerIgr::generate);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(box);
    layout->addWidget(generateButton, 0, Qt::AlignRight);
    setMinimumWidth(420);
    resize(440, 360);
}

int TFPrintReuGerIgr::measure() const
{
    return m_options->checkedId();
}

void TFPrintReuGerIgr::generate()
{
    MeetingHtml::writeAndOpen(MeetingHtml::byCongregationFile(),
                              MeetingHtml::byCongregation(m_data, measure(), os::clock().now()));
}

} // namespace meetings
