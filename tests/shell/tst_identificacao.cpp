/*
 * Drives the church identification dialog on fresh databases: filling it, refusing it without a
 * church name, the checks on the administrator's new password, and logging in afterwards. Each
 * case gets its own temporary home and scripted dialogs from init, opens a new database, wraps it
 * in a data module and builds the dialog over that. File-level helpers read and type into line
 * edits by object name, and one checks whether the administrator login still verifies against the
 * initial password the system settings give. TFIdentificacao::needed tells whether the dialog
 * still has to run, and each case checks it around the dialog.
 */
#include "FormTesting.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "forms/TDm.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Table.h"
#include "platform/os/Settings.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TFIdentificacao.h"
#include "shell/TFLogIni.h"
#include "shell/Users.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A new installation names its head church once, and the administrator chooses her own password there; nothing
// else on screen edits the church's identity.
class TestIdentificacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every case, so each one starts on an empty home and a database whose identity is
    // still missing.
    void init();
    void cleanup();
    void newInstallationFillsTheIdentityOnce();
    void aNameIsRequired();
    void administratorPasswordChecks_data();
    void administratorPasswordChecks();
    void storedPasswordOpensKelmaAndTheInitialOneNoLonger();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<ui::ScriptedDialogs> m_dialogs;
};

void TestIdentificacao::init()
{
    m_home = std::make_unique<TempHome>();
    m_dialogs = std::make_unique<ui::ScriptedDialogs>();
    ui::setDialogs(m_dialogs.get());
}

void TestIdentificacao::cleanup()
{
    // Unregistered before the dialogs object is destroyed, so nothing keeps a pointer to it.
    ui::setDialogs(nullptr);
    m_dialogs.reset();
    m_home.reset();
}

static QString text(QWidget& form, const QString& name)
{
    auto* edit = form.findChild<QLineEdit*>(name);
    // A missing box yields a visible placeholder, so the comparison fails showing which name was
    // absent.
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(name);
}

static void type(QWidget& form, const QString& name, const QString& text)
{
    auto* edit = form.findChild<QLineEdit*>(name);
    QVERIFY2(edit, qPrintable(name));
    // Cleared first so that typing replaces, rather than extends, the box's text.
    edit->clear();
    // QTest types only ASCII; accented texts are set as a paste would.
    bool ascii = true;
    // Any character at or above 128 switches to setText: a text with ç or ã is set whole, while
    // Pastor#1 is typed key by key through the box's own input handling.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
}

// Reads the administrator's stored hash and verifies it against whatever initial password the
// settings give at the time of the call.
static bool kelmaStillHasTheInitialPassword(db::Database& db)
{
    return crypto::PasswordHash::verify(datastore::SystemSettings::initialPassword(),
                                        shell::Users::passwordHash(db, QStringLiteral("Kelma")));
}

void TestIdentificacao::newInstallationFillsTheIdentityOnce()
{
    auto database = datastore::openDatabase();
    forms::TDm dm(*database);
    // A new database has no identity yet.
    QVERIFY(shell::TFIdentificacao::needed(dm));

    shell::TFIdentificacao form(dm);
    type(form, QStringLiteral("igrejaEdit"), QStringLiteral("Igreja Batista Esperança"));
    type(form, QStringLiteral("missaoEdit"), QStringLiteral("Convenção Batista"));
    type(form, QStringLiteral("cidadeEdit"), QStringLiteral("São Paulo"));
    // The UF box turns spx into SP: letters go upper case and only two are kept.
    type(form, QStringLiteral("ufEdit"), QStringLiteral("spx"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "ufEdit")->text(), QStringLiteral("SP"));
    type(form, QStringLiteral("novaSenhaEdit"), QStringLiteral("Pastor#1"));
    type(form, QStringLiteral("confirmaSenhaEdit"), QStringLiteral("Pastor#1"));
    // accept() is called directly, not through the OK button.
    form.accept();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!shell::TFIdentificacao::needed(dm));

    // Stored for every program: read back on another connection.
    auto other = datastore::openDatabase();
    // The second connection needs the table password registered before TbIgr can be opened.
    other->registerPassword(datastore::SystemSettings::tablePassword());
    db::Table profile(*other, QStringLiteral("TbIgr"));
    profile.open();
    // Exactly one identity row after one accepted dialog.
    QCOMPARE(profile.recordCount(), 1);
    QCOMPARE(profile.asString(QStringLiteral("Igreja")), QStringLiteral("Igreja Batista Esperança"));
    QCOMPARE(profile.asString(QStringLiteral("Missao")), QStringLiteral("Convenção Batista"));
    QCOMPARE(profile.asString(QStringLiteral("Uf")), QStringLiteral("SP"));
    // The password typed in the dialog now opens the administrator login from the other connection
    // as well.
    QVERIFY(shell::Users::verify(*other, QStringLiteral("Kelma"), QStringLiteral("Pastor#1")));
    // A complete fill shows no message at all.
    QVERIFY(m_dialogs->transcript().isEmpty());
}

