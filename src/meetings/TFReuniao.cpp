/*
 * Builds the main meeting screen around three tables. Meetings is the master; participating
 * ministries and attendance rows follow its current Cod through master links. The toolbar's two
 * drop-downs run the control operations and reports defined elsewhere on this class. The tabs show
 * the current meeting's fields and ministries, the list of all meetings, and the participants.
 * Controls whose availability depends on the meeting's edit state are tied to it through
 * bindEditState. After a batch operation, rereadAll refreshes all three tables, and showProgress
 * drives the progress bar while the batch runs.
 */
#include "TFReuniao.h"

#include "MeetingStore.h"
#include "MeetingTables.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

using Nav = ui::DbNavigator::Button;

TFReuniao::TFReuniao(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_meetings(dm.database(), QStringLiteral("TbReuniao")),
      m_ministries(dm.database(), QStringLiteral("TbReuMin")),
      m_participants(dm.database(), QStringLiteral("TbReuPres"))
{
    setObjectName(QStringLiteral("TFReuniao"));
    setWindowTitle(QStringLiteral("Controle de Reunião"));

    MeetingTables::prepareMeetings(m_meetings, this);
    MeetingTables::prepareMinistries(m_ministries, this);
    MeetingTables::prepareParticipants(m_participants, this);
    // Each detail table shows only the rows whose CdReuniao equals the current meeting's Cod, and
    // follows the navigator as it moves.
    m_ministries.setMasterLink(&m_meetings, {QStringLiteral("Cod")}, {QStringLiteral("CdReuniao")});
    m_participants.setMasterLink(&m_meetings, {QStringLiteral("Cod")}, {QStringLiteral("CdReuniao")});
    ui::runDbAction([this] {
        m_meetings.open();
        m_ministries.open();
        m_participants.open();
        // Details are opened after their master. The final last() leaves the last meeting current,
        // so the detail grids start on that meeting's rows.
        m_meetings.last();
    });

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QWidget(this);
    // The toolbar must be built before the meeting page, because it creates m_ministriesLink,
    // which buildMeetingPage places; in the other order a null widget would be added.
    QPushButton* exit = buildToolbar(bar);
    layout->addWidget(bar);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("reuniaoTabs"));
    auto* meetingPage = new QWidget;
    buildMeetingPage(meetingPage);
    m_tabs->addTab(meetingPage, QStringLiteral("Reuniões"));

    auto* list = new ui::DbGrid(&m_meetings, {{QStringLiteral("Cod")},
                                              {QStringLiteral("Objetivo")},
                                              {QStringLiteral("Data")},
                                              {QStringLiteral("HoraIni")},
                                              {QStringLiteral("HoraFim")}});
    list->setObjectName(QStringLiteral("reunioesGrid"));
    // Closed meetings, whose Fecha is true, are drawn in red in the list.
    list->setRowStyle([this](int row) {
        ui::RowStyle style;
        if (m_meetings.valueAt(row, QStringLiteral("Fecha")).toBool())
            style.text = QColor(Qt::red);
        return style;
    });
    m_tabs->addTab(list, QStringLiteral("Lista das Reuniões"));

    auto* people = new ui::DbGrid(&m_participants, {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                                    {QStringLiteral("Ministerio"), QStringLiteral("Ministerio")},
                                                    {QStringLiteral("Igreja"), QStringLiteral("Igreja")}});
    people->setObjectName(QStringLiteral("participantesGrid"));
    m_tabs->addTab(people, QStringLiteral("Participantes"));
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    // No Delete button here: a meeting is removed only through the password box.
    m_navigator = new ui::DbNavigator(
        &m_meetings, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post, Nav::Cancel},
        this);
    m_navigator->setObjectName(QStringLiteral("reuniaoNavigator"));
    bottom->addWidget(m_navigator);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->hide();
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    // A new meeting always starts on the first tab with the theme box focused, whichever tab was
    // open.
    connect(&m_meetings, &db::DataSet::stateChanged, this, [this](db::DataSet::State state) {
        if (state != db::DataSet::State::Insert)
            return;
        m_tabs->setCurrentIndex(0);
        if (m_themeBox)
            m_themeBox->setFocus();
    });
    resize(860, 600);
}

TFReuniao::~TFReuniao() = default;

