/*
 * Qt Test cases check that the main window's menu actions and buttons open the church subsystem's
 * forms with the expected class and caption. They also check that F5 on a drop-down of the
 * congregation register opens a code-table form, and that a row saved there is listed in the
 * drop-down at once. initTestCase registers the forms once for the whole run. init builds a fresh
 * installation for each test function, and cleanup tears it down.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFIgrejas.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TFMenu.h"

#include <QAction>
#include <QDialog>
#include <QtTest>

#include <memory>

// The main window's entries for churches, pastors and code tables open their forms once the subsystem has
// registered them.
class TestChurchMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entryOpensItsForm_data();
    void entryOpensItsForm();
    void f5AddsARowTheDropDownListsAtOnce_data();
    void f5AddsARowTheDropDownListsAtOnce();

private:
    // Owns the test database; it is rebuilt by init for every test function, so no rows carry over
    // between rows of data.
    std::unique_ptr<TestInstallation> m_installation;
    // Borrowed from m_installation; cleanup nulls it before the installation is destroyed, so it
    // never outlives what it points into.
    db::Database* m_db = nullptr;
    ui::ScriptedDialogs m_dialogs;
    // Pinned moment handed to the installation, so date- or time-dependent form code sees the same
    // instant on every run.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

void TestChurchMenu::initTestCase()
{
    // Registration happens once, before any menu entry is triggered; without it the entries would
    // have no form to open.
    churches::registerChurchForms();
}

void TestChurchMenu::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
}

void TestChurchMenu::cleanup()
{
    // The borrowed pointer is cleared first, then the installation that owns the database is
    // released.
    m_db = nullptr;
    m_installation.reset();
}

void TestChurchMenu::entryOpensItsForm_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("caption");
    const QList<QStringList> rows{
        {"cepsAction", "TFCeps", "Ceps"},
        {"cepsButton", "TFCeps", "Ceps"},
        {"igrejasAction", "TFIgrejas", "Cadastro de Igrejas"},
        {"igrejasButton", "TFIgrejas", "Cadastro de Igrejas"},
        {"consIgrejasAction", "TFConsIgrs", "Consulta de Igrejas"},
        {"pastorAction", "TFPastor", "Cadastro de Pastores"},
        {"admissaoAction", "TFCadAdm", "Cadastro de Tipos de Admissão"},
        {"remocaoAction", "TFCadRem", "Cadastro de Tipos de Remoção"},
        {"bairrosAction", "TFCadBairro", "Cadastro de Bairros"},
        {"cidadesAction", "TFCidades", "Cadastro de Cidades"},
        {"grauInstrucaoAction", "TFCadGrauInst", "Cadastro: Grau de Instrução"},
        {"situacaoMembroAction", "TFCadSitMem", "Cadastro - Situação do Membro"},
        {"ministeriosAction", "TFCadMinist", "Cadastros - Ministérios"},
        {"profissoesAction", "TFCadProfs", "Gadastro : Profissões"},
        {"setoresAction", "TFSetor", "Setores"},
    };
    // The entry's object name doubles as the row name, so a failing row names the menu entry at
    // fault.
    for (const QStringList& r : rows)
        QTest::newRow(qPrintable(r[0])) << r[0] << r[1] << r[2];
}

void TestChurchMenu::entryOpensItsForm()
{
    QFETCH(QString, entry);
    QFETCH(QString, formClass);
    QFETCH(QString, caption);
    // Each row builds its own data module over the fresh database, and the menu takes it from
    // there.
    forms::TDm dm(*m_db);
    shell::TFMenu menu(dm);
    QAction* action = menu.action(entry);
    QVERIFY(action);
    QVERIFY(action->isEnabled());

    QString seenClass, seenCaption;
    // The handler is armed before the trigger. It records the dialog's class and caption, then
    // rejects it so that trigger returns and the comparisons below can run.
    const auto opened = onModal<QDialog>([&](QDialog& form) {
        seenClass = QString::fromLatin1(form.metaObject()->className());
        seenCaption = form.windowTitle();
        form.reject();
    });
    action->trigger();
    // The form classes live in the churches namespace, so for example "TFCeps" must appear as
    // "churches::TFCeps".
    QCOMPARE(seenClass, QStringLiteral("churches::") + formClass);
    QCOMPARE(seenCaption, caption);
}

void TestChurchMenu::f5AddsARowTheDropDownListsAtOnce_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("formClass");
    // Pairs of a box's object name and the text to type into it; the city row types "Uberlândia"
    // into cidadeEdit and "mg" into ufEdit.
    QTest::addColumn<QStringList>("boxes"); // object name, text, ...
    QTest::addColumn<QString>("listed");
    QTest::newRow("field") << "cdCampoCombo"
                           << "TFCampo" << QStringList{"campoEdit", "Campo Norte"} << "Campo Norte";
    QTest::newRow("city, whose form closes the shared table")
        << "cdCidadeCombo"
        << "TFCidades" << QStringList{"cidadeEdit", "Uberlândia", "ufEdit", "mg"} << "Uberlândia";
}

// The congregation register's drop-downs with the real code-table forms behind F5: what the secretary adds there
// is offered as soon as the form closes.
void TestChurchMenu::f5AddsARowTheDropDownListsAtOnce()
{
    QFETCH(QString, combo);
    QFETCH(QString, formClass);
    QFETCH(QStringList, boxes);
    QFETCH(QString, listed);
    forms::TDm dm(*m_db);
    auto* form = new churches::TFIgrejas(dm);
    form->show();
    auto* box = form->findChild<ui::DbLookupCombo*>(combo);
    QVERIFY(box);

    QString seen;
    const auto opened = onModal<QDialog>([&](QDialog& code) {
        seen = QString::fromLatin1(code.metaObject()->className());
        // Inside the code-table form: start an insert, fill each named box, post the row, then
        // reject the form to return to the register.
        auto* navigator = REQUIRE_CHILD(ui::DbNavigator, &code, "navigator");
        navigator->press(ui::DbNavigator::Button::Insert);
        // Steps by two; the i + 1 bound skips a trailing name that has no text after it.
        for (int i = 0; i + 1 < boxes.size(); i += 2)
            typeText(REQUIRE_CHILD(ui::DbEdit, &code, boxes[i]), boxes[i + 1]);
        navigator->press(ui::DbNavigator::Button::Post);
        code.reject();
    });
    // Focus is given first, so the F5 key press is delivered to the combo itself.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F5);
    QCOMPARE(seen, QStringLiteral("churches::") + formClass);
    // The city form closes the shared table, yet TbCidade must be active again once it has
    // returned.
    QVERIFY(dm.TbCidade.isActive());
    // findText returns -1 when absent; a non-negative index means the new text is offered without
    // reopening the register.
    QVERIFY(box->findText(listed) >= 0);
    delete form;
}

QTEST_MAIN(TestChurchMenu)
#include "tst_churchmenu.moc"
