// The main window's menu, toolbar and what their entries do.
#include "TFMenu.h"

#include "CompanionProgram.h"
#include "forms/FormRegistry.h"
#include "LoginForms.h"
#include "MaintenanceTools.h"
#include "ShellSettings.h"
#include "datastore/TaskConditions.h"
#include "forms/TDm.h"
#include "TFCreditos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace shell {

// findChild searches every descendant by object name. Entries, menus (name plus "Action") and
// toolbar actions are all named, so any of them can be found; a name that is absent gives nullptr.
QAction* TFMenu::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void TFMenu::buildMenus()
{
    // open[level] holds the last menu seen at each level, so items must come in tree order. For
    // example, menu A at level 0, menu B at level 1 and then an entry at level 2 puts the entry in
    // B; a later entry at level 1 goes into A.
    QVector<QMenu*> open; // the menu at each level, while walking the tree
    for (const MenuItemDef& item : menuTree()) {
        QMenu* parentMenu = item.level > 0 ? open.value(item.level - 1) : nullptr;
        switch (item.kind) {
        case MenuItemDef::Kind::Menu: {
            // A menu with no parent, at level 0, goes on the menu bar.
            QMenu* menu = parentMenu ? parentMenu->addMenu(item.caption) : menuBar()->addMenu(item.caption);
            menu->setObjectName(item.name);
            menu->menuAction()->setObjectName(item.name + QStringLiteral("Action"));
            menu->menuAction()->setStatusTip(item.hint);
            menu->menuAction()->setVisible(item.visible);
            // Resizing drops deeper levels, so later items cannot attach to a branch that has
            // already ended.
            open.resize(item.level + 1);
            open[item.level] = menu;
            break;
        }
        case MenuItemDef::Kind::Separator:
            parentMenu->addSeparator()->setVisible(item.visible);
            break;
        case MenuItemDef::Kind::Entry:
            addEntry(parentMenu, item);
            break;
        }
    }
}

QAction* TFMenu::addEntry(QMenu* menu, const MenuItemDef& item)
{
    QAction* a = menu->addAction(item.caption);
    a->setObjectName(item.name);
    a->setStatusTip(item.hint);
    if (!item.shortcut.isEmpty())
        a->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
    a->setVisible(item.visible);
    // An entry whose command cannot run stays visible as item.visible says, but it is disabled.
    a->setEnabled(commandAvailable(item.command, item.form));
    // Copied out of item so the lambda keeps its own values after the loop has moved on.
    const MenuCommand command = item.command;
    const QString form = item.form;
    const QString entry = item.name;
    // Every trigger goes through runCommandChecked, so a DbError ends as an error dialog and never
    // leaves the slot.
    connect(a, &QAction::triggered, this, [this, command, form, entry] { runCommandChecked(command, form, entry); });
    return a;
}

