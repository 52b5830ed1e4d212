/*
 * Builds and runs the dialog that posts one task repeatedly into the agenda's task table. The
 * constructor lays out the fields, a radio group for the period and a Lançamentos button that
 * stays disabled until a period is checked. The button calls post(), which checks the period,
 * start date, time and activity in that order, gathers the fields into a TaskFields and hands them
 * to TaskPosting::postRepeated inside ui::runDbAction. While the rows are posted, the agenda's
 * navigator, when one was given, is disabled and a progress bar counts the tasks. finish() then
 * hides the bar, clears the period choice and turns the navigator back on, so each posting starts
 * with no period chosen.
 */
#include "TFTarefaLanc.h"

#include "TimeBox.h"
#include "datastore/Conventions.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

namespace agenda {

namespace {

// Spin box for counts and steps: it starts at 1 and accepts -9999 to 9999, and normalise later
// rewrites zero and negatives, so -3 becomes 3 and 0 becomes 1.
QSpinBox* wholeNumberBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-9999, 9999);
    box->setValue(1);
    return box;
}

// Line edit capped at `length` characters: 60 for the activity, 20 for each phone.
QLineEdit* textBox(QWidget* parent, const char* name, int length)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    return box;
}

} // namespace

TFTarefaLanc::TFTarefaLanc(db::Table& tasks, ui::DbNavigator* agendaNavigator, QWidget* parent)
    : ui::Form(parent), m_tasks(tasks), m_agendaNavigator(agendaNavigator)
{
    setObjectName(QStringLiteral("TFTarefaLanc"));
    setWindowTitle(QStringLiteral("Lançamento Multipo de Tarefas"));
    resize(520, 460);

    m_atividade = textBox(this, "atividadeEdit", 60);
    m_obs = new QPlainTextEdit(this);
    m_obs->setObjectName(QStringLiteral("obsMemo"));
    m_inicio = new ui::DbDateEdit(this);
    m_inicio->setObjectName(QStringLiteral("dataInicioEdit"));
    m_quant = wholeNumberBox(this, "quantSpin");
    m_pular = wholeNumberBox(this, "pularSpin");
    m_horas = new TimeBox(this);
    m_horas->setObjectName(QStringLiteral("horasEdit"));
    m_fone = textBox(this, "foneEdit", 20);
    m_celular = textBox(this, "celularEdit", 20);
    // When a count or step box finishes editing, its value is rewritten at once, so the user sees
    // the number that will be posted.
    for (QSpinBox* box : {m_quant, m_pular})
        connect(box, &QSpinBox::editingFinished, this, [box] { normalise(box); });
    // Dates, counts, hours and phones keep their own width instead of stretching with the form.
    for (QWidget* box : std::initializer_list<QWidget*>{m_inicio, m_quant, m_pular, m_horas, m_fone, m_celular})
        box->setSizePolicy(QSizePolicy::Maximum, box->sizePolicy().verticalPolicy());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Atividade"), m_atividade);
    fields->addRow(QStringLiteral("Obs"), m_obs);
    fields->addRow(QStringLiteral("Data inicio"), m_inicio);
    fields->addRow(QStringLiteral("Quant"), m_quant);
    fields->addRow(QStringLiteral("Pular"), m_pular);
    fields->addRow(QStringLiteral("Horas"), m_horas);
    fields->addRow(QStringLiteral("Fone"), m_fone);
    fields->addRow(QStringLiteral("Celular"), m_celular);

    m_lancamentos = new QPushButton(QStringLiteral("Lançamentos"), this);
    m_lancamentos->setObjectName(QStringLiteral("lancamentosButton"));
    m_lancamentos->setAutoDefault(false);
    // Stays disabled until a period radio is checked; the group's idToggled handler in buildPeriod
    // switches it.
    m_lancamentos->setEnabled(false);
    connect(m_lancamentos, &QPushButton::clicked, this, [this] { post(); });

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: blue; }"));
    // Shown only while post() runs.
    m_progress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buildPeriod());
    layout->addWidget(m_lancamentos, 0, Qt::AlignLeft);
    layout->addWidget(m_progress);
    layout->addStretch(1);
}

