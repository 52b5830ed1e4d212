/*
 * Exercises the login forms on a copy of an installed database: the start-up login form, the user
 * administration form, the administrator's new-password dialog, the consult-only mode read from
 * the access log, and the access history form. init gives every case a fresh home and database
 * copy and routes message boxes to scripted dialogs, shell requests to a recording shell and time
 * to a fixed clock; cleanup closes the access log's run and undoes each routing. Helpers read
 * access-log rows and user names straight from the tables, add users with hashed passwords, and
 * type and click by object name. Most cases compare the scripted dialog texts, form states and
 * table contents after a series of clicks.
 */
#include "FormTesting.h"
#include "InstallationTemplate.h"
#include "ModalWatch.h"
#include "TempHome.h"
#include "datastore/SystemSettings.h"
#include "forms/AccessLog.h"
#include "forms/ConsultOnly.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Settings.h"
#include "platform/os/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/LoginForms.h"
#include "shell/TFHistoricoLogin.h"
#include "shell/TFLogIni.h"
#include "shell/TFLogin.h"
#include "shell/Users.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <optional>

using shell::TFLogIni;
using Entry = ui::ScriptedDialogs::Entry;

namespace {

// The fixed clock's start; its milliseconds let the cases check that stored times keep whole
// seconds only.
const QDateTime kMorning(QDate(2024, 3, 15), QTime(9, 30, 45, 678));
// The administrator's own password, once she chose one; a new database still gives her the initial "864".
const QString kKelma = QStringLiteral("k3lma!");

// One try at a form: a user and password, or in the new-password cases a new password and its
// repetition.
struct Attempt {
    QString user;
    QString password;
};

} // namespace

// Lets QList<Attempt> be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Attempt>)

class TestLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void failedAttempts_data();
    void failedAttempts();
    void successfulLoginAppendsOneRow();
    void proposedTextsAndVendorAddressesAreSettings();
    void closeRunCompletesTheRunRow_data();
    void closeRunCompletesTheRunRow();
    void quittingLeavesThePreviousRunRow_data();
    void quittingLeavesThePreviousRunRow();
    void loginCannotBeClosedFromItsFrameAndEnterMovesOn();
    void startupLoginThroughTheModalForm_data();
    void startupLoginThroughTheModalForm();

    void administratorRules_data();
    void administratorRules();
    void savingAUser_data();
    void savingAUser();
    void changedPasswordsAreHashesThatLogIn();

    void administratorOnTheInitialPasswordChoosesANewOne_data();
    void administratorOnTheInitialPasswordChoosesANewOne();
    void initialPasswordNeverOpensTheAdministratorPanels_data();
    void initialPasswordNeverOpensTheAdministratorPanels();

    void consultOnly_data();
    void consultOnly();
    void userAdminIsRefusedInConsultOnlyMode();
    void accessHistoryListsEveryLogin();
    void promptsFollowTheCursor();

private:
    db::Database& db() { return *m_db; }
    QList<QVariantMap> accessRows();
    void addUser(const QString& name, const QString& password);
    void giveKelmaHerOwnPassword() { shell::Users::setPassword(db(), QStringLiteral("Kelma"), kKelma); }
    bool kelmaHasTheInitialPassword();
    QStringList users();
    static void click(QWidget* form, const char* button);
    static void type(QWidget* form, const char* box, const QString& text);
    void setAccessLogins(const QVariantList& logins);

    // Kept in optionals and reset in cleanup, so each case gets a home and clock of its own.
    std::optional<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
    // Records URL openings instead of carrying them out.
    os::RecordingShell m_shell;
    std::optional<os::FixedClock> m_clock;
};

void TestLogin::init()
{
    // The home is set up before the database copy is opened.
    m_home.emplace();
    m_db = openInstalledCopy();
    // The table password is registered on this connection before any helper opens a table.
    m_db->registerPassword(datastore::SystemSettings::tablePassword());
    // Cleared so one case's dialog texts never show up in the next.
    m_dialogs.clear();
    ui::setDialogs(&m_dialogs);
    m_shell.clear();
    os::setShell(&m_shell);
    // Every case starts at kMorning; cases move the clock with set().
    m_clock.emplace(kMorning);
    os::setClock(&*m_clock);
}

void TestLogin::cleanup()
{
    // Runs while the database still exists; it returns false for cases that never logged in, and
    // that result is not checked here.
    forms::AccessLog::closeRun(db()); // forgets this test's run
    QCOMPARE(m_dialogs.unansweredQuestions(), QStringList());
    ui::setDialogs(nullptr);
    os::setShell(nullptr);
    os::setClock(nullptr);
    // The clock is unregistered before it is destroyed, and the database goes before the home.
    m_clock.reset();
    m_db.reset();
    m_home.reset();
}

// Reads every access-log row in Reg order as a map of all its fields, so whole rows can be
// compared before and after an action.
QList<QVariantMap> TestLogin::accessRows()
{
    db::Table log(db(), QStringLiteral("TbAcesso"));
    log.setOrder(QStringList{QStringLiteral("Reg")});
    log.open();
    QList<QVariantMap> rows;
    for (log.first(); !log.eof(); log.next()) {
        QVariantMap row;
        for (const QString& f : log.fieldNames())
            row.insert(f, log.value(f));
        rows.append(row);
    }
    return rows;
}

void TestLogin::addUser(const QString& name, const QString& password)
{
    // Stored as the application stores users, as a password hash, so verify() and the login form
    // accept the plain password.
    db().insert(QStringLiteral("TbLogin"),
                {{QStringLiteral("Usuario"), name}, {QStringLiteral("Senha"), crypto::PasswordHash::hash(password)}});
}

