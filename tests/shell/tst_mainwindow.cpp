/*
 * Qt Test suite that drives the main window `TFMenu` over a `TDm` data module, against a database
 * that each test gets fresh. `init` builds a `TestInstallation` wired to scripted dialogs, a fixed
 * clock and a recording shell, so no real dialog, time or program launch is involved. Tests seed
 * tables such as `TbIgr`, `TbTarefa`, `TbIgr2` and `TbConFig`, start a `Run` through `start`,
 * trigger actions by object name, then compare the dialog transcript, shell requests and stored
 * values. The menu-structure tests build the window without showing it and check it against
 * `expectedMenu`. Form factories are registered around triggers to see which form an entry opens.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Settings.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/ShellSettings.h"
#include "shell/TFCreditos.h"
#include "shell/TFIgrejaMatriz.h"
#include "shell/TFMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include <memory>

using shell::TFMenu;
using Entry = ui::ScriptedDialogs::Entry;

namespace {

// The one moment the fixed clock reports. Task dates in `taskReminder` are day offsets from its
// date, and the date panel text in `statusPanelsAndHints` is this date formatted.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 0));

using Tasks = QList<QPair<int, bool>>; // days from today, done

// A run of the program: the data module, then the main window over it, gone in the opposite order.
struct Run {
    // Created first by `start`, because the window is constructed over it.
    std::unique_ptr<forms::TDm> dm;
    // Built from `*dm`, so it must never outlive `dm`.
    std::unique_ptr<TFMenu> menu;
    // Resets `menu` before `dm`. If the data module went first, the window would be left built
    // over a destroyed data module while it tears down.
    ~Run()
    {
        menu.reset();
        dm.reset();
    }
};

// One row of the expected menu. `enabled` and `visible` are not written per row; `expectedMenu`
// derives them from its two name lists.
struct Expected {
    QString path;
    QString shortcut;
    QString hint;
    bool enabled;
    bool visible;
};

// The main menu as the secretary sees it with no register form built in: only the entries that do not need one
// are enabled.
QList<Expected> expectedMenu()
{
    // Paths expected enabled on a window with no register forms added; every other path in `rows`
    // is expected disabled.
    const QStringList enabled{"Cadastro",
                              "Cadastro > Agenda",
                              "Cadastro > Igreja",
                              "Cadastro > Tabelas Locais",
                              "Cadastro > Sair",
                              "Consultas",
                              "Relatórios",
                              "Relatórios > Ficha de Membro",
                              "Etiqueta",
                              "Office",
                              "Office > Imprimir Crendeciais",
                              "Office > Aniversariantes",
                              "Office > Certificado de Batismo",
                              "Office > Transferência",
                              "Ferramentas",
                              "Ferramentas > Backup",
                              "Ferramentas > Abrir Pasta de Backup's",
                              "Ferramentas > Restaurar Backup",
                              "Ferramentas > Calculadora",
                              "Ferramentas > Login Config",
                              "Ferramentas > Login Histórico",
                              "Ferramentas > Tela de Fundo",
                              "Ferramentas > Tela de Fundo > Inserir",
                              "Ferramentas > Tela de Fundo > Retirar",
                              "Ajuda",
                              "Ajuda > Créditos",
                              "Ajuda > Help",
                              "Ajuda > Site"};
    // The only paths expected hidden; every other path is expected visible.
    const QStringList hidden{"Etiqueta > Config Etiquetas", "Ferramentas > Imagens"};
    // path | shortcut | hint
    const QList<QStringList> rows{
        {"Cadastro", "", "Menu de cadastros"},
        {"Cadastro > Agenda", "", "Cadastro e consulta da agenda"},
        {"Cadastro > Agenda > Contatos", "", ""},
        {"Cadastro > Agenda > Tarefas", "", ""},
        {"Cadastro > Atas", "", "Cadastro e consulta de atas"},
        {"Cadastro > Ceps", "", "Cadastro e consulta de ceps"},
        {"Cadastro > Comemorações", "", ""},
        {"Cadastro > Eventos", "", "Cadastro de eventos"},
        {"Cadastro > Famílias", "", "Cadastro de famílias e relatórios"},
        {"Cadastro > Grupo/Célula", "", ""},
        {"Cadastro > Igreja", "", ""},
        {"Cadastro > Igreja > Administração", "", ""},
        {"Cadastro > Igreja > Igrejas", "", ""},
        {"Cadastro > Pastor", "", ""},
        {"Cadastro > Membros", "F5", "Cadastro de membros"},
        {"Cadastro > Patrimônio", "", "Cadastro do patrimônio"},
        {"Cadastro > Reuniao", "F6", ""},
        {"Cadastro > Tabelas Locais", "", ""},
        {"Cadastro > Tabelas Locais > Admissão", "", "Cadastra motivos de admissão de membros"},
        {"Cadastro > Tabelas Locais > Bairros", "", "Cadastra novos bairros"},
        {"Cadastro > Tabelas Locais > Cartão de Membro", "", ""},
        {"Cadastro > Tabelas Locais > Cidades", "", ""},
        {"Cadastro > Tabelas Locais > Grau de Instrução", "", "Cadastra novo Grau Acadêmico"},
        {"Cadastro > Tabelas Locais > Situação do Membro", "", "Nova situação de membro"},
        {"Cadastro > Tabelas Locais > Ministérios", "", "Cadastro de Departamentos"},
        {"Cadastro > Tabelas Locais > Profissões", "", "Cadastra profissões"},
        {"Cadastro > Tabelas Locais > Setores", "", ""},
        {"Cadastro > Visitas", "", "Cadastro das visitas"},
        {"Cadastro > Remoção", "", "Castro de motivos de remossão de membros"},
        {"Cadastro > Sair", "Alt+F4", "Sair do sistema"},
        {"Consultas", "", "Menu de Consultas"},
        {"Consultas > Admissões", "", "Consulta as admissões por período"},
        {"Consultas > Alterações", "", "Consulta de alterações por período"},
        {"Consultas > Aniversariantes", "", "Consulta e relatório de aniversariantes"},
        {"Consultas > Arquivo Morto", "", ""},
        {"Consultas > Calendário", "", "Consulta calendário"},
        {"Consultas > Crianças", "", ""},
        {"Consultas > Idade", "", "Consuta por idade "},
        {"Consultas > Igrejas", "", ""},
        {"Consultas > Membros", "F3", "Consulta de membros"},
        {"Consultas > Sexo", "", "Consulta por sexo"},
        {"Consultas > Remoção", "", "Consulta pela data de remoção"},
        {"Consultas > Patrimônio", "", "Consulta de patrimônio"},
        {"Consultas > Visitantes", "", "Consulta de visitantes"},
        {"Relatórios", "", "Menu de Relatórios"},
        {"Relatórios > Aniversariantes", "", "Relatório e consulta de aniversariantes"},
        {"Relatórios > Exportar Lista", "", ""},
        {"Relatórios > Ficha de Membro", "", "Ficha de membros"},
        {"Relatórios > Ficha de Membro > Ficha 1", "", ""},
        {"Relatórios > Ficha de Membro > Ficha 2", "", ""},
        {"Relatórios > Lista de Telefones", "", "Lista simples de telefones"},
        {"Relatórios > Lista Geral de Membros", "", ""},
        {"Relatórios > Lista por Nosso Nr", "", ""},
        {"Relatórios > Situação do Membro", "", "Relatório por situação de membro"},
        {"Relatórios > Por Ministérios", "", "Relatório de membros por departamentos"},
        {"Relatórios > Por Datas", "", "Relatório com as principais datas do membro"},
        {"Relatórios > Por Endereço", "", "Relatório por endereço"},
        {"Relatórios > Por Idade", "", "Relatório de membros por idade"},
        {"Relatórios > Por Nome", "", "Relatório em ordem alfabética"},
        {"Relatórios > Por Registro", "", "Relatório de mebros por ordem de registro"},
        {"Relatórios > Por Sexo", "", "Relatório por sexo"},
        {"Relatórios > Última Alteração", "", "Consulta e relatório da última alteração no cadastro"},
        {"Relatórios > Patrimônio", "", "Relatório do patrimônio"},
        {"Relatórios > Visitantes", "", "Relatório dos visitantes"},
        {"Etiqueta", "", "Menu de Etiquetas"},
        {"Etiqueta > Aniversariantes", "", "Imprime etiquetas por data de aniversário"},
        {"Etiqueta > Famílias", "", "Etiqueta por família"},
        {"Etiqueta > Membros", "", "Etiqueta por membro"},
        {"Etiqueta > Ministérios", "", "Etiqueta de membros por ministérios"},
        {"Etiqueta > Pastor", "", ""},
        {"Etiqueta > Patrimônio", "", "Etiqueta do patrimônio"},
        {"Etiqueta > Situação do Membro", "", "Etiqueta de membro por situação"},
        {"Etiqueta > Visitantes", "", "Etiqueta dos visitantes"},
        {"Etiqueta > Config Etiquetas", "", ""},
        {"Office", "", ""},
        {"Office > Carta de Mudança", "", ""},
        {"Office > Carta de Recomendação", "", ""},
        {"Office > Carta deTransferencia de Setor", "", ""},
        {"Office > Organizar Credenciais", "", ""},
        {"Office > Imprimir Crendeciais", "", ""},
        {"Office > Ficha de Membro", "", ""},
        {"Office > Aniversariantes", "", ""},
        {"Office > Apresentação", "", ""},
        {"Office > Certificado de Batismo", "", ""},
        {"Office > Convite", "", ""},
        {"Office > Transferência", "", ""},
        {"Office > Transferência > Enviar", "", ""},
        {"Office > Transferência > Pedir", "", ""},
        {"Office > Transferência Interna de Membro", "", ""},
        {"Ferramentas", "", "Menu de Ferramentas"},
        {"Ferramentas > Backup", "F12", "Geração de beckup"},
        {"Ferramentas > Abrir Pasta de Backup's", "", ""},
        {"Ferramentas > Restaurar Backup", "", ""},
        {"Ferramentas > Calculadora", "", "Calculadora do windows"},
        {"Ferramentas > Login Config", "", "Criação e alteração do login"},
        {"Ferramentas > Login Histórico", "", "Mostra os acessos ao programa"},
        {"Ferramentas > Tela de Fundo", "", ""},
        {"Ferramentas > Tela de Fundo > Inserir", "", ""},
        {"Ferramentas > Tela de Fundo > Retirar", "", ""},
        {"Ferramentas > Imagens", "", ""},
        {"Ajuda", "", "Menu de Ajuda"},
        {"Ajuda > Créditos", "", "Detalhes sobre o sistema"},
        {"Ajuda > Help", "F1", "Ajuda do sistema"},
        {"Ajuda > Site", "", ""},
    };
    // The order of `rows` matters: `menuHasNoOtherEntries` compares paths in sequence, so rows
    // follow the menu's own depth-first order.
    QList<Expected> out;
    // For example, "Cadastro > Membros" is not in `enabled` and not in `hidden`, so it yields
    // enabled false and visible true, with shortcut "F5".
    for (const QStringList& r : rows)
        out.append({r[0], r[1], r[2], enabled.contains(r[0]), !hidden.contains(r[0])});
    return out;
}

// Every entry of the menu bar by its path of plain captions, separators left out.
void collect(const QList<QAction*>& actions, const QString& prefix, QList<QPair<QString, QAction*>>& out)
{
    // Walks depth first, adding a parent's path before its children. The result therefore follows
    // the order of entries on screen, which `expectedMenu` mirrors.
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // Removing '&' turns a caption such as "&Cadastro" into "Cadastro", so paths do not depend
        // on where accelerators are placed.
        const QString path = prefix + QString(a->text()).remove(u'&');
        out.append({path, a});
        // Submenu entries get the parent path plus " > ", giving for example "Cadastro > Tabelas
        // Locais > Bairros".
        if (a->menu())
            collect(a->menu()->actions(), path + QStringLiteral(" > "), out);
    }
}

// Writes a solid-colour PNG of the given size and returns its path, or an empty string if saving
// failed, so callers can assert on the result. The distinct sizes used by the tests let a shown
// pixmap be traced back to the file it came from.
QString writePicture(const QString& path, const QSize& size)
{
    // Test paths sit in folders that do not exist yet (such as "fundos" or long runs of 'x'), and
    // saving fails without them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG") ? path : QString();
}

} // namespace

// Each `*_data` slot supplies the rows for the test slot of the same name. `init` and `cleanup`
// run before and after each test function.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionFromTheProfile_data();
    void captionFromTheProfile();
    void backgroundAtStart_data();
    void backgroundAtStart();
    void statusPanelsAndHints();
    void menuTree_data();
    void menuTree();
    void menuHasNoOtherEntries();
    void topMenusHaveDistinctAccelerators();
    void toolBar();
    void registeredFormsLightUpTheirEntries();
    void taskReminder_data();
    void taskReminder();
    void reminderYesOpensTheAgenda();
    void companionPrograms_data();
    void companionPrograms();
    void birthdayLettersMessageComesFirst();
    void insertPicture_data();
    void insertPicture();
    void insertPictureWithAPathTooLong_data();
    void insertPictureWithAPathTooLong();
    void removedPictureStaysUntilTheNextStart();
    void exitAsksFirst_data();
    void exitAsksFirst();
    void helpAndSiteGoThroughTheShell();
    void creditsBox();
    void congregationSurvivesTheRun_data();
    void congregationSurvivesTheRun();
    void abandonedLoginChangesNothing();

private:
    // False when the window neither starts working nor ends: callers stop there.
    [[nodiscard]] bool start(Run& run, bool loginSucceeds = true);
    // Writes the given fields into the `TbIgr` profile table through the database directly. Tests
    // call it before starting a window so the window reads them at startup.
    void setProfile(const QVariantMap& values) { m_db->update(QStringLiteral("TbIgr"), {}, values); }
    // Opens a fresh table on the database rather than using the data module. It therefore shows
    // what was actually saved, not what the window holds in memory.
    QVariant profileValue(const QString& field);
    // The congregation key saved in `TbConFig`, read the same way as `profileValue`, so it
    // reflects only committed data.
    QVariant storedCongregation();

    // Replaced in every `init`, giving each test an empty database and home folder.
    std::unique_ptr<TestInstallation> m_installation;
    // Points into `m_installation`. It is nulled in `cleanup` before the installation goes, so it
    // never dangles between tests.
    db::Database* m_db = nullptr;
    // Shared across tests and handed to each installation. Tests queue answers and file names here
    // and read back its transcript.
    ui::ScriptedDialogs m_dialogs;
    // Shared across tests and cleared in `init`. Tests inspect the requests it records instead of
    // anything being launched.
    os::RecordingShell m_shell;
    // Fixed at `kNow`, so the date panel and the task reminder are deterministic.
    os::FixedClock m_clock{kNow};
};

// The installation must exist before `m_db` can point at it. The shell is reset because it
// outlives tests, and `companionPrograms` sets it to fail.
void TestMainWindow::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_installation->db();
    m_shell.clear();
    m_shell.setSucceeds(true);
}

// The check runs while the installation still exists. Any question left in the dialogs' unanswered
// list fails the test and prints them joined by '|'.
void TestMainWindow::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_db = nullptr;
    m_installation.reset();
}

// Creates the data module, then the window over it, and shows the window. It then waits, with
// `qWaitFor`'s default timeout, until the window is either working or has ended. A failed login
// still returns true, because the window has ended.
bool TestMainWindow::start(Run& run, bool loginSucceeds)
{
    run.dm = std::make_unique<forms::TDm>(*m_db);
    run.menu = std::make_unique<TFMenu>(*run.dm);
    // Replaces the real login with a fixed answer before `show()`. true lets the window go on to
    // working; false is the path `abandonedLoginChangesNothing` takes.
    run.menu->setLoginStep([loginSucceeds] { return loginSucceeds; });
    run.menu->show();
    return QTest::qWaitFor([&run] { return run.menu->isWorking() || run.menu->hasEnded(); });
}

QVariant TestMainWindow::profileValue(const QString& field)
{
    db::Table t(*m_db, QStringLiteral("TbIgr"));
    t.open();
    return t.value(field);
}

QVariant TestMainWindow::storedCongregation()
{
    db::Table t(*m_db, QStringLiteral("TbConFig"));
    t.open();
    return t.value(QStringLiteral("CdIgreja"));
}

// The caption is "Sacrium - Secretaria : " followed by church, district and city joined by " - ".
// With all three empty, this leaves ":  -  - " with its doubled spaces.
void TestMainWindow::captionFromTheProfile_data()
{
    QTest::addColumn<QString>("igreja");
    QTest::addColumn<QString>("bairro");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("caption");
    QTest::newRow("filled") << "Igreja Evangélica Betel"
                            << "Boa Vista"
                            << "Recife"
                            << "Sacrium - Secretaria : Igreja Evangélica Betel - Boa Vista - Recife";
    QTest::newRow("new installation") << ""
                                      << ""
                                      << ""
                                      << "Sacrium - Secretaria :  -  - ";
}

void TestMainWindow::captionFromTheProfile()
{
    QFETCH(QString, igreja);
    QFETCH(QString, bairro);
    QFETCH(QString, cidade);
    QFETCH(QString, caption);
    setProfile({{"Igreja", igreja}, {"Bairro", bairro}, {"Cidade", cidade}});
    Run run;
    QVERIFY(start(run));
    QCOMPARE(run.menu->windowTitle(), caption);
}

// Covers an empty setting, a readable file, a missing file and a path cut short at startup. The
// last case fails even though its file exists.
void TestMainWindow::backgroundAtStart_data()
{
    QTest::addColumn<QString>("stored"); // relative to the temporary home; "" for none
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<bool>("shownFromFile");
    QTest::addColumn<QStringList>("messages");
    const QStringList notFound{"Figura de fundo não encontrada!"};
    QTest::newRow("empty: built-in, no message") << "" << false << false << QStringList();
    QTest::newRow("readable file") << "fundos/igreja.png" << true << true << QStringList();
    QTest::newRow("missing file") << "fundos/sumiu.png" << false << false << notFound;
    // Only the first 70 characters of the stored path are read at start.
    QTest::newRow("path past 70 characters")
        << QStringLiteral("fundos/%1/igreja.png").arg(QString(64, u'p')) << true << false << notFound;
}

void TestMainWindow::backgroundAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, pictureExists);
    QFETCH(bool, shownFromFile);
    QFETCH(QStringList, messages);
    // Relative names become absolute under the test home. An empty name stays empty, so
    // "TelaFundo" is stored blank.
    const QString path = stored.isEmpty() ? QString() : m_installation->home().file(stored);
    if (pictureExists)
        QVERIFY(!writePicture(path, QSize(17, 9)).isEmpty());
    setProfile({{"TelaFundo", path}});
    Run run;
    QVERIFY(start(run));
    QCOMPARE(m_dialogs.texts(), messages);
    QCOMPARE(run.menu->backgroundFile(), shownFromFile ? path : QString());
    const auto* image = run.menu->findChild<QLabel*>(QStringLiteral("imageFundo"));
    QVERIFY(image);
    // The 17×9 size only matches a pixmap loaded from the written file. Every other case must show
    // the built-in picture's size.
    const QSize expected = shownFromFile ? QSize(17, 9) : QImage(TFMenu::builtInPicture()).size();
    // Guards the comparison: if the built-in picture failed to load, its empty size could match an
    // empty pixmap and pass for the wrong reason.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(image->pixmap().size(), expected);
}

// Builds the run by hand instead of through `start`, so the hint can be read before the window is
// shown.
void TestMainWindow::statusPanelsAndHints()
{
    Run run;
    run.dm = std::make_unique<forms::TDm>(*m_db);
    run.menu = std::make_unique<TFMenu>(*run.dm);
    QCOMPARE(run.menu->hintText(), QStringLiteral("Bem Vindo ao Sitema de Secretaria"));
    run.menu->setLoginStep([] { return true; });
    run.menu->show();
    QTRY_VERIFY(run.menu->isWorking());
    // The version panel text is compared literally, with a comma as separator.
    QCOMPARE(REQUIRE_CHILD(QLabel, run.menu.get(), "versionPanel")->text(), QStringLiteral("13,0521"));
    // Day/month/year of the fixed clock's date, with slashes.
    QCOMPARE(REQUIRE_CHILD(QLabel, run.menu.get(), "datePanel")->text(), QStringLiteral("15/03/2024"));

    // A hint raised anywhere in the window (here by an entry of a menu) lands in the first panel.
    QAction* membros = run.menu->action(QStringLiteral("membrosAction"));
    QVERIFY(membros);
    // Makes the Membros entry emit its status tip to the menu bar. The window must carry that hint
    // into its first panel.
    membros->showStatusText(run.menu->menuBar());
    QCOMPARE(run.menu->hintText(), QStringLiteral("Cadastro de membros"));
    // An empty status tip event must clear the panel. This proves the panel follows every tip, not
    // just non-empty ones.
    QStatusTipEvent cleared{QString()};
    QApplication::sendEvent(run.menu->menuBar(), &cleared);
    QCOMPARE(run.menu->hintText(), QString());
}

// One row per expected entry, named by its path so a failure names the entry.
void TestMainWindow::menuTree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    for (const Expected& e : expectedMenu())
        QTest::newRow(qPrintable(e.path)) << e.path << e.shortcut << e.hint << e.enabled << e.visible;
}

// The window is never shown and no login runs, so this checks the state the constructor leaves.
void TestMainWindow::menuTree()
{
    QFETCH(QString, path);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    forms::TDm dm(*m_db);
    TFMenu menu(dm);
    QList<QPair<QString, QAction*>> entries;
    collect(menu.menuBar()->actions(), {}, entries);
    QAction* found = nullptr;
    // Scans all entries, not just the first match, so two entries sharing a path fail here instead
    // of one hiding the other.
    for (const auto& [p, a] : entries)
        if (p == path) {
            QVERIFY2(!found, "two entries with the same path");
            found = a;
        }
    QVERIFY2(found, qPrintable(path));
    // `PortableText` makes the comparison independent of locale, so "Alt+F4" reads the same
    // everywhere.
    QCOMPARE(found->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(found->statusTip(), hint);
    QCOMPARE(found->isEnabled(), enabled);
    QCOMPARE(found->isVisible(), visible);
}

// `menuTree` only looks up expected paths. This catches extra entries and a different order as
// well.
void TestMainWindow::menuHasNoOtherEntries()
{
    forms::TDm dm(*m_db);
    TFMenu menu(dm);
    QList<QPair<QString, QAction*>> entries;
    collect(menu.menuBar()->actions(), {}, entries);
    QStringList actual;
    for (const auto& e : entries)
        actual.append(e.first);
    QStringList expected;
    for (const Expected& e : expectedMenu())
        expected.append(e.path);
    QCOMPARE(actual, expected); // same entries, same order
}

// Each top-level caption must have a mnemonic, and no two may share one. There are seven top
// menus, matching the seven top-level paths in `expectedMenu`.
void TestMainWindow::topMenusHaveDistinctAccelerators()
{
    forms::TDm dm(*m_db);
    TFMenu menu(dm);
    QStringList keys;
    for (QAction* a : menu.menuBar()->actions()) {
        const QString key = QKeySequence::mnemonic(a->text()).toString(QKeySequence::PortableText);
        QVERIFY2(!key.isEmpty(), qPrintable(a->text()));
        QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("%1 repeats %2").arg(a->text(), key)));
        keys.append(key);
    }
    QCOMPARE(keys.size(), 7);
}

// Separators are recorded as "|". Unnamed actions are skipped, and disabled ones get " (off)". The
// final "" is a named action with an empty status tip.
void TestMainWindow::toolBar()
{
    forms::TDm dm(*m_db);
    TFMenu menu(dm);
    auto* bar = menu.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QVERIFY(bar);
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QStringList hints;
    for (QAction* a : bar->actions())
        if (a->isSeparator())
            hints.append(QStringLiteral("|"));
        else if (!a->objectName().isEmpty())
            hints.append(a->statusTip() + (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    QCOMPARE(hints, (QStringList{"Cadastro de Membros (off)", "Cadastro de Igrejas (off)", "Patrimônio (off)",
                                 "CEPs (off)", "Atas (off)", "Eventos (off)", "Agenda de Atividades (off)",
                                 "Enviar E-mail (off)", "|", "Calendário (off)", "Calculadora", "Backup", "|", ""}));
}

// The factory is registered before the window is built. Each of the four entries must then be
// enabled and pass its own action name in the `FormRequest`.
void TestMainWindow::registeredFormsLightUpTheirEntries()
{
    QStringList opened;
    forms::FormRegistry::add(QStringLiteral("TFIdade"),
                             [&opened](const forms::FormRequest& r) { opened.append(r.entry); });
    forms::TDm dm(*m_db);
    TFMenu menu(dm);
    const QStringList entries{"consIdadeAction", "consSexoAction", "relIdadeAction", "relSexoAction"};
    for (const QString& name : entries) {
        QAction* a = menu.action(name);
        QVERIFY2(a && a->isEnabled(), qPrintable(name));
        a->trigger();
    }
    // Removed right after use, so later tests build windows without this form.
    forms::FormRegistry::remove(QStringLiteral("TFIdade"));
    QCOMPARE(opened, entries);
    // An entry whose form is not registered stays disabled.
    QVERIFY(!menu.action(QStringLiteral("consMembrosAction"))->isEnabled());
}

// Counted tasks are undone and dated today or earlier.
void TestMainWindow::taskReminder_data()
{
    QTest::addColumn<Tasks>("tasks"); // days from today, done
    QTest::addColumn<int>("counted");
    QTest::newRow("no tasks") << Tasks{} << 0;
    QTest::newRow("only done ones") << Tasks{{0, true}, {-3, true}} << 0;
    QTest::newRow("tomorrow is not counted") << Tasks{{1, false}} << 0;
    // Traced: {0,false} and {-40,false} count; {-1,true} is done; {1,false} and {30,false} are in
    // the future. That gives 2.
    QTest::newRow("today and before, undone")
        << Tasks{{0, false}, {-40, false}, {-1, true}, {1, false}, {30, false}} << 2;
}

void TestMainWindow::taskReminder()
{
    QFETCH(Tasks, tasks);
    QFETCH(int, counted);
    for (const auto& [days, done] : tasks)
        m_db->insert(
            QStringLiteral("TbTarefa"),
            {{"Data", kNow.date().addDays(days)}, {"Realizado", done}, {"Atividade", QStringLiteral("Visitar")}});
    // A question is expected only when something is counted. Answering "no" keeps the agenda form
    // from opening.
    if (counted > 0)
        m_dialogs.queueAnswer(false);
    Run run;
    QVERIFY(start(run));
    const QList<Entry> expected =
        counted > 0 ? QList<Entry>{{"question", QStringLiteral("Você tem %1 atividades na Agenda de Tarefas???\n"
                                                               "Deseja visualizar as atividades ?")
                                                    .arg(counted)}}
                    : QList<Entry>{};
    QCOMPARE(m_dialogs.transcript(), expected);
}

// A "yes" to the reminder opens the tasks form as if from the "tarefasAction" entry.
void TestMainWindow::reminderYesOpensTheAgenda()
{
    m_db->insert(QStringLiteral("TbTarefa"), {{"Data", kNow.date()}, {"Realizado", false}});
    QStringList opened;
    forms::FormRegistry::add(QStringLiteral("TFTarefa"),
                             [&opened](const forms::FormRequest& r) { opened.append(r.entry); });
    m_dialogs.queueAnswer(true);
    Run run;
    QVERIFY(start(run));
    forms::FormRegistry::remove(QStringLiteral("TFTarefa"));
    QCOMPARE(opened, QStringList{QStringLiteral("tarefasAction")});
}

// An empty token means the program should receive the default argument.
void TestMainWindow::companionPrograms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("token"); // "" keeps the default
    QTest::addColumn<bool>("starts");
    QTest::newRow("credentials") << "imprimirCredenciaisAction"
                                 << "SacriumCreden"
                                 << "" << true;
    QTest::newRow("certificates") << "certificadoBatismoAction"
                                  << "SacriumCerBat"
                                  << "" << true;
    QTest::newRow("token from the settings") << "imprimirCredenciaisAction"
                                             << "SacriumCreden"
                                             << "OutraChave" << true;
    QTest::newRow("cannot start") << "certificadoBatismoAction"
                                  << "SacriumCerBat"
                                  << "" << false;
}

// Each trigger must produce exactly one "program" request. The target is checked by complete base
// name only, so its folder and extension do not matter.
void TestMainWindow::companionPrograms()
{
    QFETCH(QString, entry);
    QFETCH(QString, program);
    QFETCH(QString, token);
    QFETCH(bool, starts);
    // Writes a token to "Shell/LaunchToken" before the window starts, which the launched program
    // must then receive as its only argument.
    if (!token.isEmpty())
        os::Settings::setValue(QStringLiteral("Shell/LaunchToken"), token);
    m_shell.setSucceeds(starts);
    Run run;
    QVERIFY(start(run));
    run.menu->action(entry)->trigger();
    QCOMPARE(m_shell.requests().size(), 1);
    const auto request = m_shell.requests().first();
    QCOMPARE(request.kind, QStringLiteral("program"));
    QCOMPARE(QFileInfo(request.target).completeBaseName(), program);
    QCOMPARE(request.arguments, QStringList{token.isEmpty() ? QStringLiteral("LivroChave") : token});
    // The error message appears only when the shell reports the launch failed.
    QCOMPARE(m_dialogs.texts(), starts ? QStringList() : QStringList{"Erro ao executar o programa."});
}

// The factory records how many dialog entries exist when the form opens. A count of 1 proves the
// instruction message was shown before the form.
void TestMainWindow::birthdayLettersMessageComesFirst()
{
    Run run;
    QVERIFY(start(run));
    qsizetype messagesWhenOpened = -1;
    QString openedFrom;
    forms::FormRegistry::add(QStringLiteral("TFAnivers"), [&](const forms::FormRequest& r) {
        messagesWhenOpened = m_dialogs.transcript().size();
        openedFrom = r.entry;
    });
    run.menu->action(QStringLiteral("cartasAniversariantesAction"))->trigger();
    forms::FormRegistry::remove(QStringLiteral("TFAnivers"));
    QCOMPARE(m_dialogs.texts(), QStringList{"Denfina os aniversariantes e depois clique no botão \"Cartas\""});
    QCOMPARE(messagesWhenOpened, 1);
    QCOMPARE(openedFrom, QStringLiteral("cartasAniversariantesAction"));
}

// The "not a picture" case writes text under a .png name, so the file exists but cannot be loaded
// as an image.
void TestMainWindow::insertPicture_data()
{
    QTest::addColumn<QString>("chosen"); // "" cancels
    QTest::addColumn<bool>("isPicture");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("picture") << "novo.png" << true << QStringList();
    QTest::newRow("cancelled") << "" << false << QStringList();
    QTest::newRow("not a picture") << "texto.png" << false << QStringList{"imagem não localizada!"};
}

void TestMainWindow::insertPicture()
{
    QFETCH(QString, chosen);
    QFETCH(bool, isPicture);
    QFETCH(QStringList, messages);
    // A 5×5 picture is stored first, so every case can tell whether the setting changed.
    const QString before = writePicture(m_installation->home().file(QStringLiteral("antes.png")), QSize(5, 5));
    setProfile({{"TelaFundo", before}});
    const QString path = chosen.isEmpty() ? QString() : m_installation->home().file(chosen);
    if (isPicture)
        writePicture(path, QSize(8, 6));
    else if (!path.isEmpty()) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("não é figura");
    }
    Run run;
    QVERIFY(start(run));
    // Queued before the trigger, so the file dialog opened by the action returns this path; an
    // empty path acts as cancel.
    m_dialogs.queueFileName(path);
    run.menu->action(QStringLiteral("fundoInserirAction"))->trigger();
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("openPictureFileName"));
    // The first transcript entry is the file dialog itself, so it is skipped.
    QCOMPARE(m_dialogs.texts().mid(1), messages);
    // A confirmed file is stored even when it cannot be shown.
    QCOMPARE(profileValue(QStringLiteral("TelaFundo")).toString(), path.isEmpty() ? before : path);
    // The displayed background changes only when the new file loads. Cancel or an unreadable file
    // keep the earlier picture on screen.
    QCOMPARE(run.menu->backgroundFile(), isPicture ? path : before);
}

void TestMainWindow::insertPictureWithAPathTooLong_data()
{
    QTest::addColumn<int>("length"); // of the chosen file's full path; the field holds 120
    QTest::addColumn<bool>("stored");
    QTest::newRow("exactly the field") << 120 << true;
    QTest::newRow("one past the field") << 121 << false;
    QTest::newRow("far past the field") << 200 << false;
}

void TestMainWindow::insertPictureWithAPathTooLong()
{
    QFETCH(int, length);
    QFETCH(bool, stored);
    const QString before = writePicture(m_installation->home().file(QStringLiteral("antes.png")), QSize(5, 5));
    setProfile({{"TelaFundo", before}});
    const QString tail = QStringLiteral("/f.png");
    // Solves for the folder length that gives a full path of exactly `length` characters. With a
    // 40-character home and length 121: 121−40−1−6 gives 74 'x', and 40+1+74+6 is 121. The 1 is
    // the separator that `file()` adds.
    const qsizetype folder = length - m_installation->home().path().size() - 1 - tail.size();
    QVERIFY(folder > 0);
    const QString path = m_installation->home().file(QString(folder, u'x') + tail);
    QCOMPARE(path.size(), length);
    QVERIFY(!writePicture(path, QSize(8, 6)).isEmpty()); // a good picture: only the path is at fault

    Run run;
    QVERIFY(start(run));
    m_dialogs.queueFileName(path);
    run.menu->action(QStringLiteral("fundoInserirAction"))->trigger();
    const QList<Entry> refused{
        {QStringLiteral("openPictureFileName"), QStringLiteral("Tela de Fundo")},
        {QStringLiteral("warning"),
         QStringLiteral("O caminho da figura de fundo é longo demais (máximo de 120 caracteres).")}};
    // An accepted path leaves only the file dialog in the transcript. A refused one adds the
    // warning.
    QCOMPARE(m_dialogs.transcript(), stored ? refused.mid(0, 1) : refused);
    // The data module's `TbIgr` must be back in `Browse`, with no edit left open by the refusal.
    QCOMPARE(run.dm->TbIgr.state(), db::DataSet::State::Browse);
    QCOMPARE(run.dm->TbIgr.asString(QStringLiteral("TelaFundo")), stored ? path : before);
    QCOMPARE(profileValue(QStringLiteral("TelaFundo")).toString(), stored ? path : before);
    QCOMPARE(run.menu->backgroundFile(), stored ? path : before);

    // The profile opens as saved, not halfway through a change.
    {
        shell::TFIgrejaMatriz profile(*run.dm);
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &profile, "telaFundoEdit")->text(), stored ? path : before);
        // Close enabled and Save disabled means the form sees no unsaved change.
        QVERIFY(REQUIRE_CHILD(QPushButton, &profile, "fecharButton")->isEnabled());
        QVERIFY(!REQUIRE_CHILD(QPushButton, &profile, "salvarButton")->isEnabled());
    }
    // And the next command on the profile saves only its own change.
    m_dialogs.clear();
    run.menu->action(QStringLiteral("fundoRetirarAction"))->trigger();
    QCOMPARE(m_dialogs.texts(), QStringList{"Quando reiniciar voltará tela padrão!"});
    QCOMPARE(profileValue(QStringLiteral("TelaFundo")).toString(), QString());
    QCOMPARE(run.dm->TbIgr.state(), db::DataSet::State::Browse);
}

// Retirar blanks the stored setting at once, but the running window keeps showing the picture.
// Only the next start shows none, and it shows no "not found" message because the field is empty.
void TestMainWindow::removedPictureStaysUntilTheNextStart()
{
    const QString picture = writePicture(m_installation->home().file(QStringLiteral("fundo.png")), QSize(7, 7));
    setProfile({{"TelaFundo", picture}});
    {
        Run run;
        QVERIFY(start(run));
        QCOMPARE(run.menu->backgroundFile(), picture);
        run.menu->action(QStringLiteral("fundoRetirarAction"))->trigger();
        QCOMPARE(m_dialogs.texts(), QStringList{"Quando reiniciar voltará tela padrão!"});
        QCOMPARE(profileValue(QStringLiteral("TelaFundo")).toString(), QString());
        QCOMPARE(run.menu->backgroundFile(), picture);
        // Closing inside the block ends this run before the next one starts.
        run.menu->close();
    }
    m_dialogs.clear();
    Run next;
    QVERIFY(start(next));
    QCOMPARE(next.menu->backgroundFile(), QString());
    QCOMPARE(m_dialogs.texts(), QStringList());
}

// The toolbar exit is also reached through `action()`, by its object name "sairButton".
void TestMainWindow::exitAsksFirst_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("yes");
    QTest::newRow("menu, no") << "sairAction" << false;
    QTest::newRow("menu, yes") << "sairAction" << true;
    QTest::newRow("toolbar, yes") << "sairButton" << true;
}

// "No" must leave the window visible and not ended; "yes" hides and ends it.
void TestMainWindow::exitAsksFirst()
{
    QFETCH(QString, entry);
    QFETCH(bool, yes);
    Run run;
    QVERIFY(start(run));
    m_dialogs.queueAnswer(yes);
    run.menu->action(entry)->trigger();
    QCOMPARE(m_dialogs.texts(), QStringList{"Deseja sair do sistema ?"});
    QCOMPARE(run.menu->isVisible(), !yes);
    QCOMPARE(run.menu->hasEnded(), yes);
}

// Both entries must go through the shell as requests. Help uses the address in the
// "Vendor/HelpPage" setting, and Site uses `ShellSettings::webSite()`.
void TestMainWindow::helpAndSiteGoThroughTheShell()
{
    os::Settings::setValue(QStringLiteral("Vendor/HelpPage"), QStringLiteral("https://ajuda.exemplo.org/"));
    Run run;
    QVERIFY(start(run));
    run.menu->action(QStringLiteral("helpAction"))->trigger();
    run.menu->action(QStringLiteral("siteAction"))->trigger();
    QCOMPARE(m_shell.requests().size(), 2);
    QCOMPARE(m_shell.requests()[0].kind, QStringLiteral("url"));
    QCOMPARE(m_shell.requests()[0].target, QStringLiteral("https://ajuda.exemplo.org/"));
    QCOMPARE(m_shell.requests()[1].target, shell::ShellSettings::webSite());
}

// The handler runs while the credits box is modal. It reads the captions, fires the site label's
// `linkActivated` signal directly, then closes the box with Escape.
void TestMainWindow::creditsBox()
{
    Run run;
    QVERIFY(start(run));
    QString caption, title;
    bool closed = false;
    const auto credits = onModal<shell::TFCreditos>([&](shell::TFCreditos& box) {
        caption = box.windowTitle();
        title = REQUIRE_CHILD(QLabel, &box, "tituloLabel")->text();
        auto* site = box.findChild<QLabel*>(QStringLiteral("siteLabel"));
        QVERIFY(site);
        QMetaObject::invokeMethod(site, "linkActivated", Q_ARG(QString, shell::ShellSettings::webSite()));
        QTest::keyClick(&box, Qt::Key_Escape);
        closed = true;
    });
    run.menu->action(QStringLiteral("creditosAction"))->trigger();
    // `closed` proves the handler ran, since trigger() returns only after the modal box is gone.
    QVERIFY(closed);
    QCOMPARE(caption, QStringLiteral("Créditos"));
    QCOMPARE(title, QStringLiteral("Sacrium - Secretaria de Igreja"));
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests()[0].target, shell::ShellSettings::webSite());
}

// Betel comes first because the three names sort as Betel, Central, Sião.
void TestMainWindow::congregationSurvivesTheRun_data()
{
    QTest::addColumn<QString>("chosen"); // "" chooses none; "?" stores a key that no longer exists
    QTest::addColumn<QString>("currentNextRun");
    QTest::newRow("chosen one comes back") << "Sião"
                                           << "Sião";
    QTest::newRow("untouched: first in name order") << ""
                                                    << "Betel";
    QTest::newRow("vanished key: first row stays") << "?"
                                                   << "Betel";
}

// Three congregations share one pastor row, and `reg2` maps each name to the key its insert
// returned.
void TestMainWindow::congregationSurvivesTheRun()
{
    QFETCH(QString, chosen);
    QFETCH(QString, currentNextRun);
    const qint64 pastor = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Pr. Jonas"}, {"Fone", "81 3333-0000"}});
    QHash<QString, int> reg2;
    for (const QString& name : {QStringLiteral("Sião"), QStringLiteral("Central"), QStringLiteral("Betel")})
        reg2[name] = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", name}, {"CdPastor", pastor}}));
    {
        Run run;
        QVERIFY(start(run));
        // At first start the current congregation is the first by name, not the first inserted.
        QCOMPARE(run.dm->TbIgrejas.asString(QStringLiteral("Igreja")), QStringLiteral("Betel"));
        // 999 matches no row, so `setCurrentCongregation` must refuse it and keep the current one.
        if (chosen == QStringLiteral("?"))
            QVERIFY(!run.dm->setCurrentCongregation(999));
        else if (!chosen.isEmpty())
            QVERIFY(run.dm->setCurrentCongregation(reg2[chosen]));
        const int current = run.dm->currentCongregation();
        QVERIFY(current > 0);
        // Closing the window saves the current congregation to `TbConFig`, as the next line
        // checks.
        run.menu->close();
        QCOMPARE(storedCongregation().toInt(), current);
    }
    // Writes the missing key after the run, so the next start must fall back to the first row by
    // name.
    if (chosen == QStringLiteral("?"))
        m_db->update(QStringLiteral("TbConFig"), {}, {{"CdIgreja", 999}});
    Run next;
    QVERIFY(start(next));
    QCOMPARE(next.dm->currentCongregation(), reg2[currentNextRun]);
    const auto label = [&next](const char* name) {
        // If the label is missing, the lambda returns an empty string, so the comparison fails
        // instead of dereferencing null.
        const QLabel* shown = require<QLabel>(next.menu.get(), QString::fromLatin1(name));
        return shown ? shown->text() : QString();
    };
    // The code label is zero-padded to three digits; for example, key 2 shows as "002".
    QCOMPARE(label("codigoIgrejaLabel"), QStringLiteral("%1").arg(reg2[currentNextRun], 3, 10, QLatin1Char('0')));
    QCOMPARE(label("igrejaLabel"), currentNextRun);
    QCOMPARE(label("pastorLabel"), QStringLiteral("Pr. Jonas"));
    QCOMPARE(label("fonePastorLabel"), QStringLiteral("81 3333-0000"));
    QVERIFY(m_dialogs.texts().isEmpty());
}

// Alfa would sort first and a task is due today. A failed login must therefore neither change the
// stored congregation nor ask the reminder question.
void TestMainWindow::abandonedLoginChangesNothing()
{
    const int reg2 = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Betel"}}));
    m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Alfa"}});
    m_db->update(QStringLiteral("TbConFig"), {}, {{"CdIgreja", reg2}});
    m_db->insert(QStringLiteral("TbTarefa"), {{"Data", kNow.date()}, {"Realizado", false}});
    Run run;
    // `start` still returns true here, because the window reaches `hasEnded`.
    QVERIFY(start(run, false));
    QVERIFY(run.menu->hasEnded());
    QVERIFY(!run.menu->isVisible());
    QCOMPARE(storedCongregation().toInt(), reg2);
    QVERIFY(m_dialogs.transcript().isEmpty()); // no reminder either
}

// `QTEST_MAIN` provides `main()` and the application object the widgets need. The .moc include
// after it is required because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
