/*
 * Builds the main window at construction: the profile query gives the caption and the background
 * picture, then the status bar, centre, menus and toolbar are built, and the congregation panel
 * follows TbIgrejas through its signals. The run is driven by m_state. The first show moves
 * Created to LoginPending and posts firstShowing, which runs the login step. A refusal ends the
 * run and closes the window; success sets Working, offers the task reminder and opens the data
 * tables. Closing while Working completes the access log and stores the current congregation in
 * TbConFig. Database errors at start and at closing become error dialogs, not exceptions.
 */
#include "TFMenu.h"

#include "forms/AccessLog.h"
#include "LoginForms.h"
#include "forms/TDm.h"
#include "datastore/Conventions.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

// Resources of a static library must be pulled in by name, outside any namespace.
static void initShellResources()
{
    // The constructor calls this first, before any resource path such as builtInPicture is loaded.
    Q_INIT_RESOURCE(ShellResources);
}

namespace shell {

namespace {

const QString welcome = QStringLiteral("Bem Vindo ao Sitema de Secretaria");
// The profile's picture path is read through a 70-character field at start.
constexpr int StartPathLength = 70;

// The fixed width keeps the three status-bar panels in place while their texts change.
QLabel* panel(QWidget* parent, const char* name, int width, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
    return label;
}

// The constructor reads only the current row of this query, for the caption and for TelaFundo.
db::QueryDef profileQuery()
{
    db::QueryDef q;
    q.from = QStringLiteral("TbIgr");
    q.select = {QStringLiteral("Igreja"), QStringLiteral("Missao"), QStringLiteral("Endereco"),
                QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("TelaFundo")};
    return q;
}

} // namespace

TFMenu::TFMenu(forms::TDm& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm), m_qryIgr(dm.database(), this)
{
    initShellResources();
    setObjectName(QStringLiteral("TFMenu"));
    // Default login step; setLoginStep can replace it at any time before the first show, since
    // only firstShowing calls m_login.
    m_login = [this] { return runStartupLogin(m_dm.database(), this); };

    // Registered before the first table or query is opened below.
    m_dm.database().registerPassword(datastore::SystemSettings::tablePassword());
    m_qryIgr.setDefinition(profileQuery());
    m_qryIgr.open();
    setWindowTitle(caption(m_qryIgr.asString(QStringLiteral("Igreja")), m_qryIgr.asString(QStringLiteral("Bairro")),
                           m_qryIgr.asString(QStringLiteral("Cidade"))));

    buildStatusBar();
    buildCentre();
    buildMenus();
    buildToolBar();

    // An empty stored path means the built-in picture. A path that fails to load brings up a
    // notice and then falls back to the built-in picture, and m_backgroundFile stays empty.
    const QString picture = m_qryIgr.asString(QStringLiteral("TelaFundo")).left(StartPathLength);
    if (picture.isEmpty()) {
        showBuiltInPicture();
    } else if (!loadBackground(picture)) {
        ui::dialogs().information(QStringLiteral("Figura de fundo não encontrada!"));
        QCoreApplication::processEvents();
        showBuiltInPicture();
    }

    // The panel follows TbIgrejas on scroll, reset and row change; the call below fills it for
    // whatever row is current now.
    connect(&m_dm.TbIgrejas, &db::DataSet::scrolled, this, &TFMenu::showCongregation);
    connect(&m_dm.TbIgrejas, &db::DataSet::rowsReset, this, &TFMenu::showCongregation);
    connect(&m_dm.TbIgrejas, &db::DataSet::rowChanged, this, &TFMenu::showCongregation);
    showCongregation();
}

TFMenu::~TFMenu() = default;

QString TFMenu::caption(const QString& igreja, const QString& bairro, const QString& cidade)
{
    return QStringLiteral("Sacrium - Secretaria : ") + igreja + QStringLiteral(" - ") + bairro + QStringLiteral(" - ") +
           cidade;
}

QString TFMenu::hintText() const
{
    return m_hintPanel->text();
}

void TFMenu::buildStatusBar()
{
    m_hintPanel = panel(this, "hintPanel", 250, welcome);
    m_versionPanel = panel(this, "versionPanel", 120, QStringLiteral("13,0521"));
    m_datePanel = panel(this, "datePanel", 270);
    statusBar()->addWidget(m_hintPanel);
    statusBar()->addWidget(m_versionPanel);
    statusBar()->addWidget(m_datePanel);
}

void TFMenu::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* congregation = new QWidget(centre);
    congregation->setObjectName(QStringLiteral("congregacaoPanel"));
    auto* row = new QHBoxLayout(congregation);
    const auto value = [congregation](const char* name) {
        auto* label = new QLabel(congregation);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    m_codigoLabel = value("codigoIgrejaLabel");
    m_igrejaLabel = value("igrejaLabel");
    m_pastorLabel = value("pastorLabel");
    m_fonePastorLabel = value("fonePastorLabel");
    row->addWidget(new QLabel(QStringLiteral("Código/Igreja:"), congregation));
    row->addWidget(m_codigoLabel);
    row->addWidget(m_igrejaLabel);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Pastor/Dirigente:"), congregation));
    row->addWidget(m_pastorLabel);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Fone:"), congregation));
    row->addWidget(m_fonePastorLabel);
    row->addStretch();

    m_imageFundo = new QLabel(centre);
    m_imageFundo->setObjectName(QStringLiteral("imageFundo"));
    m_imageFundo->setScaledContents(true);
    m_imageFundo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    layout->addWidget(congregation);
    layout->addWidget(m_imageFundo, 1);
    setCentralWidget(centre);
}

void TFMenu::showBuiltInPicture()
{
    m_imageFundo->setPixmap(QPixmap(builtInPicture()));
    m_backgroundFile.clear();
}

bool TFMenu::loadBackground(const QString& file)
{
    QPixmap picture;
    if (!picture.load(file))
        return false;
    m_imageFundo->setPixmap(picture);
    m_backgroundFile = file;
    return true;
}

void TFMenu::showCongregation()
{
    const db::Table& t = m_dm.TbIgrejas;
    // When the table is closed or empty, all four labels are cleared rather than left with values
    // from an earlier row.
    const bool has = t.isActive() && !t.isEmpty();
    m_codigoLabel->setText(has ? datastore::congregationCode(t.asInt(QStringLiteral("Reg2"))) : QString());
    m_igrejaLabel->setText(has ? t.asString(QStringLiteral("Igreja")) : QString());
    m_pastorLabel->setText(has ? t.asString(QStringLiteral("Pasto_r")) : QString());
    m_fonePastorLabel->setText(has ? t.asString(QStringLiteral("Fone_Pastor")) : QString());
}

bool TFMenu::event(QEvent* event)
{
    // Every hint of the program ends up in the first panel, whatever widget or entry it came from.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from showing the tip as a temporary status-bar message
        // over the three panels.
        m_hintPanel->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TFMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show starts the login; later shows, such as a restore after minimising, stop
    // here.
    if (m_state != State::Created)
        return;
    m_state = State::LoginPending;
    // The login covers the window once it is on screen.
    QTimer::singleShot(0, this, &TFMenu::firstShowing);
}

void TFMenu::firstShowing()
{
    // State is set to Ended before close so that closeEvent skips finishRun on a refused login.
    if (!m_login()) {
        m_state = State::Ended;
        close();
        return;
    }
    // Working is set before the reminder and activation, so a later close still runs finishRun
    // even when one of them threw a DbError.
    m_state = State::Working;
    try {
        runTaskReminder();
        activate();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
    }
}

void TFMenu::activate()
{
    m_dm.TbIgr.open();
    m_dm.TbIgrejas.open();
    m_dm.TbConFig.open();
    // TbConFig holds the congregation stored by finishRun; it is applied only when a non-null
    // CdIgreja exists, and the table is closed again straight after.
    if (!m_dm.TbConFig.isEmpty() && !m_dm.TbConFig.isNull(QStringLiteral("CdIgreja")))
        m_dm.setCurrentCongregation(m_dm.TbConFig.asInt(QStringLiteral("CdIgreja")));
    m_dm.TbConFig.close();
    // The date is set once per run; the clock timer refreshes only the time.
    m_datePanel->setText(datastore::screenDate(os::clock().today()));
}

void TFMenu::closeEvent(QCloseEvent* event)
{
    // Only a Working run is completed. Created, LoginPending and Ended skip this; restoring a
    // backup sets Ended before it closes. Closing is never refused, not even after a DbError.
    if (m_state == State::Working) {
        try {
            finishRun();
        } catch (const db::DbError& e) {
            ui::dialogs().error(e.message());
        }
    }
    m_state = State::Ended;
    if (m_clockTimer)
        m_clockTimer->stop();
    event->accept();
}

void TFMenu::finishRun()
{
    // An empty TbConFig gets its first row, otherwise its current row is edited. For example, with
    // congregation 3 current, CdIgreja 3 is posted, and activate makes it current again at the
    // next start.
    forms::AccessLog::closeRun(m_dm.database());

    db::Table& config = m_dm.TbConFig;
    config.open();
    if (config.isEmpty())
        config.append();
    else
        config.edit();
    config.setValue(QStringLiteral("CdIgreja"), m_dm.currentCongregation());
    config.post();
    config.close();

    m_dm.TbIgr.close();
    m_dm.TbIgrejas.close();
}

void TFMenu::tick()
{
    // Runs every 1000 ms from m_clockTimer and once when the toolbar is built.
    m_clockLabel->setText(os::clock().time().toString(QStringLiteral("hh:mm:ss")));
}

} // namespace shell