bool TestLogin::kelmaHasTheInitialPassword()
{
    // Checks the literal 864 rather than the settings; no case in this file changes the
    // initial-password setting.
    return crypto::PasswordHash::verify(QStringLiteral("864"),
                                        shell::Users::passwordHash(db(), QStringLiteral("Kelma")));
}

QStringList TestLogin::users()
{
    db::Table t(db(), QStringLiteral("TbLogin"));
    // Exact comparison puts capitalised names before lower-case ones, which is the order every
    // expected user list follows.
    t.setOrder(QVector<db::OrderItem>{{QStringLiteral("Usuario"), false, db::Compare::Exact}});
    t.open();
    QStringList names;
    for (t.first(); !t.eof(); t.next())
        names.append(t.asString(QStringLiteral("Usuario")));
    return names;
}

void TestLogin::click(QWidget* form, const char* button)
{
    auto* b = form->findChild<QPushButton*>(QLatin1String(button));
    // A disabled button would swallow the click silently, so the case fails instead.
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

void TestLogin::type(QWidget* form, const char* box, const QString& text)
{
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(box));
    QVERIFY2(edit, box);
    // setText also fills disabled boxes, which one case uses to show that a disabled name is not
    // saved.
    edit->setText(text);
}

void TestLogin::setAccessLogins(const QVariantList& logins)
{
    for (const QVariant& login : logins) {
        // Each row is an earlier dated login by the administrator; only the Login column varies
        // between rows.
        QVariantMap row{{QStringLiteral("Usuario"), QStringLiteral("Kelma")},
                        {QStringLiteral("Data"), QDate(2024, 3, 1)},
                        {QStringLiteral("HoraInicio"), QTime(8, 0)}};
        // A null entry leaves Login unset on that row.
        if (!login.isNull())
            row.insert(QStringLiteral("Login"), login);
        db().insert(QStringLiteral("TbAcesso"), row);
    }
}

// ---- start-up login

void TestLogin::failedAttempts_data()
{
    QTest::addColumn<QList<Attempt>>("attempts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("outcome"); // -1: the form is still open

    const QString name = QStringLiteral("Nome Inválido!");
    const QString password = QStringLiteral("Senha Invalida");
    // Three failures of any kind leave the form open and counting.
    QTest::newRow("three unknown names leave the form open")
        << QList<Attempt>{{"ninguem", "864"}, {"outro", "864"}, {"", "864"}} << QStringList{name, name, name} << -1;
    QTest::newRow("three wrong passwords leave the form open")
        << QList<Attempt>{{"Kelma", "1"}, {"Kelma", "2"}, {"sacrium", "3"}} << QStringList{password, password, password}
        << -1;
    // Unknown names and wrong passwords count together: the fourth of any mix ends the form with
    // Quit.
    QTest::newRow("the fourth failure of mixed kinds ends")
        << QList<Attempt>{{"ninguem", "864"}, {"Kelma", "865"}, {"x", "864"}, {"sacrium", "86"}}
        << QStringList{name, password, name, password} << int(TFLogIni::Quit);
    QTest::newRow("four wrong passwords end")
        << QList<Attempt>{{"Kelma", "1"}, {"Kelma", "2"}, {"Kelma", "3"}, {"Kelma", "4"}}
        << QStringList{password, password, password, password} << int(TFLogIni::Quit);
    // Names compare exactly: a change of case or a trailing space makes an unknown name.
    QTest::newRow("letter case makes a different name")
        << QList<Attempt>{{"kelma", "864"}, {"KELMA", "864"}, {"Sacrium", "864"}, {"kelma ", "864"}}
        << QStringList{name, name, name, name} << int(TFLogIni::Quit);
    // The fourth try uses the proposed login and succeeds, so there are only three messages and
    // one access row.
    QTest::newRow("three failures do not stop a right password")
        << QList<Attempt>{{"kelma", "864"}, {"Kelma", "468"}, {"x", ""}, {"sacrium", "864"}}
        << QStringList{name, password, name} << int(TFLogIni::LoggedIn);
}

void TestLogin::failedAttempts()
{
    QFETCH(QList<Attempt>, attempts);
    QFETCH(QStringList, messages);
    QFETCH(int, outcome);

    TFLogIni form(db());
    // Shown so that visibility tells an open form from a finished one.
    form.show();
    QSignalSpy finished(&form, &QDialog::finished);
    for (const Attempt& a : attempts) {
        QVERIFY(form.isVisible());
        type(&form, "usuarioEdit", a.user);
        type(&form, "senhaEdit", a.password);
        click(&form, "okButton");
    }
    QCOMPARE(m_dialogs.texts(), messages);
    // Still open: no finished() was emitted and the form counted every failed try.
    if (outcome < 0) {
        QVERIFY(form.isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(form.failures(), attempts.size());
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), outcome);
        QVERIFY(!form.isVisible());
    }
    // Only a successful login writes an access-log row.
    QCOMPARE(accessRows().size(), outcome == TFLogIni::LoggedIn ? 1 : 0);
}

