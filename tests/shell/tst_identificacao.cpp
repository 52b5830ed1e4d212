#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TDm.h"
#include "shell/TFIdentificacao.h"

#include <QLineEdit>
#include <QtTest>

// A new installation names its head church once; nothing else on screen edits these fields.
class TestIdentificacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newInstallationFillsTheIdentityOnce();
    void aNameIsRequired();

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
    ui::setDialogs(nullptr);
    m_dialogs.reset();
    m_home.reset();
}

static void type(QWidget& form, const QString& name, const QString& text)
{
    auto* edit = form.findChild<QLineEdit*>(name);
    QVERIFY2(edit, qPrintable(name));
    edit->clear();
    // QTest types only ASCII; accented texts are set as a paste would.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
}

void TestIdentificacao::newInstallationFillsTheIdentityOnce()
{
    auto database = datastore::openDatabase();
    shell::TDm dm(*database);
    QVERIFY(shell::TFIdentificacao::needed(dm));

    shell::TFIdentificacao form(dm);
    type(form, QStringLiteral("igrejaEdit"), QStringLiteral("Igreja Batista Esperança"));
    type(form, QStringLiteral("missaoEdit"), QStringLiteral("Convenção Batista"));
    type(form, QStringLiteral("cidadeEdit"), QStringLiteral("São Paulo"));
    type(form, QStringLiteral("ufEdit"), QStringLiteral("spx"));
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("ufEdit"))->text(), QStringLiteral("SP"));
    form.accept();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!shell::TFIdentificacao::needed(dm));

    // Stored for every program: read back on another connection.
    auto other = datastore::openDatabase();
    other->registerPassword(datastore::SystemSettings::tablePassword());
    db::Table profile(*other, QStringLiteral("TbIgr"));
    profile.open();
    QCOMPARE(profile.recordCount(), 1);
    QCOMPARE(profile.asString(QStringLiteral("Igreja")), QStringLiteral("Igreja Batista Esperança"));
    QCOMPARE(profile.asString(QStringLiteral("Missao")), QStringLiteral("Convenção Batista"));
    QCOMPARE(profile.asString(QStringLiteral("Uf")), QStringLiteral("SP"));
    QVERIFY(m_dialogs->transcript().isEmpty());
}

void TestIdentificacao::aNameIsRequired()
{
    auto database = datastore::openDatabase();
    shell::TDm dm(*database);
    shell::TFIdentificacao form(dm);
    type(form, QStringLiteral("cidadeEdit"), QStringLiteral("Recife"));
    form.accept();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe o nome da igreja.")});
    QVERIFY(form.result() != int(QDialog::Accepted));
    QVERIFY(shell::TFIdentificacao::needed(dm));
}

QTEST_MAIN(TestIdentificacao)
#include "tst_identificacao.moc"
