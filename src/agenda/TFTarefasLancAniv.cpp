/*
 * Builds and runs the dialog that posts a birthday task for each listed member of a chosen kind
 * into the agenda's task table. A query on the members table, joined to the congregations table,
 * fills a grid; the kind chooser's chosen signal redefines that query through chooseKind. The
 * Lançcar tool button calls post(), which checks the activity and time, asks for confirmation,
 * copies every listed row into BirthdayMember values and passes them to TaskPosting::postBirthdays
 * with today's date. During posting the grid gives its place to a progress bar and the agenda's
 * navigator, when given, is disabled; both are restored afterwards whatever the outcome.
 */
#include "TFTarefasLancAniv.h"

#include "TimeBox.h"
#include "forms/KindChooser.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace agenda {

namespace {

// The birth date as day and month only: what a birthday list needs.
class DayMonthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the first five characters of the usual text: with dates shown day/month/year,
    // "15/03/1990" becomes "15/03".
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(value, locale).left(5);
    }
};

// Members of a kind born after 1800, so those without a birth date stay out, with their congregation's name.
db::QueryDef memberList(int kind)
{
    db::QueryDef q;
    q.from = QStringLiteral("TbCad");
    // Each member row brings its congregation's name through TbCad.CodIgr matching TbIgr2.Reg2.
    q.joins = {{QStringLiteral("TbIgr2"), QStringLiteral("TbCad.CodIgr"), QStringLiteral("TbIgr2.Reg2")}};
    // The aliases are the column names that post() and the grid read.
    q.select = {QStringLiteral("TbCad.Registro AS Registro"),
                QStringLiteral("TbCad.Nome AS Nome"),
                QStringLiteral("TbCad.DataNascimento AS DataNascimento"),
                QStringLiteral("TbCad.Fone AS Fone"),
                QStringLiteral("TbCad.Celular AS Celular"),
                QStringLiteral("TbIgr2.Igreja AS Igreja")};
    q.where = db::Filter::eq(QStringLiteral("TbCad.Membro"), kind) &&
              db::Filter::gt(QStringLiteral("TbCad.DataNascimento"), QDate(1800, 1, 1));
    // Sorted by name, then by record number when names repeat.
    q.order = {{QStringLiteral("TbCad.Nome")}, {QStringLiteral("TbCad.Registro")}};
    return q;
}

} // namespace