void TestLogin::successfulLoginAppendsOneRow()
{
    // A completed earlier row, to show that logging in appends a row and leaves this one
    // untouched.
    db().insert(QStringLiteral("TbAcesso"), {{QStringLiteral("Usuario"), QStringLiteral("Kelma")},
                                             {QStringLiteral("Data"), QDate(2024, 3, 14)},
                                             {QStringLiteral("HoraInicio"), QTime(8, 0)},
                                             {QStringLiteral("HoraFim"), QTime(18, 0)},
                                             {QStringLiteral("Tempo"), QTime(10, 0)},
                                             {QStringLiteral("Login"), true}});
    const QVariantMap before = accessRows().constFirst();

    TFLogIni form(db());
    click(&form, "okButton"); // the proposed "sacrium" / "864"
    QCOMPARE(form.result(), int(TFLogIni::LoggedIn));
    QVERIFY(m_dialogs.transcript().isEmpty());

    const QList<QVariantMap> rows = accessRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], before);
    const QVariantMap& row = rows[1];
    QCOMPARE(row.value("Usuario").toString(), QStringLiteral("sacrium"));
    QCOMPARE(row.value("Data").toDate(), QDate(2024, 3, 15));
    // The clock's 9:30:45.678 is stored as 9:30:45.
    QCOMPARE(row.value("HoraInicio").toTime(), QTime(9, 30, 45));
    QCOMPARE(row.value("Login").toBool(), true);
    // End time and duration stay empty until closeRun fills them.
    QVERIFY(row.value("HoraFim").isNull());
    QVERIFY(row.value("Tempo").isNull());
    // The access log remembers the new row's Reg as this run's row, which closeRun later
    // completes.
    QCOMPARE(forms::AccessLog::runRow(), row.value("Reg").toLongLong());
}

void TestLogin::proposedTextsAndVendorAddressesAreSettings()
{
    {
        TFLogIni form(db());
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->text(), QStringLiteral("sacrium"));
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->text(), QStringLiteral("864"));
        QCOMPARE(form.windowTitle(), QStringLiteral("SACRIUM - Login de Abertura"));
        QCOMPARE(REQUIRE_CHILD(QLabel, &form, "promptLabel")->text(), QStringLiteral("Confirmação do Usuário"));
    }
    // Settings replace both proposed texts; an empty proposed password leaves its box empty.
    os::Settings::setValue(QStringLiteral("Login/ProposedUser"), QStringLiteral("Kelma"));
    os::Settings::setValue(QStringLiteral("Login/ProposedPassword"), QString());
    os::Settings::setValue(QStringLiteral("Vendor/SupportEmail"), QStringLiteral("ajuda@exemplo.org"));
    os::Settings::setValue(QStringLiteral("Vendor/WebSite"), QStringLiteral("https://exemplo.org/sacrium"));
    TFLogIni form(db());
    QSignalSpy finished(&form, &QDialog::finished);
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->text(), QStringLiteral("Kelma"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->text(), QString());
    click(&form, "emailButton");
    click(&form, "siteButton");
    // Each button makes one shell request: a mailto URL built from the support address with a
    // subject, then the web site exactly as set.
    QCOMPARE(m_shell.requests().size(), 2);
    QCOMPARE(m_shell.requests()[0].kind, QStringLiteral("url"));
    QCOMPARE(m_shell.requests()[0].target, QStringLiteral("mailto:ajuda@exemplo.org?subject=Sacrium"));
    QCOMPARE(m_shell.requests()[1].target, QStringLiteral("https://exemplo.org/sacrium"));
    QCOMPARE(finished.count(), 0); // neither button ends the login
    QCOMPARE(accessRows().size(), 0);
}

void TestLogin::closeRunCompletesTheRunRow_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QTime>("tempo");

    // Milliseconds are dropped at both ends: 17:30:15 minus 9:00:00 gives 8:30:15.
    QTest::newRow("same day") << QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0, 400))
                              << QDateTime(QDate(2024, 3, 15), QTime(17, 30, 15, 900)) << QTime(8, 30, 15);
    QTest::newRow("across midnight") << QDateTime(QDate(2024, 3, 15), QTime(23, 50))
                                     << QDateTime(QDate(2024, 3, 16), QTime(0, 20)) << QTime(23, 30);
    // Zero seconds apart gives a zero duration.
    QTest::newRow("closed in the same second") << QDateTime(QDate(2024, 3, 15), QTime(12, 0, 1))
                                               << QDateTime(QDate(2024, 3, 15), QTime(12, 0, 1)) << QTime(0, 0);
}

void TestLogin::closeRunCompletesTheRunRow()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QTime, tempo);

    // The login row takes its date and start time from the clock at the moment of logging in.
    m_clock->set(start);
    TFLogIni form(db());
    click(&form, "okButton"); // the proposed login
    QCOMPARE(form.result(), int(TFLogIni::LoggedIn));

    m_clock->set(end);
    // Closing fills the run row's end and duration and reports true.
    QVERIFY(forms::AccessLog::closeRun(db()));
    QList<QVariantMap> rows = accessRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("Data").toDate(), start.date());
    QCOMPARE(rows[0].value("HoraInicio").toTime(),
             QTime(start.time().hour(), start.time().minute(), start.time().second()));
    QCOMPARE(rows[0].value("HoraFim").toTime(), QTime(end.time().hour(), end.time().minute(), end.time().second()));
    QCOMPARE(rows[0].value("Tempo").toTime(), tempo);
    QCOMPARE(rows[0].value("Login").toBool(), true);

    // A second closing in the same run finds no login of its own.
    m_clock->set(end.addSecs(3600));
    QVERIFY(!forms::AccessLog::closeRun(db()));
    QCOMPARE(accessRows(), rows);
}

void TestLogin::quittingLeavesThePreviousRunRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Sair") << QStringLiteral("sair");
    QTest::newRow("fourth failure") << QStringLiteral("failures");
    QTest::newRow("abandoned") << QStringLiteral("reject");
}