QPushButton* TFReuniao::buildToolbar(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each toolbar button is a text-only tool button appended to the bar's row.
    const auto button = [&](const QString& caption, const char* name) {
        auto* b = new QToolButton(bar);
        b->setText(caption);
        b->setObjectName(QLatin1String(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(30);
        row->addWidget(b);
        return b;
    };
    QToolButton* controls = button(QStringLiteral("Controles"), "controlesButton");
    auto* controlMenu = new QMenu(controls);
    controlMenu->setObjectName(QStringLiteral("controlesMenu"));
    // The target is passed as the connection's context, so the connection is dropped when that
    // object is destroyed.
    const auto entry = [](QMenu* menu, const QString& caption, const char* name, auto slot, QObject* target) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, target, slot);
    };
    entry(
        controlMenu, QStringLiteral("Ministerios Participantes"), "ministeriosAction", [this] { editMinistries(); },
        this);
    entry(
        controlMenu, QStringLiteral("Gerar Lista de Presença"), "gerarListaAction", [this] { generateList(); }, this);
    entry(
        controlMenu, QStringLiteral("Incluir Novo Participante"), "incluirParticipanteAction",
        [this] { addParticipant(); }, this);
    entry(
        controlMenu, QStringLiteral("Limpar Lista de Presença"), "limparListaAction", [this] { releaseList(); }, this);
    entry(
        controlMenu, QStringLiteral("Limpar Lista de Ministérios"), "limparMinisteriosAction",
        [this] { releaseMinistries(); }, this);
    entry(
        controlMenu, QStringLiteral("Fechar Reunião"), "fecharReuniaoAction", [this] { closeMeeting(); }, this);
    entry(
        controlMenu, QStringLiteral("Remover Reunião"), "removerReuniaoAction", [this] { showRemovalBox(); }, this);
    controls->setMenu(controlMenu);
    // InstantPopup opens the menu on any click of the button, since the button has no action of
    // its own.
    controls->setPopupMode(QToolButton::InstantPopup);

    QToolButton* presence = button(QStringLiteral("Controle de Presença"), "presencaButton");
    connect(presence, &QToolButton::clicked, this, [this] { openPresence(); });

    QToolButton* reports = button(QStringLiteral("Relatório"), "relatorioButton");
    auto* reportMenu = new QMenu(reports);
    reportMenu->setObjectName(QStringLiteral("relatorioMenu"));
    entry(
        reportMenu, QStringLiteral("Controle Manual"), "controleManualAction", [this] { printManualControl(); }, this);
    entry(
        reportMenu, QStringLiteral("Lista dos Presentes"), "listaPresentesAction", [this] { printPresent(); }, this);
    entry(
        reportMenu, QStringLiteral("Lista por Igreja"), "listaPorIgrejaAction", [this] { printByCongregation(); },
        this);
    entry(
        reportMenu, QStringLiteral("Lista Geral por Ministério"), "listaGeralMinisterioAction",
        [this] { htmlByMinistry(); }, this);
    entry(
        reportMenu, QStringLiteral("Lista Geral"), "listaGeralAction", [this] { printGeneral(); }, this);
    entry(
        reportMenu, QStringLiteral("Lista Geral Cadastrados"), "listaGeralCadastradosAction",
        [this] { htmlRegistered(); }, this);
    entry(
        reportMenu, QStringLiteral("Lista Geral por Igreja"), "listaGeralIgrejaAction",
        [this] { htmlByCongregation(); }, this);
    reports->setMenu(reportMenu);
    reports->setPopupMode(QToolButton::InstantPopup);
    row->addStretch();

    // Parented to the form, not the bar, because the caller places it in the bottom row next to
    // the navigator.
    auto* exit = new QPushButton(QStringLiteral("Sair"), this);
    exit->setObjectName(QStringLiteral("sairButton"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    // Created here so the toolbar can bind it to the edit state, but laid out above the ministries
    // grid by buildMeetingPage.
    m_ministriesLink = new QPushButton(QStringLiteral("Ministerios Participantes"), this);
    m_ministriesLink->setObjectName(QStringLiteral("ministeriosLabel"));
    m_ministriesLink->setFlat(true);
    m_ministriesLink->setCursor(Qt::PointingHandCursor);
    m_ministriesLink->setStyleSheet(QStringLiteral("text-decoration: underline; color: palette(link);"));
    connect(m_ministriesLink, &QPushButton::clicked, this, [this] { editMinistries(); });
    // The drop-downs and the link work on a saved meeting only.
    bindEditState(&m_meetings, {controls, reports, m_ministriesLink}, {});
    return exit;
}

void TFReuniao::buildMeetingPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    auto* fieldsArea = new QWidget(page);
    forms::FormBuilder boxes(m_dm, m_meetings, fieldsArea);
    boxes.shown(QStringLiteral("Cod"), QStringLiteral("Código"));
    // Kept so the insert-state handler in the constructor can move the focus to the theme box.
    m_themeBox = boxes.field(QStringLiteral("CdTema"), QStringLiteral("Tema"));
    boxes.field(QStringLiteral("Objetivo"));
    boxes.field(QStringLiteral("Data"));
    boxes.field(QStringLiteral("HoraIni"), QStringLiteral("Hora Inicial"));
    boxes.field(QStringLiteral("HoraFim"), QStringLiteral("Hora Final"));
    boxes.field(QStringLiteral("Palestrantes"));
    boxes.field(QStringLiteral("Obs"));
    boxes.field(QStringLiteral("Historico"), QStringLiteral("Histórico"));
    row->addWidget(fieldsArea, 3);

    auto* side = new QVBoxLayout;
    side->addWidget(m_ministriesLink);
    auto* grid = new ui::DbGrid(&m_ministries, {{QStringLiteral("Ministerio"), QStringLiteral("Ministério")}});
    grid->setObjectName(QStringLiteral("ministeriosGrid"));
    side->addWidget(grid, 1);
    // The removal box stays hidden until showRemovalBox is called.
    side->addWidget(buildRemovalBox());
    row->addLayout(side, 2);
}

QWidget* TFReuniao::buildRemovalBox()
{
    m_removalBox = new QGroupBox(QStringLiteral(" Senha para Remoção de Reunião "), this);
    m_removalBox->setObjectName(QStringLiteral("remocaoBox"));
    auto* form = new QFormLayout(m_removalBox);
    m_userEdit = new QLineEdit(m_removalBox);
    m_userEdit->setObjectName(QStringLiteral("usuarioEdit"));
    m_passwordEdit = new QLineEdit(m_removalBox);
    m_passwordEdit->setObjectName(QStringLiteral("senhaEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuário"), m_userEdit);
    form->addRow(QStringLiteral("Senha"), m_passwordEdit);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(QStringLiteral("Cofirma a Remoção"), m_removalBox);
    confirm->setObjectName(QStringLiteral("confirmaRemocaoButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), m_removalBox);
    cancel->setObjectName(QStringLiteral("cancelarRemocaoButton"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(confirm, &QPushButton::clicked, this, [this] { confirmRemoval(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelRemoval(); });
    m_removalBox->hide();
    return m_removalBox;
}

// A row being inserted has no saved Cod yet, so it counts as no meeting. For example, after
// pressing Insert on meeting 17 this returns 0, and every control operation guarded by hasMeeting
// does nothing.
int TFReuniao::currentMeeting() const
{
    if (m_meetings.state() == db::DataSet::State::Insert || m_meetings.isEmpty())
        return 0;
    return m_meetings.value(QStringLiteral("Cod")).toInt();
}

bool TFReuniao::hasMeeting() const
{
    // This relies on saved meeting codes being positive; a Cod of 0 or less would count as no
    // meeting.
    return currentMeeting() > 0;
}

// Used after each operation that changes rows behind these tables, so all three grids show the
// database as it now is.
void TFReuniao::rereadAll()
{
    ui::runDbAction([this] {
        m_meetings.refresh();
        m_ministries.refresh();
        m_participants.refresh();
    });
}

void TFReuniao::showProgress(int done, int total)
{
    // The maximum is kept at least 1 because a bar with both maximum and minimum at 0 shows a busy
    // indicator instead of a value.
    m_progress->setMaximum(qMax(total, 1));
    m_progress->setValue(done);
    m_progress->setVisible(done < total);
    // The batch does not return to the event loop, so the bar is repainted by hand at the first
    // step, the last and every 250th. With total 1000, it repaints at 0, 250, 500, 750 and 1000;
    // at 1000 it is already hidden because done is no longer below total.
    if (done == 0 || done == total || done % 250 == 0)
        m_progress->repaint();
}

} // namespace meetings
