// The agenda's views, its status line and counter, and the forms it opens.
#include "TFPrintTarefas.h"
#include "TFTarefa.h"
#include "TFTarefaLanc.h"
#include "TFTarefasLancAniv.h"

#include "datastore/Conventions.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace agenda {

using Nav = ui::DbNavigator::Button;

QString TFTarefa::status() const
{
    return m_status->text();
}

int TFTarefa::counter() const
{
    // The counter label holds a zero-padded number, so toInt() reads "000042" back as 42.
    return m_counter->text().toInt();
}

TaskChoice TFTarefa::choice() const
{
    // Neither radio checked counts as Todas.
    if (m_concluidas->isChecked())
        return TaskChoice::Concluidas;
    if (m_pendentes->isChecked())
        return TaskChoice::Pendentes;
    return TaskChoice::Todas;
}

void TFTarefa::showView(const TaskView& view)
{
    // Filter and opening run together under runDbAction; when it fails, the status line and
    // counter keep the previous view.
    if (!ui::runDbAction([&] {
            m_tarefas.setFilter(view.filter);
            if (!m_tarefas.isActive())
                m_tarefas.open();
        }))
        return;
    setStatus(view.status);
    updateCounter();
}

void TFTarefa::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TFTarefa::updateCounter()
{
    const int listed = m_tarefas.isActive() ? m_tarefas.recordCount() : 0;
    // Six digits, zero-padded: 42 rows show as 000042; a table that is not active shows 000000.
    m_counter->setText(QStringLiteral("%1").arg(listed, 6, 10, QLatin1Char('0')));
}

void TFTarefa::showDay(const QDate& day)
{
    // Day clicks are ignored while a record is being edited, so the list is not refiltered under a
    // pending edit.
    if (!m_tarefas.isEditing())
        showView(TaskViews::day(day));
}

void TFTarefa::showAll()
{
    // Checks Todas so later before and after views list every task.
    m_todas->setChecked(true);
    showView(TaskViews::all());
}

void TFTarefa::showBefore()
{
    showView(TaskViews::before(choice(), os::clock().today()));
}

void TFTarefa::showAfter()
{
    showView(TaskViews::after(choice(), os::clock().today()));
}

void TFTarefa::openPeriod()
{
    m_period->show();
    m_start->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void TFTarefa::applyPeriod()
{
    const QDate start = datastore::parseScreenDate(m_start->text());
    const QDate end = datastore::parseScreenDate(m_end->text());
    // A period needs both of its ends; the box stays open to have them typed.
    if (!start.isValid()) {
        ui::dialogs().warning(QStringLiteral("Qual a data inicial??"));
        m_start->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!end.isValid()) {
        ui::dialogs().warning(QStringLiteral("Qual a data final??"));
        m_end->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The period box closes only once both dates parse.
    m_period->hide();
    showView(TaskViews::period(choice(), start, end));
}

void TFTarefa::cancelPeriod()
{
    m_period->hide();
}

void TFTarefa::navigatorPressed(int button)
{
    // Each message shows only when the table's state matches the button, e.g. after Post only when
    // the table is back in Browse.
    const auto state = m_tarefas.state();
    switch (Nav(button)) {
    case Nav::Insert:
        if (state == db::DataSet::State::Insert) {
            setStatus(QStringLiteral("Inerindo nova tarefa!"));
            if (auto* date = qobject_cast<ui::DbDateEdit*>(m_data))
                date->lineEdit()->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Nav::Edit:
        if (state == db::DataSet::State::Edit)
            setStatus(QStringLiteral("Alterando dados da tarefa!"));
        break;
    case Nav::Post:
        if (state == db::DataSet::State::Browse)
            setStatus(QStringLiteral("Alterações salvas!"));
        break;
    case Nav::Cancel:
        if (state == db::DataSet::State::Browse)
            setStatus(QStringLiteral("Alteração cancelada!"));
        break;
    default:
        break;
    }
    updateCounter();
}

void TFTarefa::openRepeated()
{
    // Blocked while a record is being edited; the form appends to this same table.
    if (m_tarefas.isEditing())
        return;
    ui::Form::run(new TFTarefaLanc(m_tarefas, m_navigator, this));
    // Rows may have been added, so the counter is recounted once Form::run returns.
    updateCounter();
}

void TFTarefa::openBirthdays()
{
    if (m_tarefas.isEditing())
        return;
    ui::Form::run(new TFTarefasLancAniv(m_dm, m_tarefas, m_navigator, this));
    updateCounter();
}

void TFTarefa::openReport()
{
    if (m_tarefas.isEditing())
        return;
    // The report gets the current status line along with the listed table.
    TFPrintTarefas::preview(m_dm.database(), m_tarefas, status(), this);
}

} // namespace agenda