void TestLogin::quittingLeavesThePreviousRunRow()
{
    QFETCH(QString, how);

    // The previous run: logged in in the morning, closed at noon.
    forms::AccessLog::recordLogin(db(), QStringLiteral("Kelma"));
    // Three hours after kMorning the previous run is closed, so its row has an end and a duration.
    m_clock->set(kMorning.addSecs(3 * 3600));
    QVERIFY(forms::AccessLog::closeRun(db()));
    const QList<QVariantMap> before = accessRows();
    QCOMPARE(before.size(), 1);

    // This run never logs in.
    m_clock->set(kMorning.addDays(1));
    TFLogIni form(db());
    QSignalSpy finished(&form, &QDialog::finished);
    // Three ways to quit: the Sair button, a fourth wrong password on the proposed user, or
    // reject() as when the dialog is abandoned.
    if (how == QLatin1String("sair")) {
        click(&form, "sairButton");
    } else if (how == QLatin1String("failures")) {
        for (int i = 0; i < 4; ++i) {
            type(&form, "senhaEdit", QStringLiteral("errada"));
            click(&form, "okButton");
        }
    } else {
        form.reject();
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(TFLogIni::Quit));

    m_clock->set(kMorning.addDays(1).addSecs(60));
    // With no login in this run, closing finds no row of its own and the previous run's row stays
    // as it was.
    QVERIFY(!forms::AccessLog::closeRun(db()));
    QCOMPARE(accessRows(), before);
}

void TestLogin::loginCannotBeClosedFromItsFrameAndEnterMovesOn()
{
    TFLogIni form(db());
    QSignalSpy finished(&form, &QDialog::finished);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // close() is refused and Escape is ignored, so the form can end only through its buttons.
    QVERIFY(!form.close());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());

    auto* usuario = REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit");
    auto* senha = REQUIRE_CHILD(QLineEdit, &form, "senhaEdit");
    // Moving focus into a box also sets the prompt line for that box.
    usuario->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), usuario);
    QCOMPARE(REQUIRE_CHILD(QLabel, &form, "promptLabel")->text(), QStringLiteral("Entre com o nome do Usuário!"));
    // Return moves the focus to the next box instead of accepting the form.
    QTest::keyClick(usuario, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), senha);
    QCOMPARE(REQUIRE_CHILD(QLabel, &form, "promptLabel")->text(), QStringLiteral("Entre com a Senha!"));
    QTest::keyClick(senha, Qt::Key_Return); // on to the "Ok" button, not pressing it
    QCOMPARE(QApplication::focusWidget(), form.findChild<QPushButton*>("okButton"));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(accessRows().size(), 0);
}

void TestLogin::startupLoginThroughTheModalForm_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("right password") << QStringLiteral("864") << QStringLiteral("okButton") << true;
    QTest::newRow("Sair") << QStringLiteral("864") << QStringLiteral("sairButton") << false;
}

void TestLogin::startupLoginThroughTheModalForm()
{
    QFETCH(QString, password);
    QFETCH(QString, button);
    QFETCH(bool, loggedIn);

    // A shown parent window for the start-up login to open over.
    QWidget mainWindow;
    mainWindow.show();
    bool seen = false;
    // The handler runs when the login form opens as a modal; the seen flag proves it did run.
    const auto login = onModal<TFLogIni>([&](TFLogIni& form) {
        seen = true;
        REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->setText(password);
        REQUIRE_CHILD(QPushButton, &form, button)->click();
    });
    // runStartupLogin returns whether the login succeeded, for Ok as well as for Sair.
    QCOMPARE(shell::runStartupLogin(db(), &mainWindow), loggedIn);
    QVERIFY(seen);
    QCOMPARE(accessRows().size(), loggedIn ? 1 : 0);
    QVERIFY(mainWindow.findChildren<TFLogIni*>().isEmpty()); // freed when it closed
}

// ---- user administration

void TestLogin::administratorRules_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("state"); // browse, insert, edit
    QTest::addColumn<bool>("userBoxEnabled");
    QTest::addColumn<QStringList>("usersAfter");

    const QStringList all{"Kelma", "joao", "sacrium"};
    const QString badPassword = QStringLiteral("Senha Inválida!");
    const QString badUser = QStringLiteral("Usuário Inválido!");
    const QString badAdmin = QStringLiteral("Administrador Inválido!");
    const QString keepKelma = QStringLiteral("Kelma não pode ser excluido!");

    // Adding a user needs the administrator's exact name and her own password; the table then goes
    // to insert with the name box enabled.
    QTest::newRow("add with the administrator") << "add"
                                                << "Kelma" << kKelma << QStringList() << "insert" << true << all;
    // Name before password: a wrongly cased administrator name is refused as an invalid
    // administrator, whatever the password.
    QTest::newRow("add names the administrator exactly") << "add"
                                                         << "kelma"
                                                         << "864" << QStringList{badAdmin} << "browse" << false << all;
    QTest::newRow("add refuses any other user") << "add"
                                                << "joao"
                                                << "abc" << QStringList{badAdmin} << "browse" << false << all;
    QTest::newRow("add needs the administrator's password")
        << "add"
        << "Kelma"
        << "abc" << QStringList{badPassword} << "browse" << false << all;
    // Changing needs the chosen user's own password, not the administrator's.
    QTest::newRow("change with the user's own password") << "change"
                                                         << "joao"
                                                         << "abc" << QStringList() << "edit" << true << all;
    QTest::newRow("change refuses the administrator's password for another user")
        << "change"
        << "joao" << kKelma << QStringList{badPassword} << "browse" << false << all;
    QTest::newRow("change names the user exactly") << "change"
                                                   << "Joao"
                                                   << "abc" << QStringList{badUser} << "browse" << false << all;
    // The administrator may change her password but not her name, so the name box stays disabled
    // while editing.
    QTest::newRow("the administrator changes only its password")
        << "change"
        << "Kelma" << kKelma << QStringList() << "edit" << false << all;
    // Deleting needs the user's own password and reports success, after which the panel hides.
    QTest::newRow("delete with the user's own password")
        << "delete"
        << "joao"
        << "abc" << QStringList{QStringLiteral("Usuário excluido com sucesso!")} << "browse" << false
        << QStringList{"Kelma", "sacrium"};
    QTest::newRow("delete needs the user's own password")
        << "delete"
        << "joao" << kKelma << QStringList{badPassword} << "browse" << false << all;
    // The administrator is refused before her password is checked, whatever was typed.
    QTest::newRow("the administrator is never deleted")
        << "delete"
        << "Kelma" << kKelma << QStringList{keepKelma} << "browse" << false << all;
    QTest::newRow("the administrator's refusal comes before its password")
        << "delete"
        << "Kelma"
        << "errada" << QStringList{keepKelma} << "browse" << false << all;
    // An unknown name is reported as an invalid user.
    QTest::newRow("delete of an unknown user") << "delete"
                                               << "ninguem"
                                               << "x" << QStringList{badUser} << "browse" << false << all;
}