void TFMenu::buildToolBar()
{
    auto* bar = addToolBar(QStringLiteral("Ferramentas"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(false);
    for (const ToolButtonDef& b : toolBar()) {
        // In toolBar(), a definition with an empty name stands for a separator.
        if (b.name.isEmpty()) {
            bar->addSeparator();
            continue;
        }
        // b.icon is cast to QStyle::StandardPixmap, so it holds that enum's integer value. The
        // hint serves as text, tooltip and status tip; status tips reach the hint panel through
        // TFMenu::event.
        QAction* a = bar->addAction(style()->standardIcon(QStyle::StandardPixmap(b.icon)), b.hint);
        a->setObjectName(b.name);
        a->setToolTip(b.hint);
        a->setStatusTip(b.hint);
        a->setEnabled(commandAvailable(b.command, b.form));
        const MenuCommand command = b.command;
        const QString form = b.form;
        const QString entry = b.name;
        connect(a, &QAction::triggered, this,
                [this, command, form, entry] { runCommandChecked(command, form, entry); });
    }

    // The expanding spacer pushes the clock to the right end of the bar.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    m_clockLabel = new QLabel(bar);
    m_clockLabel->setObjectName(QStringLiteral("clockLabel"));
    m_clockLabel->setMargin(4);
    bar->addWidget(m_clockLabel);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &TFMenu::tick);
    m_clockTimer->start();
    tick();
}

bool TFMenu::commandAvailable(MenuCommand command, const QString& form) const
{
    // None is never enabled, and OpenForm only when FormRegistry knows the form; every other
    // command is enabled.
    switch (command) {
    case MenuCommand::None:
        return false;
    case MenuCommand::OpenForm:
        return forms::FormRegistry::has(form);
    default:
        return true;
    }
}

void TFMenu::runCommandChecked(MenuCommand command, const QString& form, const QString& entry)
{
    try {
        runCommand(command, form, entry);
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
    }
}

void TFMenu::runCommand(MenuCommand command, const QString& form, const QString& entry)
{
    switch (command) {
    case MenuCommand::None:
        break;
    case MenuCommand::UserAdmin:
        openUserAdmin(m_dm.database(), this);
        break;
    case MenuCommand::AccessHistory:
        openAccessHistory(m_dm.database(), this);
        break;
    case MenuCommand::OpenForm:
        openForm(form, entry);
        break;
    case MenuCommand::Exit:
        confirmExit();
        break;
    case MenuCommand::StartCreden:
        CompanionProgram::start(QStringLiteral("SacriumCreden"));
        break;
    case MenuCommand::StartCerBat:
        CompanionProgram::start(QStringLiteral("SacriumCerBat"));
        break;
    case MenuCommand::BirthdayLetters:
        birthdayLetters(entry);
        break;
    case MenuCommand::Backup:
        // The state stays Working, so closing after a backup still runs finishRun.
        if (backupFromMenu(m_dm.database(), this))
            close();
        break;
    case MenuCommand::OpenBackupFolder:
        openBackupFolder();
        break;
    case MenuCommand::RestoreBackup:
        if (restoreBackup(m_dm.database(), this)) {
            m_state = State::Ended; // the database is closed: nothing more is written to it
            close();
        }
        break;
    case MenuCommand::Calculator:
        startCalculator();
        break;
    case MenuCommand::PictureInsert:
        insertPicture();
        break;
    case MenuCommand::PictureRemove:
        removePicture();
        break;
    case MenuCommand::Credits:
        TFCreditos::showModal(this);
        break;
    case MenuCommand::Help:
        os::shell().openUrl(ShellSettings::helpPage());
        break;
    case MenuCommand::Site:
        os::shell().openUrl(ShellSettings::webSite());
        break;
    }
}

void TFMenu::openForm(const QString& form, const QString& entry)
{
    // A form with no registered opener does nothing. The entry's name travels in the request.
    if (const forms::FormOpener opener = forms::FormRegistry::opener(form))
        opener(forms::FormRequest{m_dm, this, entry});
}

void TFMenu::birthdayLetters(const QString& entry)
{
    ui::dialogs().information(QStringLiteral("Denfina os aniversariantes e depois clique no botão \"Cartas\""));
    openForm(QStringLiteral("TFAnivers"), entry);
}

void TFMenu::confirmExit()
{
    if (ui::dialogs().question(QStringLiteral("Deseja sair do sistema ?")))
        close();
}

void TFMenu::runTaskReminder()
{
    // Counts the TbTarefa rows that match pendingTasksUntil(today). A count of zero or less asks
    // nothing. A yes triggers tarefasAction only when it exists and is enabled. This runs before
    // activate opens the tables.
    const QDate today = os::clock().today();
    const qint64 pending =
        m_dm.database().count(QStringLiteral("TbTarefa"), datastore::pendingTasksUntil(today));
    if (pending <= 0)
        return;
    const QString text = QStringLiteral("Você tem ") + QString::number(pending) +
                         QStringLiteral(" atividades na Agenda de Tarefas???") + QLatin1Char('\n') +
                         QStringLiteral("Deseja visualizar as atividades ?");
    if (!ui::dialogs().question(text))
        return;
    QAction* agenda = action(QStringLiteral("tarefasAction"));
    if (agenda && agenda->isEnabled())
        agenda->trigger();
}

void TFMenu::insertPicture()
{
    db::Table& profile = m_dm.TbIgr;
    profile.open();
    // The file dialog starts in the folder of the current background file, or in the home folder
    // while the built-in picture is shown.
    const QString dir = m_backgroundFile.isEmpty() ? QDir::homePath() : QFileInfo(m_backgroundFile).absolutePath();
    const QString file = ui::dialogs().openPictureFileName(QStringLiteral("Tela de Fundo"), dir);
    if (file.isEmpty())
        return;
    const QString path = QFileInfo(file).absoluteFilePath();
    // Refused before the profile is touched: a failed post would leave the shared profile row in editing.
    const int room = profile.def().field(QStringLiteral("TelaFundo"))->length;
    if (path.size() > room) {
        ui::dialogs().warning(
            QStringLiteral("O caminho da figura de fundo é longo demais (máximo de %1 caracteres).").arg(room));
        return;
    }
    // An empty profile gets a new row; otherwise its current row is edited.
    if (profile.isEmpty())
        profile.append();
    else
        profile.edit();
    try {
        profile.setValue(QStringLiteral("TelaFundo"), path);
        profile.post();
    } catch (const db::DbError&) {
        // cancel takes the shared TbIgr out of editing; the rethrown error reaches
        // runCommandChecked, which shows it.
        profile.cancel();
        throw;
    }
    // The path stays stored even when loading fails; loadBackground then leaves the current
    // picture and m_backgroundFile unchanged.
    if (!loadBackground(file))
        ui::dialogs().information(QStringLiteral("imagem não localizada!"));
}

void TFMenu::removePicture()
{
    db::Table& profile = m_dm.TbIgr;
    profile.open();
    if (profile.isEmpty())
        return;
    profile.edit();
    // A null value clears the path. The picture on screen stays; at the next start the constructor
    // finds the field empty and shows the built-in one. An empty profile has nothing to clear.
    profile.setValue(QStringLiteral("TelaFundo"), QVariant());
    profile.post();
    ui::dialogs().information(QStringLiteral("Quando reiniciar voltará tela padrão!"));
}

} // namespace shell