QWidget* TFTarefaLanc::buildPeriod()
{
    auto* box = new QGroupBox(QStringLiteral(" Período de Lançamento "), this);
    box->setObjectName(QStringLiteral("periodoGroup"));
    auto* row = new QHBoxLayout(box);
    m_period = new QButtonGroup(box);
    // Button ids start at PostingPeriod::Day and rise in the order Dia, Mês, Ano, so each id
    // equals the enum value it stands for; period() casts the checked id back on that basis.
    const QList<std::pair<QString, const char*>> choices{
        {QStringLiteral("Dia"), "diaRadio"}, {QStringLiteral("Mês"), "mesRadio"}, {QStringLiteral("Ano"), "anoRadio"}};
    int id = int(PostingPeriod::Day);
    for (const auto& [caption, name] : choices) {
        auto* radio = new QRadioButton(caption, box);
        radio->setObjectName(QLatin1String(name));
        m_period->addButton(radio, id++);
        row->addWidget(radio);
    }
    row->addStretch(1);
    // Runs on every check and uncheck, so the button follows whether any period is chosen.
    connect(m_period, &QButtonGroup::idToggled, this,
            [this] { m_lancamentos->setEnabled(period() != PostingPeriod::None); });
    return box;
}

void TFTarefaLanc::normalise(QSpinBox* box)
{
    box->setValue(TaskPosting::normalised(box->value()));
}

PostingPeriod TFTarefaLanc::period() const
{
    // checkedId() is -1 when no radio is checked, which maps to None; any other id is a
    // PostingPeriod value by the numbering in buildPeriod.
    const int id = m_period->checkedId();
    return id < 0 ? PostingPeriod::None : PostingPeriod(id);
}

bool TFTarefaLanc::post()
{
    // Parsed before the checks; an empty or malformed date box gives an invalid QDate, which the
    // second check rejects.
    const QDate start = datastore::parseScreenDate(m_inicio->text());
    // Warns, moves focus to the field at fault and yields false, so every failed check ends post()
    // with nothing posted.
    const auto refuse = [](const QString& text, QWidget* box) {
        ui::dialogs().warning(text);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (period() == PostingPeriod::None)
        return refuse(QStringLiteral("Qual a forma de lançamento??"), m_period->button(int(PostingPeriod::Day)));
    if (!start.isValid())
        return refuse(QStringLiteral("Qual a data inicial??"), m_inicio->lineEdit());
    if (!m_horas->time().isValid())
        return refuse(QStringLiteral("Hora inválida"), m_horas);
    if (m_atividade->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Qual a atividade??"), m_atividade);

    // Normalised again because post() is public and a box may not have finished editing; the
    // progress range and postRepeated read these values.
    normalise(m_quant);
    normalise(m_pular);
    const TaskFields fields{m_horas->time(), m_atividade->text(), m_obs->toPlainText(), m_fone->text(),
                            m_celular->text()};
    // The agenda's navigator is switched off so the table is not moved or edited while rows are
    // appended; finish() turns it back on.
    if (m_agendaNavigator)
        m_agendaNavigator->setEnabled(false);
    // Range 0 to the count, at least 1 after normalise; the callback sets the bar to the tasks
    // done so far, e.g. 3 of 5.
    m_progress->setRange(0, m_quant->value());
    m_progress->setValue(0);
    m_progress->show();
    // The date box keeps the start date: each task's date is worked out, never typed into it.
    const bool posted = ui::runDbAction([&] {
        TaskPosting::postRepeated(m_tasks, fields, start, m_quant->value(), period(), m_pular->value(),
                                  [this](int done) { m_progress->setValue(done); });
    });
    // Runs whether or not the posting succeeded, so the navigator is turned back on either way.
    finish();
    return posted;
}

void TFTarefaLanc::finish()
{
    m_progress->hide();
    m_progress->reset();
    // A new posting needs a new choice of period.
    m_period->setExclusive(false);
    if (QAbstractButton* checked = m_period->checkedButton())
        checked->setChecked(false);
    m_period->setExclusive(true);
    m_lancamentos->setEnabled(false);
    if (m_agendaNavigator)
        m_agendaNavigator->setEnabled(true);
}

} // namespace agenda