void TestLogin::administratorRules()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QStringList, messages);
    QFETCH(QString, state);
    QFETCH(bool, userBoxEnabled);
    QFETCH(QStringList, usersAfter);

    // Every row starts with one extra user and the administrator on her own password.
    addUser(QStringLiteral("joao"), QStringLiteral("abc"));
    giveKelmaHerOwnPassword();
    shell::TFLogin form(db());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Cadastro de Login"));
    // The action picks the object-name prefix of its panel; only the delete toolbar button does
    // not follow that prefix.
    const QString prefix = action == QLatin1String("add")      ? QStringLiteral("adicionar")
                           : action == QLatin1String("change") ? QStringLiteral("alterar")
                                                               : QStringLiteral("deletar");
    const QString toolbar =
        action == QLatin1String("delete") ? QStringLiteral("excluirButton") : prefix + QStringLiteral("Button");
    click(&form, toolbar.toLatin1());
    auto* panel = REQUIRE_CHILD(QWidget, &form, prefix + QStringLiteral("Panel"));
    QVERIFY(panel->isVisible());
    type(&form, (prefix + QStringLiteral("UsuarioEdit")).toLatin1(), name);
    type(&form, (prefix + QStringLiteral("SenhaEdit")).toLatin1(), password);
    click(&form, (prefix + QStringLiteral("OkButton")).toLatin1());

    QCOMPARE(m_dialogs.texts(), messages);
    // Insert after a good add, edit after a good change, browse otherwise.
    const auto expected = state == QLatin1String("insert") ? db::DataSet::State::Insert
                          : state == QLatin1String("edit") ? db::DataSet::State::Edit
                                                           : db::DataSet::State::Browse;
    QCOMPARE(form.table().state(), expected);
    const bool editing = expected != db::DataSet::State::Browse;
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->isEnabled(), userBoxEnabled);
    // While editing, the password box shows and save and cancel are enabled, while the navigation
    // and action buttons are disabled; in browse it is the other way round.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->isVisible(), editing);
    QCOMPARE(REQUIRE_CHILD(QPushButton, &form, "salvarButton")->isEnabled(), editing);
    QCOMPARE(REQUIRE_CHILD(QPushButton, &form, "cancelarButton")->isEnabled(), editing);
    for (const char* b : {"primeiroButton", "ultimoButton", "adicionarButton", "alterarButton", "excluirButton"})
        QCOMPARE(REQUIRE_CHILD(QPushButton, &form, b)->isEnabled(), !editing);
    // The panel stays only when its checks refused.
    QCOMPARE(panel->isVisible(),
             !messages.isEmpty() && messages.constFirst() != QStringLiteral("Usuário excluido com sucesso!"));
    // Refusing to delete the administrator also clears both delete boxes.
    if (messages == QStringList{QStringLiteral("Kelma não pode ser excluido!")}) {
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "deletarUsuarioEdit")->text(), QString());
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "deletarSenhaEdit")->text(), QString());
    }
    // Cancelled so that users() reads what was stored, not a pending insert or edit.
    if (editing)
        click(&form, "cancelarButton");
    QCOMPARE(users(), usersAfter);
}

void TestLogin::savingAUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("messages"); // "<engine>": the database engine's own error
    QTest::addColumn<QStringList>("usersAfter");

    // Name and password must both be filled; an existing name is refused by the database engine
    // itself; names differing only in letter case are separate users.
    QTest::newRow("new user") << "maria"
                              << "m1" << QStringList() << QStringList{"Kelma", "maria", "sacrium"};
    QTest::newRow("name missing") << ""
                                  << "m1" << QStringList{QStringLiteral("Digite o nome do usuário!")}
                                  << QStringList{"Kelma", "sacrium"};
    QTest::newRow("password missing") << "maria"
                                      << "" << QStringList{QStringLiteral("Digite sua senha!")}
                                      << QStringList{"Kelma", "sacrium"};
    QTest::newRow("a name that exists") << "Kelma"
                                        << "x" << QStringList{"<engine>"} << QStringList{"Kelma", "sacrium"};
    QTest::newRow("the same name in other letters is another user")
        << "kelma"
        << "x" << QStringList() << QStringList{"Kelma", "kelma", "sacrium"};
}