void TestIdentificacao::aNameIsRequired()
{
    auto database = datastore::openDatabase();
    forms::TDm dm(*database);
    shell::TFIdentificacao form(dm);
    // Everything but the church name is filled and the passwords agree, so the name check is the
    // only one that can refuse.
    type(form, QStringLiteral("cidadeEdit"), QStringLiteral("Recife"));
    type(form, QStringLiteral("novaSenhaEdit"), QStringLiteral("s3nha"));
    type(form, QStringLiteral("confirmaSenhaEdit"), QStringLiteral("s3nha"));
    form.accept();
    // Exactly one message: the name check stops the dialog and no password message joins it.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe o nome da igreja.")});
    QVERIFY(form.result() != int(QDialog::Accepted));
    QVERIFY(shell::TFIdentificacao::needed(dm));
    // A refused dialog stores no part of what was typed.
    QVERIFY(kelmaStillHasTheInitialPassword(*database));
    // The typed password stays in its box for another try.
    QCOMPARE(text(form, QStringLiteral("novaSenhaEdit")), QStringLiteral("s3nha"));
}

void TestIdentificacao::administratorPasswordChecks_data()
{
    QTest::addColumn<QString>("initialSetting"); // empty: the default
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::addColumn<QString>("cursor");  // the box the cursor goes back to

    // A row with no message expects the password stored and the dialog accepted; otherwise the
    // message is the only dialog shown.
    const QString missing = QStringLiteral("Digite a nova senha do administrador!");
    const QString initial = QStringLiteral("A nova senha não pode ser a senha inicial!");
    const QString mismatch = QStringLiteral("As duas senhas digitadas não conferem!");
    const QString first = QStringLiteral("novaSenhaEdit");
    const QString second = QStringLiteral("confirmaSenhaEdit");
    // Emptiness is checked on the first box alone: a repetition typed without a password still
    // reports the missing password, with the cursor back in the first box.
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "" << missing << first;
    QTest::newRow("only the repetition typed") << ""
                                               << ""
                                               << "abc" << missing << first;
    // With no setting, 864 is the initial password and is refused.
    QTest::newRow("the initial password") << ""
                                          << "864"
                                          << "864" << initial << first;
    // A machine setting replaces the initial password, so 2468 is refused there.
    QTest::newRow("the initial password as set for this machine") << "2468"
                                                                  << "2468"
                                                                  << "2468" << initial << first;
    // Under that same setting the default 864 becomes an ordinary password and is stored.
    QTest::newRow("the default once the machine set another") << "2468"
                                                              << "864"
                                                              << "864" << QString() << first;
    // Mismatch rows send the cursor to the repetition box; the comparison is exact, so a missing
    // accent, a different letter case or an empty repetition all count as a mismatch.
    QTest::newRow("repetition differs") << ""
                                        << "Sião2024"
                                        << "Siao2024" << mismatch << second;
    QTest::newRow("repetition missing") << ""
                                        << "Sião2024"
                                        << "" << mismatch << second;
    QTest::newRow("letter case counts") << ""
                                        << "Abc9"
                                        << "abc9" << mismatch << second;
    // For stored rows the cursor column is never read.
    QTest::newRow("an own password") << ""
                                     << "Sião2024"
                                     << "Sião2024" << QString() << first;
}

