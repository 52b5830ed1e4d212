/*
 * Implements the task agenda window over the table "TbTarefa". A calendar, view choices and a
 * hidden period box on the left decide which tasks the grid lists. A status label and counter sit
 * above the grid, and a field panel with a navigator edits the current task. The constructor
 * builds the widgets, then setUpTable installs the table hooks and shows the opening view. After
 * that, the browsing widgets are bound to the table's edit state. The destructor closes the table,
 * so unsaved edits are dropped.
 */
#include "TFTarefa.h"

#include "forms/EnterAsTab.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

using Nav = ui::DbNavigator::Button;

// Members initialise in declaration order, so m_dm is set before m_tarefas opens on the same
// database.
TFTarefa::TFTarefa(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_tarefas(dm.database(), QStringLiteral("TbTarefa"), this)
{
    setObjectName(QStringLiteral("TFTarefa"));
    setWindowTitle(QStringLiteral("Agenda de Tarefas"));
    resize(960, 680);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendario"));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setToolTip(QStringLiteral("Click para ver  tarefas do dia"));
    // The calendar starts on the clock's today, the same day setUpTable uses for the opening view.
    m_calendar->setSelectedDate(os::clock().today());
    // Only clicked is connected, so moving the selection with arrow keys does not reload the list.
    connect(m_calendar, &QCalendarWidget::clicked, this, &TFTarefa::showDay);

    m_status = new QLabel(QStringLiteral("Tarefas ..."), this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_counter = new QLineEdit(QStringLiteral("000000"), this);
    m_counter->setObjectName(QStringLiteral("contadorEdit"));
    m_counter->setReadOnly(true);
    m_counter->setFocusPolicy(Qt::NoFocus);
    m_counter->setAlignment(Qt::AlignRight);
    // Fixed width fits seven zeros plus padding; the counter is read-only and takes no focus.
    m_counter->setFixedWidth(m_counter->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);

    m_grid = new ui::DbGrid(&m_tarefas,
                            {{QStringLiteral("Data"), QStringLiteral("Data")},
                             {QStringLiteral("Hora"), QStringLiteral("Hora")},
                             {QStringLiteral("Atividade"), QStringLiteral("Atividade")}},
                            this);
    m_grid->setObjectName(QStringLiteral("tarefasGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Reads "Realizado" for each grid row; done tasks are drawn in blue, others in the default
    // style.
    m_grid->setRowStyle([this](int row) {
        ui::RowStyle style;
        if (m_tarefas.valueAt(row, QStringLiteral("Realizado")).toBool())
            style.text = QColor(Qt::blue);
        return style;
    });

    auto* left = new QVBoxLayout;
    left->addWidget(m_calendar);
    // buildChoices and the toolbar create the named buttons that the browse-only lookup below
    // finds, so they must exist first.
    left->addWidget(buildChoices());
    left->addWidget(buildPeriod());
    left->addStretch(1);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_counter);
    auto* right = new QVBoxLayout;
    right->addLayout(statusRow);
    right->addWidget(m_grid, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);

    m_navigator = new ui::DbNavigator(
        &m_tarefas,
        {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Delete, Nav::Edit, Nav::Post, Nav::Cancel},
        this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                           QStringLiteral("Último"), QStringLiteral("Inserir"), QStringLiteral("Deletar"),
                           QStringLiteral("Editar"), QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    // The pressed button is forwarded as an int to navigatorPressed.
    connect(m_navigator, &ui::DbNavigator::pressed, this, [this](Nav b) { navigatorPressed(int(b)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addLayout(middle, 1);
    layout->addWidget(buildFields());
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);

    // Runs once all widgets exist: its signal handlers update the counter, and it ends by showing
    // the opening view.
    setUpTable();
    // Choosing another list while a task is pending would save it on the way: only the navigator may end it.
    QList<QWidget*> browseOnly{m_calendar, m_grid, m_period};
    // These names must match the object names given in buildToolbar and buildChoices; findChild
    // returns null for a name that is not there.
    for (const char* name : {"visualizarTodasButton", "anterioresButton", "posterioresButton", "periodoButton",
                             "lancamentosButton", "aniversariantesButton", "imprimirButton"})
        browseOnly.append(findChild<QWidget*>(QLatin1String(name)));
    bindEditState(&m_tarefas, browseOnly, {});
    m_calendar->setFocus(Qt::OtherFocusReason);
}

TFTarefa::~TFTarefa()
{
    m_tarefas.close(); // closing abandons what was left unsaved
}

void TFTarefa::setUpTable()
{
    m_tarefas.setIndexName(QStringLiteral("Is_Data"));
    // A new task starts as not done.
    m_tarefas.onNewRecord(this, [](db::DataSet& ds) { ds.setValue(QStringLiteral("Realizado"), false); });
    // Done means a completion date, whatever was stored before.
    m_tarefas.onBeforePost(
        this, [](db::DataSet& ds) { ds.setValue(QStringLiteral("Realizado"), !ds.isNull(QStringLiteral("DataOk"))); });
    // The counter is refreshed whenever the table changes state or reloads its rows, as after a
    // post or a new view.
    connect(&m_tarefas, &db::DataSet::stateChanged, this, [this] { updateCounter(); });
    connect(&m_tarefas, &db::DataSet::rowsReset, this, [this] { updateCounter(); });
    // The opening view is derived from today's date.
    showView(TaskViews::opening(os::clock().today()));
}

QWidget* TFTarefa::buildToolbar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* repeated =
        forms::makeToolButton(bar, QStringLiteral("Lançamentos Múltiplos"), "lancamentosButton", QStyle::SP_FileIcon);
    QToolButton* birthdays = forms::makeToolButton(bar, QStringLiteral("Lançamento de aniversariantes"),
                                                   "aniversariantesButton", QStyle::SP_DialogYesButton);
    QToolButton* print =
        forms::makeToolButton(bar, QStringLiteral("Imprimir"), "imprimirButton", QStyle::SP_FileDialogDetailedView);
    // The connection to QDialog::close requires ui::Form to be a QDialog; "Sair" just closes the
    // window.
    QToolButton* sair = forms::makeToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    for (QToolButton* b : {repeated, birthdays, print, sair})
        row->addWidget(b);
    row->addStretch(1);
    connect(repeated, &QToolButton::clicked, this, &TFTarefa::openRepeated);
    connect(birthdays, &QToolButton::clicked, this, &TFTarefa::openBirthdays);
    connect(print, &QToolButton::clicked, this, &TFTarefa::openReport);
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

QWidget* TFTarefa::buildChoices()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new QGroupBox(QStringLiteral(" Visualizar tarefas "), box);
    view->setObjectName(QStringLiteral("visualizarGroup"));
    auto* choices = new QHBoxLayout(view);
    m_concluidas = new QRadioButton(QStringLiteral("Concluidas"), view);
    m_concluidas->setObjectName(QStringLiteral("concluidasRadio"));
    m_pendentes = new QRadioButton(QStringLiteral("Pendentes"), view);
    m_pendentes->setObjectName(QStringLiteral("pendentesRadio"));
    m_todas = new QRadioButton(QStringLiteral("Todas"), view);
    m_todas->setObjectName(QStringLiteral("todasRadio"));
    // "Pendentes" is the initial choice; the three buttons share a parent, so they are mutually
    // exclusive.
    m_pendentes->setChecked(true);
    for (QRadioButton* r : {m_concluidas, m_pendentes, m_todas})
        choices->addWidget(r);
    column->addWidget(view);

    auto* buttons = new QHBoxLayout;
    // Helper that creates a tool button, puts it in the row and connects its click to the given
    // member slot.
    const auto add = [&](const QString& hint, const char* name, QStyle::StandardPixmap icon, void (TFTarefa::*slot)()) {
        QToolButton* b = forms::makeToolButton(box, hint, name, icon);
        buttons->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
    };
    add(QStringLiteral("Visualizar todas"), "visualizarTodasButton", QStyle::SP_FileDialogListView, &TFTarefa::showAll);
    add(QStringLiteral("Tarefas anteriores"), "anterioresButton", QStyle::SP_ArrowBack, &TFTarefa::showBefore);
    add(QStringLiteral("Tarefas posteriores"), "posterioresButton", QStyle::SP_ArrowForward, &TFTarefa::showAfter);
    add(QStringLiteral("Tarefas por peródo"), "periodoButton", QStyle::SP_FileDialogContentsView,
        &TFTarefa::openPeriod);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

QWidget* TFTarefa::buildPeriod()
{
    // The period box stays hidden until it is opened; it is also in the browse-only list.
    m_period = new QGroupBox(QStringLiteral(" Filtro por perído "), this);
    m_period->setObjectName(QStringLiteral("periodoGroup"));
    auto* grid = new QGridLayout(m_period);
    m_start = new ui::DbDateEdit(m_period);
    m_start->setObjectName(QStringLiteral("dataInicialEdit"));
    m_end = new ui::DbDateEdit(m_period);
    m_end->setObjectName(QStringLiteral("dataFinalEdit"));
    // Saturdays and Sundays are shown in red in both date pickers' calendars.
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    for (ui::DbDateEdit* date : {m_start, m_end}) {
        date->calendar()->setWeekdayTextFormat(Qt::Saturday, weekend);
        date->calendar()->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    auto* start = new QLabel(QStringLiteral("Data Inicial"), m_period);
    start->setBuddy(m_start);
    auto* end = new QLabel(QStringLiteral("Data Final"), m_period);
    end->setBuddy(m_end);
    auto* ok = new QPushButton(QStringLiteral("OK"), m_period);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), m_period);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // With auto-default off, pressing Enter in a date box does not trigger OK or Cancel.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    grid->addWidget(start, 0, 0);
    grid->addWidget(m_start, 1, 0);
    grid->addWidget(end, 0, 1);
    grid->addWidget(m_end, 1, 1);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, &TFTarefa::applyPeriod);
    connect(cancel, &QPushButton::clicked, this, &TFTarefa::cancelPeriod);
    m_period->hide();
    return m_period;
}

QWidget* TFTarefa::buildFields()
{
    auto* box = new QGroupBox(QStringLiteral("Tarefa"), this);
    auto* inner = new QVBoxLayout(box);
    auto* page = new QWidget(box);
    inner->addWidget(page);
    forms::FormBuilder b(m_dm, m_tarefas, page, forms::FormBuilder::Captions::Over, 4);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    m_data = b.field(QStringLiteral("Data"), QStringLiteral("Data"));
    b.field(QStringLiteral("Hora"), QStringLiteral("Hora"));
    b.field(QStringLiteral("Atividade"), QStringLiteral("Atividade"), 2);
    auto* obs = b.field<QPlainTextEdit>(QStringLiteral("Obs"), QStringLiteral("Obs"), 4);
    // Caps the notes box at four text lines plus 12 pixels for the frame.
    obs->setMaximumHeight(obs->fontMetrics().lineSpacing() * 4 + 12);
    b.field(QStringLiteral("DataOk"), QStringLiteral("Data Conclusão"));
    b.field(QStringLiteral("Fone"), QStringLiteral("Fone"));
    b.field(QStringLiteral("Celular"), QStringLiteral("Celular"));
    // Enter moves on from the notes too, as from every other box of the agenda.
    auto* enter = new forms::EnterAsTab(this);
    enter->watch(obs);
    return box;
}

} // namespace agenda