void TestLogin::savingAUser()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, usersAfter);

    giveKelmaHerOwnPassword();
    shell::TFLogin form(db());
    form.show();
    // Insert is opened through the add panel as the administrator; the name box then starts empty.
    click(&form, "adicionarButton");
    type(&form, "adicionarUsuarioEdit", QStringLiteral("Kelma"));
    type(&form, "adicionarSenhaEdit", kKelma);
    click(&form, "adicionarOkButton");
    QCOMPARE(form.table().state(), db::DataSet::State::Insert);
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->text(), QString());
    type(&form, "usuarioEdit", name);
    type(&form, "senhaEdit", password);
    click(&form, "salvarButton");

    // The engine's wording is not fixed here, so only one error dialog with some text is required.
    if (messages == QStringList{"<engine>"}) {
        QCOMPARE(m_dialogs.transcript().size(), 1);
        QCOMPARE(m_dialogs.transcript().constFirst().kind, QStringLiteral("error"));
        QVERIFY(!m_dialogs.transcript().constFirst().text.isEmpty());
    } else {
        QCOMPARE(m_dialogs.texts(), messages);
    }
    const bool saved = messages.isEmpty();
    // A refused save keeps the insert pending and the password box shown; cancelling then returns
    // to browse.
    QCOMPARE(form.table().isEditing(), !saved);
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->isVisible(), !saved);
    if (!saved)
        click(&form, "cancelarButton");
    QCOMPARE(form.table().state(), db::DataSet::State::Browse);
    QVERIFY(!REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->isEnabled());
    QCOMPARE(users(), usersAfter);
    if (saved) {
        // The stored value is a hash: it differs from the typed password, rejects that password
        // with a character added and accepts it exactly.
        const QString stored = shell::Users::passwordHash(db(), name);
        QVERIFY(crypto::PasswordHash::looksLikeHash(stored));
        QVERIFY(stored != password);
        QVERIFY(!crypto::PasswordHash::verify(password + QLatin1Char('!'), stored));
        QVERIFY(crypto::PasswordHash::verify(password, stored));
    }
}

void TestLogin::changedPasswordsAreHashesThatLogIn()
{
    addUser(QStringLiteral("joao"), QStringLiteral("abc"));
    giveKelmaHerOwnPassword();
    {
        shell::TFLogin form(db());
        form.show();
        // The administrator opens her own record; the password box shows the password just typed
        // into the panel.
        click(&form, "alterarButton");
        type(&form, "alterarUsuarioEdit", QStringLiteral("Kelma"));
        type(&form, "alterarSenhaEdit", kKelma);
        click(&form, "alterarOkButton");
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->text(), kKelma);
        type(&form, "usuarioEdit", QStringLiteral("Kelmo")); // disabled: the name must not follow
        type(&form, "senhaEdit", QStringLiteral("nova1"));
        click(&form, "salvarButton");

        // A user opening their own record may rename it; the password stays abc because only the
        // name changes.
        click(&form, "alterarButton");
        type(&form, "alterarUsuarioEdit", QStringLiteral("joao"));
        type(&form, "alterarSenhaEdit", QStringLiteral("abc"));
        click(&form, "alterarOkButton");
        QVERIFY(REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->isEnabled());
        type(&form, "usuarioEdit", QStringLiteral("jose"));
        click(&form, "salvarButton");
        // Neither save shows a message.
        QVERIFY(m_dialogs.transcript().isEmpty());
    }
    QCOMPARE(users(), (QStringList{"Kelma", "jose", "sacrium"}));
    QVERIFY(shell::Users::verify(db(), QStringLiteral("jose"), QStringLiteral("abc")));
    const QString kelma = shell::Users::passwordHash(db(), QStringLiteral("Kelma"));
    QVERIFY(crypto::PasswordHash::looksLikeHash(kelma));
    // Her stored hash no longer matches her previous password.
    QVERIFY(!crypto::PasswordHash::verify(kKelma, kelma));

    TFLogIni login(db());
    type(&login, "usuarioEdit", QStringLiteral("Kelma"));
    click(&login, "okButton"); // still the proposed "864"
    // After the failed first try the new password logs in on the same form, and the new access row
    // names the administrator.
    type(&login, "senhaEdit", QStringLiteral("nova1"));
    click(&login, "okButton");
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Senha Invalida")});
    QCOMPARE(login.result(), int(TFLogIni::LoggedIn));
    QCOMPARE(accessRows().constLast().value("Usuario").toString(), QStringLiteral("Kelma"));
}

// ---- the administrator's own password

void TestLogin::administratorOnTheInitialPasswordChoosesANewOne_data()
{
    QTest::addColumn<QList<Attempt>>("typed"); // what the new-password dialog gets, one "Ok" each
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("stored");

    const QString initial = QStringLiteral("A nova senha não pode ser a senha inicial!");
    const QString mismatch = QStringLiteral("As duas senhas digitadas não conferem!");
    const QString missing = QStringLiteral("Digite a nova senha do administrador!");
    // Here Attempt.user is the new password and Attempt.password its repetition.
    QTest::newRow("chosen at once") << QList<Attempt>{{"Sião-1", "Sião-1"}} << QStringList() << true;
    // Each refusal keeps the dialog open: missing, then initial, then mismatch, then stored.
    QTest::newRow("refused until right") << QList<Attempt>{{"", ""},
                                                           {"864", "864"},
                                                           {"Sião-1", "Siao-1"},
                                                           {"Sião-1", "Sião-1"}}
                                         << QStringList{missing, initial, mismatch} << true;
    // Nothing typed: the dialog is closed without being accepted.
    QTest::newRow("cancelled") << QList<Attempt>() << QStringList() << false;
    QTest::newRow("refused, then cancelled") << QList<Attempt>{{"864", "864"}} << QStringList{initial} << false;
}