TFTarefasLancAniv::TFTarefasLancAniv(forms::TDm& dm, db::Table& tasks, ui::DbNavigator* agendaNavigator,
                                     QWidget* parent)
    : ui::Form(parent), m_tasks(tasks), m_agendaNavigator(agendaNavigator), m_membros(dm.database(), this)
{
    setObjectName(QStringLiteral("TFTarefasLancAniv"));
    setWindowTitle(QStringLiteral("Lançamento de Aniversariantes na Agenda de Tarefas"));
    resize(760, 580);

    // The activity starts filled in, so a usual posting needs only the time and the confirmation.
    m_atividade = new QLineEdit(QStringLiteral("Ligar para aniversariante"), this);
    m_atividade->setObjectName(QStringLiteral("atividadeEdit"));
    m_atividade->setMaxLength(60);
    m_obs = new QPlainTextEdit(this);
    m_obs->setObjectName(QStringLiteral("obsMemo"));
    // Height capped at four lines plus a margin, so the grid keeps most of the room.
    m_obs->setMaximumHeight(m_obs->fontMetrics().lineSpacing() * 4 + 12);
    m_membro = new forms::KindChooser(dm.database(), this);
    m_horas = new TimeBox(this);
    m_horas->setObjectName(QStringLiteral("horasEdit"));
    for (QWidget* box : std::initializer_list<QWidget*>{m_membro, m_horas})
        box->setSizePolicy(QSizePolicy::Maximum, box->sizePolicy().verticalPolicy());
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Atividade"), m_atividade);
    fields->addRow(QStringLiteral("Obs"), m_obs);
    fields->addRow(QStringLiteral("Membro"), m_membro);
    fields->addRow(QStringLiteral("Horas"), m_horas);

    // Columns pair query aliases with headings; Igreja is fetched for the notes but not shown.
    m_grid = new ui::DbGrid(&m_membros,
                            {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                             {QStringLiteral("Nome"), QStringLiteral("Nome")},
                             {QStringLiteral("DataNascimento"), QStringLiteral("Nascimento")},
                             {QStringLiteral("Fone"), QStringLiteral("Fone")},
                             {QStringLiteral("Celular"), QStringLiteral("Celular")}},
                            this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    // Column 2 is DataNascimento in the list above; reordering those columns means changing this
    // index.
    m_grid->setItemDelegateForColumn(2, new DayMonthDelegate(m_grid));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto* navigator = ui::DbNavigator::moving(&m_membros, this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->hide(); // shown only while the tasks are posted, in the list's place

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_progress);

    connect(m_membro, &forms::KindChooser::chosen, this, &TFTarefasLancAniv::chooseKind);
    // The chooser shows kind 1 and the list is filled for it by calling chooseKind directly.
    m_membro->setCode(1);
    chooseKind(1);
}

TFTarefasLancAniv::~TFTarefasLancAniv()
{
    // Closes the member query when the form goes.
    m_membros.close();
}

QWidget* TFTarefasLancAniv::buildToolbar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* lancar =
        forms::makeToolButton(bar, QStringLiteral("Lançcar"), "lancarButton", QStyle::SP_DialogApplyButton);
    QToolButton* sair = forms::makeToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    for (QToolButton* b : {lancar, sair}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->addWidget(b);
    }
    row->addStretch(1);
    connect(lancar, &QToolButton::clicked, this, [this] { post(); });
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

void TFTarefasLancAniv::chooseKind(int code)
{
    // setDefinition swaps in the query for the new kind; open() runs only while the query is not
    // yet active.
    ui::runDbAction([&] {
        m_membros.setDefinition(memberList(code));
        if (!m_membros.isActive())
            m_membros.open();
    });
}

bool TFTarefasLancAniv::post()
{
    if (m_atividade->text().trimmed().isEmpty()) {
        ui::dialogs().warning(QStringLiteral("Qual a atividade??"));
        m_atividade->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!m_horas->time().isValid()) {
        ui::dialogs().warning(QStringLiteral("Hora inválida"));
        m_horas->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The question comes after the checks; declining posts nothing and returns false.
    if (!ui::dialogs().question(QStringLiteral("Tem Certeza Que Deseja Lançar Data dos Aniversariantes na Agenda?")))
        return false;

    // Every listed row is copied first, by row index, so the posting works on plain values rather
    // than on the query.
    QVector<BirthdayMember> members;
    members.reserve(m_membros.recordCount());
    for (int row = 0; row < m_membros.recordCount(); ++row)
        members.append({m_membros.valueAt(row, QStringLiteral("Nome")).toString(),
                        m_membros.valueAt(row, QStringLiteral("Igreja")).toString(),
                        m_membros.valueAt(row, QStringLiteral("DataNascimento")).toDate(),
                        m_membros.valueAt(row, QStringLiteral("Fone")).toString(),
                        m_membros.valueAt(row, QStringLiteral("Celular")).toString()});
    // Phones stay empty here; postBirthdays takes each task's phones from its member.
    const TaskFields fields{m_horas->time(), m_atividade->text(), m_obs->toPlainText(), {}, {}};
    if (m_agendaNavigator)
        m_agendaNavigator->setEnabled(false);
    // At least 1: a 0 to 0 range turns a QProgressBar into a busy indicator, as it would when no
    // member is listed.
    m_progress->setRange(0, std::max(1, int(members.size())));
    m_progress->setValue(0);
    // The grid gives its place to the progress bar while posting.
    m_grid->hide();
    m_progress->show();
    const bool posted = ui::runDbAction([&] {
        TaskPosting::postBirthdays(m_tasks, members, fields, os::clock().today(),
                                   [this](int done) { m_progress->setValue(done); });
    });
    m_progress->hide();
    m_progress->reset();
    m_grid->show();
    if (m_agendaNavigator)
        m_agendaNavigator->setEnabled(true);
    // An empty list counts as nothing posted even though its empty transaction ran.
    return posted && !members.isEmpty();
}

} // namespace agenda