void TestIdentificacao::administratorPasswordChecks()
{
    QFETCH(QString, initialSetting);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, cursor);
    // Written before the database and dialog are created; the checks below expect the new
    // database's administrator to start on this setting's password.
    if (!initialSetting.isEmpty())
        os::Settings::setValue(QStringLiteral("Database/InitialPassword"), initialSetting);

    auto database = datastore::openDatabase();
    forms::TDm dm(*database);
    shell::TFIdentificacao form(dm);
    // Shown and active so that, on refusal, the focus check can see where the cursor went.
    QVERIFY(showActive(form));
    const QStringList church{QStringLiteral("Igreja de Sião"), QStringLiteral("Rua A, 1"), QStringLiteral("Natal")};
    type(form, QStringLiteral("igrejaEdit"), church[0]);
    type(form, QStringLiteral("enderecoEdit"), church[1]);
    type(form, QStringLiteral("cidadeEdit"), church[2]);
    type(form, QStringLiteral("novaSenhaEdit"), password);
    type(form, QStringLiteral("confirmaSenhaEdit"), confirmation);
    // Through the OK button this time, unlike the cases that call accept().
    REQUIRE_CHILD(QPushButton, &form, "okButton")->click();

    // Every later check turns on whether the row expects storing: the dialog result, needed(), the
    // new password verifying and the initial one no longer.
    const bool stored = message.isEmpty();
    QCOMPARE(m_dialogs->texts(), stored ? QStringList() : QStringList{message});
    QCOMPARE(form.result() == int(QDialog::Accepted), stored);
    QCOMPARE(shell::TFIdentificacao::needed(dm), !stored);
    QCOMPARE(shell::Users::verify(*database, QStringLiteral("Kelma"), password), stored);
    QCOMPARE(kelmaStillHasTheInitialPassword(*database), !stored);
    if (stored)
        return;
    // Refused: everything typed is still there to be corrected.
    QCOMPARE(QApplication::focusWidget(), form.findChild<QLineEdit*>(cursor));
    QCOMPARE(text(form, QStringLiteral("igrejaEdit")), church[0]);
    QCOMPARE(text(form, QStringLiteral("enderecoEdit")), church[1]);
    QCOMPARE(text(form, QStringLiteral("cidadeEdit")), church[2]);
    QCOMPARE(text(form, QStringLiteral("novaSenhaEdit")), password);
    QCOMPARE(text(form, QStringLiteral("confirmaSenhaEdit")), confirmation);
}

void TestIdentificacao::storedPasswordOpensKelmaAndTheInitialOneNoLonger()
{
    // One database for the whole case; the dialog and its data module live only in the block
    // below, so the logins run on what was stored.
    auto database = datastore::openDatabase();
    {
        forms::TDm dm(*database);
        shell::TFIdentificacao form(dm);
        type(form, QStringLiteral("igrejaEdit"), QStringLiteral("Igreja Central"));
        type(form, QStringLiteral("novaSenhaEdit"), QStringLiteral("kel-2024"));
        type(form, QStringLiteral("confirmaSenhaEdit"), QStringLiteral("kel-2024"));
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    // Each call builds a fresh login form; a missing widget makes it return false instead of
    // dereferencing null.
    const auto logIn = [&](const QString& password) {
        shell::TFLogIni login(*database);
        auto* usuario = require<QLineEdit>(&login, QStringLiteral("usuarioEdit"));
        auto* senha = require<QLineEdit>(&login, QStringLiteral("senhaEdit"));
        auto* ok = require<QPushButton>(&login, QStringLiteral("okButton"));
        if (!usuario || !senha || !ok)
            return false;
        usuario->setText(QStringLiteral("Kelma"));
        senha->setText(password);
        ok->click();
        // Success is read from the form's result code.
        return login.result() == shell::TFLogIni::LoggedIn;
    };
    // The initial password is now just a wrong one: no question about a new password, a failed attempt.
    QVERIFY(!logIn(QStringLiteral("864")));
    // One message for the wrong password and no new-password dialog, since the administrator is no
    // longer on the initial password.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Senha Invalida")});
    QVERIFY(logIn(QStringLiteral("kel-2024")));
    // The successful login adds no message: the list is unchanged.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Senha Invalida")});
    // The proposed login is left as it was.
    QVERIFY(shell::Users::verify(*database, QStringLiteral("sacrium"), QStringLiteral("864")));
}

QTEST_MAIN(TestIdentificacao)
#include "tst_identificacao.moc"