void TestLogin::administratorOnTheInitialPasswordChoosesANewOne()
{
    QFETCH(QList<Attempt>, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, stored);

    // A database from before: Kelma still has the initial password.
    QVERIFY(kelmaHasTheInitialPassword());
    TFLogIni form(db());
    form.show();
    type(&form, "usuarioEdit", QStringLiteral("Kelma"));
    type(&form, "senhaEdit", QStringLiteral("864"));
    QString asked;
    bool closedByOk = false;
    // Runs when a modal named TFNovaSenha opens on the Ok click below; it types each attempt and
    // closes the dialog itself if it is still open afterwards.
    const auto newPassword = onModal(QStringLiteral("TFNovaSenha"), [&](QWidget& modal) {
        asked = modal.objectName();
        QCOMPARE(modal.windowTitle(), QStringLiteral("Nova Senha do Administrador"));
        for (const Attempt& a : typed) {
            QVERIFY(modal.isVisible());
            type(&modal, "novaSenhaEdit", a.user);
            type(&modal, "confirmaSenhaEdit", a.password);
            click(&modal, "okButton");
        }
        // A dialog gone after the last Ok was accepted.
        closedByOk = !modal.isVisible();
        if (!closedByOk)
            closeModal(&modal); // cancelled
    });
    click(&form, "okButton");

    QCOMPARE(asked, QStringLiteral("TFNovaSenha"));
    QCOMPARE(m_dialogs.texts(), messages);
    QCOMPARE(closedByOk, stored);
    // Only a stored password completes the login; cancelling leaves the login form open and writes
    // no row.
    QCOMPARE(form.result() == TFLogIni::LoggedIn && !form.isVisible(), stored);
    QCOMPARE(kelmaHasTheInitialPassword(), !stored);
    QCOMPARE(form.failures(), 0); // choosing or not, no failed attempt
    QCOMPARE(accessRows().size(), stored ? 1 : 0);
    if (!stored) {
        QVERIFY(form.isVisible());
        return;
    }
    QCOMPARE(accessRows().constFirst().value("Usuario").toString(), QStringLiteral("Kelma"));
    QVERIFY(shell::Users::verify(db(), QStringLiteral("Kelma"), QStringLiteral("Sião-1")));

    // From now on the initial password is a wrong one like any other, and asks nothing.
    m_dialogs.clear();
    TFLogIni next(db());
    next.show();
    type(&next, "usuarioEdit", QStringLiteral("Kelma"));
    QString askedAgain;
    // The guard records any modal that opens; none should.
    const auto guard = ifModal<QWidget>([&](QWidget& modal) { askedAgain = modal.objectName(); });
    click(&next, "okButton"); // the proposed "864"
    QCOMPARE(askedAgain, QString());
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Senha Invalida")});
    // The initial password now counts as one failed attempt.
    QCOMPARE(next.failures(), 1);
    type(&next, "senhaEdit", QStringLiteral("Sião-1"));
    click(&next, "okButton");
    QCOMPARE(next.result(), int(TFLogIni::LoggedIn));
    // The proposed login was never the administrator's and keeps working.
    QVERIFY(shell::Users::verify(db(), QStringLiteral("sacrium"), QStringLiteral("864")));
}

void TestLogin::initialPasswordNeverOpensTheAdministratorPanels_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("kelmaHasHerOwn");
    // Both panels get the administrator's name with 864, with and without her own password already
    // set.
    QTest::newRow("add, Kelma still on the initial password") << "adicionar" << false;
    QTest::newRow("change, Kelma still on the initial password") << "alterar" << false;
    QTest::newRow("add, Kelma with her own") << "adicionar" << true;
    QTest::newRow("change, Kelma with her own") << "alterar" << true;
}

void TestLogin::initialPasswordNeverOpensTheAdministratorPanels()
{
    QFETCH(QString, panel);
    QFETCH(bool, kelmaHasHerOwn);
    if (kelmaHasHerOwn)
        giveKelmaHerOwnPassword();

    shell::TFLogin form(db());
    form.show();
    click(&form, (panel + QStringLiteral("Button")).toLatin1());
    type(&form, (panel + QStringLiteral("UsuarioEdit")).toLatin1(), QStringLiteral("Kelma"));
    type(&form, (panel + QStringLiteral("SenhaEdit")).toLatin1(), QStringLiteral("864"));
    click(&form, (panel + QStringLiteral("OkButton")).toLatin1());
    // In every row the panel refuses with the same message and no editing starts.
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Senha Inválida!")});
    QCOMPARE(form.table().state(), db::DataSet::State::Browse);
    QCOMPARE(kelmaHasTheInitialPassword(), !kelmaHasHerOwn);
    if (!kelmaHasHerOwn)
        return;

    // Nor can her own password be changed back to it.
    m_dialogs.clear();
    click(&form, "alterarButton");
    type(&form, "alterarUsuarioEdit", QStringLiteral("Kelma"));
    type(&form, "alterarSenhaEdit", kKelma);
    click(&form, "alterarOkButton");
    QCOMPARE(form.table().state(), db::DataSet::State::Edit);
    // Saving the initial password as her new one is refused and the edit stays pending.
    type(&form, "senhaEdit", QStringLiteral("864"));
    click(&form, "salvarButton");
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("A nova senha não pode ser a senha inicial!")});
    QCOMPARE(form.table().state(), db::DataSet::State::Edit);
    click(&form, "cancelarButton");
    // After cancelling, her own password still verifies.
    QVERIFY(shell::Users::verify(db(), QStringLiteral("Kelma"), kKelma));
}

// ---- consult-only mode

void TestLogin::consultOnly_data()
{
    QTest::addColumn<QVariantList>("logins"); // Login of each access-log row, oldest first
    QTest::addColumn<bool>("consultOnly");

    // Only the Login column of the last row decides: false locks, while true, null or an empty log
    // leave editing on.
    QTest::newRow("empty log") << QVariantList() << false;
    QTest::newRow("last row may edit") << QVariantList{false, true} << false;
    QTest::newRow("last row false") << QVariantList{true, false} << true;
    QTest::newRow("last row never set") << QVariantList{false, QVariant()} << false;
}

void TestLogin::consultOnly()
{
    QFETCH(QVariantList, logins);
    QFETCH(bool, consultOnly);
    setAccessLogins(logins);
    QCOMPARE(forms::AccessLog::isConsultOnly(db()), consultOnly);

    // Opening a form.
    QLineEdit box;
    QPushButton saveButton;
    // Every widget passed is disabled when locked, together with a beep and an information box.
    QCOMPARE(forms::lockIfConsultOnly(db(), {&box, &saveButton}), consultOnly);
    QCOMPARE(box.isEnabled(), !consultOnly);
    QCOMPARE(saveButton.isEnabled(), !consultOnly);
    const QList<Entry> opened{{QStringLiteral("beep"), QString()},
                              {QStringLiteral("information"), "Somente Consulta!"}};
    QCOMPARE(m_dialogs.transcript(), consultOnly ? opened : QList<Entry>());
    m_dialogs.clear();

    // Saving a pending change.
    db::Table users(db(), QStringLiteral("TbLogin"));
    users.open();
    users.first();
    users.edit();
    users.setValue(QStringLiteral("Usuario"), QStringLiteral("trocado"));
    // A refusal cancels the pending edit, beeps and explains; without consult-only mode the edit
    // is left pending for the caller.
    QCOMPARE(forms::refuseIfConsultOnly(db(), &users), consultOnly);
    const QList<Entry> refused{{QStringLiteral("beep"), QString()},
                               {QStringLiteral("information"), QStringLiteral("Procedimento não autorizado!")}};
    QCOMPARE(m_dialogs.transcript(), consultOnly ? refused : QList<Entry>());
    QCOMPARE(users.isEditing(), !consultOnly);
    if (users.isEditing())
        users.cancel();
    // Either way no change reaches the table.
    QCOMPARE(this->users(), (QStringList{"Kelma", "sacrium"}));
}

void TestLogin::userAdminIsRefusedInConsultOnlyMode()
{
    // Rows accumulate: the first pass appends Login false, the second Login true, and only the
    // last row counts.
    for (const bool mayEdit : {false, true}) {
        m_dialogs.clear();
        setAccessLogins({mayEdit});
        QString opened;
        // Any modal that opens is recorded and closed through its Sair button.
        const auto admin = ifModal<QWidget>([&](QWidget& modal) {
            opened = modal.objectName();
            REQUIRE_CHILD(QPushButton, &modal, "sairButton")->click();
        });
        shell::openUserAdmin(db(), nullptr);
        // The user administration form opens only when editing is allowed; otherwise only the
        // refusal appears.
        QCOMPARE(opened, mayEdit ? QStringLiteral("TFLogin") : QString());
        const QList<Entry> refused{{QStringLiteral("beep"), QString()},
                                   {QStringLiteral("information"), QStringLiteral("Procedimento não autorizado!")}};
        QCOMPARE(m_dialogs.transcript(), mayEdit ? QList<Entry>() : refused);
    }
}

// ---- access history

void TestLogin::accessHistoryListsEveryLogin()
{
    // Three logins on three successive days; the first two are closed 5400 + i seconds later and
    // the third stays open.
    const QStringList who{"Kelma", "sacrium", "Kelma"};
    for (int i = 0; i < who.size(); ++i) {
        m_clock->set(kMorning.addDays(i));
        forms::AccessLog::recordLogin(db(), who[i]);
        if (i < 2) {
            m_clock->set(kMorning.addDays(i).addSecs(5400 + i));
            QVERIFY(forms::AccessLog::closeRun(db()));
        }
    }
    shell::TFHistoricoLogin form(db());
    QCOMPARE(form.windowTitle(), QStringLiteral("Histórico de Acessos"));
    auto* grid = REQUIRE_CHILD(QTableView, &form, "acessosGrid");
    QAbstractItemModel* model = grid->model();
    QCOMPARE(model->rowCount(), 3);
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers.append(model->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList{"Reg", "Usuario", "Data", "HoraInicio", "HoraFim", "Tempo"}));
    QStringList second;
    for (int c = 0; c < model->columnCount(); ++c)
        second.append(model->index(1, c).data().toString());
    // Second row: 9:30:45 plus 5401 seconds ends at 11:00:46 with a duration of 01:30:01, and the
    // date shows as day/month/year.
    QCOMPARE(second, (QStringList{"2", "sacrium", "16/03/2024", "09:30:45", "11:00:46", "01:30:01"}));
    // The last login is still open, so its end column is empty.
    QCOMPARE(model->index(2, 4).data().toString(), QString());
    // The table and the grid both start on the last row.
    QCOMPARE(form.table().recNo(), 2);
    QCOMPARE(grid->currentIndex().row(), 2);
    // The history is read-only: no edit triggers and a read-only table.
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(form.table().isReadOnly());
}

// ---- hint lines

void TestLogin::promptsFollowTheCursor()
{
    TFLogIni login(db());
    shell::TFLogin admin(db());
    const struct {
        QWidget* form;
        const char* box;
        const char* line;
        QString text;
    } cases[] = {
        {&login, "usuarioEdit", "promptLabel", QStringLiteral("Entre com o nome do Usuário!")},
        {&login, "senhaEdit", "promptLabel", QStringLiteral("Entre com a Senha!")},
        {&admin, "adicionarUsuarioEdit", "obsHintLabel", QStringLiteral("Entrando com usuário principal")},
        {&admin, "adicionarSenhaEdit", "obsHintLabel", QStringLiteral("Insira a senha do usuário")},
        {&admin, "alterarUsuarioEdit", "obsHintLabel", QStringLiteral("Nome do usuário")},
        {&admin, "deletarSenhaEdit", "obsHintLabel", QStringLiteral("Senha do usuário")},
        {&admin, "usuarioEdit", "obsHintLabel", QStringLiteral("Nome do usuário")},
        {&admin, "senhaEdit", "obsHintLabel", QStringLiteral("Senha do usuário")},
    };
    // A FocusIn event sent straight to each box sets the hint without needing an active window.
    for (const auto& c : cases) {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(REQUIRE_CHILD(QLineEdit, c.form, c.box), &focusIn);
        QCOMPARE(REQUIRE_CHILD(QLabel, c.form, c.line)->text(), c.text);
    }
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
