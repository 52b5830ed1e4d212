/*
 * Drives the phone list (TFRFone) and the general member list (TFListaGeral) over the data of a
 * new ListingFixture for each test. The checks cover refusal messages and focus, the rows found,
 * the record counters, the rendered report texts, and the rule that an empty selection is never
 * previewed. open<Form> builds the form on the fixture's data module and shows it. The helpers
 * then find the form's children by object name. The last test opens each listing form through
 * forms::FormRegistry after reports::registerReportForms has registered them. cleanup fails if the
 * fixture's scripted dialogs report any unanswered question.
 */
#include "FormTesting.h"
#include "ListingFixture.h"
#include "ModalWatch.h"
#include "forms/FormRegistry.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "platform/report/ReportPreview.h"
#include "reports/ReportForms.h"
#include "reports/TFListaGeral.h"
#include "reports/TFRFone.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using forms::KindChooser;
using reports::TFListaGeral;
using reports::TFRFone;

class TestListingForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void phoneListChecks();
    void phoneListSelection_data();
    void phoneListSelection();
    void emptySelectionIsNotPreviewed_data();
    void emptySelectionIsNotPreviewed();

    void generalListStartsWithEverything();
    void generalListCombinations_data();
    void generalListCombinations();
    void generalListPrintsTheEditedTitle();
    void generalListRefusalKeepsTheRows_data();
    void generalListRefusalKeepsTheRows();

    void everyFormOpensFromTheRegistry();

private:
    // Returns null when the form cannot be shown, so QVERIFY(open<...>()) stops the test. The cast
    // matches the type that was just constructed, even though m_form is held as a QDialog.
    template <class Form> Form* open()
    {
        m_form = std::make_unique<Form>(m_data->dm());
        return showActive(*m_form) ? static_cast<Form*>(m_form.get()) : nullptr;
    }
    QComboBox* congregation() const { return require<QComboBox>(m_form.get(), QStringLiteral("lookupIgreja")); }
    KindChooser* kind() const { return require<KindChooser>(m_form.get(), QStringLiteral("membroCombo")); }
    QAction* action(const char* name) const { return require<QAction>(m_form.get(), QString::fromLatin1(name)); }
    // Fails through require when no child of that type and name exists, so a renamed widget shows
    // up as a failed lookup rather than a null pointer further on.
    template <class W> W* child(const char* name) const { return require<W>(m_form.get(), QString::fromLatin1(name)); }

    std::unique_ptr<ListingFixture> m_data;
    std::unique_ptr<QDialog> m_form;
};

void TestListingForms::init()
{
    // Each test gets new data and new scripted dialogs, so counts and message lists start empty.
    m_data = std::make_unique<ListingFixture>();
}

void TestListingForms::cleanup()
{
    QVERIFY(m_data->dialogs().unansweredQuestions().isEmpty());
    m_form.reset();
    m_data.reset();
}

void TestListingForms::phoneListChecks()
{
    QVERIFY(open<TFRFone>());
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Relatório - Lista de Telefones"));
    QCOMPARE(child<QCheckBox>("somenteFoneCheck")->text(), QStringLiteral("Somente que  tem telefone"));
    // Clearing the congregation makes the first search refuse. Choosing Betel with no kind then
    // makes the second search refuse with the kind message. The dialog texts pile up in order
    // across both searches.
    congregation()->setCurrentIndex(-1);
    action("pesquisarAction")->trigger();
    chooseText(congregation(), QStringLiteral("Betel"));
    action("pesquisarAction")->trigger();
    QCOMPARE(m_data->dialogs().texts(), (QStringList{"Qual igreja deseja pesquisar?", "Defina a forma de cadastro!"}));
    // After the kind refusal, focus is moved to the kind chooser so the user can pick one.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(kind()));

    // A kind clears "Todos"; "Todos" stands for every kind.
    child<QRadioButton>("todosRadio")->click();
    QVERIFY(child<QRadioButton>("todosRadio")->isChecked());
    chooseText(kind(), QStringLiteral("Ativo"));
    QVERIFY(!child<QRadioButton>("todosRadio")->isChecked());
}

void TestListingForms::phoneListSelection_data()
{
    QTest::addColumn<bool>("todos");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<bool>("withPhone");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("title");

    const QString phones = QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Telefones");
    const QString only = QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Somente quem tem telefone");
    QTest::newRow("todos") << true << "" << false
                           << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza", "Daniel Inativo",
                                          "Elisa Criança"}
                           << phones;
    QTest::newRow("todos with a phone") << true << "" << true
                                        << QStringList{"Beatriz Ramos", "Carlos Souza", "Daniel Inativo"} << only;
    QTest::newRow("ativo") << false << "Ativo" << false << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza"}
                           << phones;
    QTest::newRow("ativo with a phone") << false << "Ativo" << true << QStringList{"Beatriz Ramos", "Carlos Souza"}
                                        << only;
}

void TestListingForms::phoneListSelection()
{
    QFETCH(bool, todos);
    QFETCH(QString, kindName);
    QFETCH(bool, withPhone);
    QFETCH(QStringList, names);
    QFETCH(QString, title);

    QVERIFY(open<TFRFone>());
    // The form opens on Betel without any user choice.
    QCOMPARE(congregation()->currentText(), QStringLiteral("Betel"));
    if (todos)
        child<QRadioButton>("todosRadio")->click();
    else
        chooseText(kind(), kindName);
    // The phone filter is applied as part of the search triggered next.
    if (withPhone)
        child<QCheckBox>("somenteFoneCheck")->click();
    action("pesquisarAction")->trigger();
    QVERIFY(m_data->dialogs().texts().isEmpty());
    QCOMPARE(gridColumn(m_form.get(), 1), names);
    // The label joins the count and "Registros" with two spaces, for example "3  Registros".
    QCOMPARE(child<QLabel>("registrosLabel")->text(), QString::number(names.size()) + QStringLiteral("  Registros"));
    // Search stays disabled after a successful search until a choice changes.
    QVERIFY(!action("pesquisarAction")->isEnabled());

    // Rendered with the fixture's fixed print time so the output does not depend on when the test
    // runs.
    const report::RenderedDocument doc = static_cast<TFRFone*>(m_form.get())->document(ListingFixture::PrintedAt);
    QCOMPARE(int(doc.pageSize.id()), int(QPageSize::Letter));
    const QStringList texts = allTexts(doc);
    QVERIFY(texts.contains(title));
    QCOMPARE(valueAfter(texts, QStringLiteral("Membros:")), todos ? QStringLiteral("Todos") : kindName);
    QCOMPARE(valueAfter(texts, QStringLiteral("Igreja:")), QStringLiteral("Betel"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Distrito:")), QStringLiteral("Campo Norte"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Pastor:")), QStringLiteral("Carlos Souza"));
    for (const char* caption : {"Registro", "Nome", "Fone", "Celular", "Trabalho"})
        QVERIFY2(texts.contains(caption), qPrintable(caption));
    QVERIFY(texts.contains(QStringLiteral("Registros:  ") + QString::number(names.size())));
    // The phone numbers are only checked when Carlos Souza is in the rows, since the filtered
    // cases may leave him out.
    if (names.contains(QStringLiteral("Carlos Souza"))) {
        QVERIFY(texts.contains(QStringLiteral("19 99999-0001")));
        QVERIFY(texts.contains(QStringLiteral("19 3232-0001")));
    }
}

void TestListingForms::emptySelectionIsNotPreviewed_data()
{
    QTest::addColumn<bool>("general");
    QTest::newRow("phone list") << false;
    QTest::newRow("general list") << true;
}

void TestListingForms::emptySelectionIsNotPreviewed()
{
    QFETCH(bool, general);
    if (general) {
        // The general list starts with both "Geral" boxes checked, so each is unchecked before a
        // specific congregation and kind are chosen.
        QVERIFY(open<TFListaGeral>());
        child<QCheckBox>("igrejaGeralCheck")->click();
        chooseText(congregation(), QStringLiteral("Sião"));
        child<QCheckBox>("membroGeralCheck")->click();
        chooseText(kind(), QStringLiteral("Congregado"));
    } else {
        QVERIFY(open<TFRFone>());
        chooseText(kind(), QStringLiteral("Congregado"));
    }
    action("pesquisarAction")->trigger();
    // A search that finds no rows gives no message, and it still enables the preview action.
    QVERIFY(m_data->dialogs().texts().isEmpty());
    QVERIFY(action("visualizarAction")->isEnabled());
    {
        // The watch rejects any preview that appears within the given wait. The block ends it
        // before the message list is checked.
        const auto preview = ifModal<report::ReportPreview>([](report::ReportPreview& p) { p.reject(); }, 200);
        action("visualizarAction")->trigger();
        QVERIFY(!preview.seen());
    }
    // Instead of an empty preview, the user gets this message.
    QCOMPARE(m_data->dialogs().texts(), QStringList{"Não há registros para impressão!"});
}

void TestListingForms::generalListStartsWithEverything()
{
    QVERIFY(open<TFListaGeral>());
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Lista Geral de Membros"));
    QVERIFY(child<QCheckBox>("igrejaGeralCheck")->isChecked());
    QVERIFY(child<QCheckBox>("membroGeralCheck")->isChecked());
    // The counter shows three digits, so zero rows read "000".
    QCOMPARE(child<QLabel>("contadorLabel")->text(), QStringLiteral("000"));
    QCOMPARE(gridTitles(m_form.get()), (QStringList{"Registro", "Nome", "Fone", "Igreja"}));
    // A choice and its "Geral" exclude each other.
    chooseText(congregation(), QStringLiteral("Sião"));
    // Choosing a congregation unchecks its "Geral" box, and checking the box again clears the
    // chooser to index -1; the kind works the same way below.
    QVERIFY(!child<QCheckBox>("igrejaGeralCheck")->isChecked());
    child<QCheckBox>("igrejaGeralCheck")->click();
    QCOMPARE(congregation()->currentIndex(), -1);
    chooseText(kind(), QStringLiteral("Ativo"));
    QVERIFY(!child<QCheckBox>("membroGeralCheck")->isChecked());
    child<QCheckBox>("membroGeralCheck")->click();
    QCOMPARE(kind()->currentIndex(), -1);
}

void TestListingForms::generalListCombinations_data()
{
    // An empty congregation or kind leaves that "Geral" box checked.
    QTest::addColumn<QString>("igreja"); // empty: "Geral"
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");

    // With both boxes on "Geral", the rows are every member of every congregation, including the
    // one in Sião.
    QTest::newRow("geral, geral") << ""
                                  << ""
                                  << "Lista Geral de Membros"
                                  << QStringList{"Álvaro Lima",    "Beatriz Ramos", "Carlos Souza",
                                                 "Daniel Inativo", "Elisa Criança", "Fábio de Sião"};
    QTest::newRow("igreja, kind") << "Betel"
                                  << "Inativo"
                                  << "Lista de Membros / Igreja: Betel - Inativo" << QStringList{"Daniel Inativo"};
    // Congregation chosen and kind left on "Geral": the title ends in "- Geral".
    QTest::newRow("igreja, geral") << "Sião"
                                   << ""
                                   << "Lista de Membros / Igreja: Sião - Geral" << QStringList{"Fábio de Sião"};
    QTest::newRow("geral, kind") << ""
                                 << "Ativo"
                                 << "Lista Geral de Membros - Ativo"
                                 << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza", "Fábio de Sião"};
}

void TestListingForms::generalListCombinations()
{
    QFETCH(QString, igreja);
    QFETCH(QString, kindName);
    QFETCH(QString, title);
    QFETCH(QStringList, names);

    QVERIFY(open<TFListaGeral>());
    if (!igreja.isEmpty())
        chooseText(congregation(), igreja);
    if (!kindName.isEmpty())
        chooseText(kind(), kindName);
    action("pesquisarAction")->trigger();
    QVERIFY(m_data->dialogs().texts().isEmpty());
    // The search fills the title edit from the choices, and the report later prints whatever the
    // edit holds.
    QCOMPARE(child<QLineEdit>("tituloEdit")->text(), title);
    QCOMPARE(gridColumn(m_form.get(), 1), names);
    // Count padded to three digits with '0', base 10: six rows give "006" and one gives "001".
    QCOMPARE(child<QLabel>("contadorLabel")->text(), QStringLiteral("%1").arg(names.size(), 3, 10, QLatin1Char('0')));
    QVERIFY(action("visualizarAction")->isEnabled());

    const report::RenderedDocument doc = static_cast<TFListaGeral*>(m_form.get())->document(ListingFixture::PrintedAt);
    QCOMPARE(int(doc.pageSize.id()), int(QPageSize::Letter));
    const QStringList texts = allTexts(doc);
    QVERIFY(texts.contains(title));
    for (const char* caption : {"Registro", "Nome", "Fone", "Celular", "Igreja"})
        QVERIFY2(texts.contains(caption), qPrintable(caption));
    QVERIFY(texts.contains(QStringLiteral("Registros:  ") + QString::number(names.size())));
    if (names.contains(QStringLiteral("Fábio de Sião")))
        QVERIFY(texts.contains(QStringLiteral("Sião"))); // the congregation's name, not its code
}

void TestListingForms::generalListPrintsTheEditedTitle()
{
    // The search runs first because it overwrites the title edit with the generated title.
    QVERIFY(open<TFListaGeral>());
    action("pesquisarAction")->trigger();
    auto* title = child<QLineEdit>("tituloEdit");
    // Selecting all first makes the typed text replace the generated title rather than append to
    // it.
    title->selectAll();
    typeText(title, QStringLiteral("Membros para a Assembleia"));
    const auto* form = static_cast<TFListaGeral*>(m_form.get());
    const QStringList texts = allTexts(form->document(ListingFixture::PrintedAt));
    QVERIFY(texts.contains(QStringLiteral("Membros para a Assembleia")));
    QVERIFY(!texts.contains(QStringLiteral("Lista Geral de Membros")));
}

void TestListingForms::generalListRefusalKeepsTheRows_data()
{
    QTest::addColumn<bool>("congregationBox");
    QTest::addColumn<QString>("message");
    QTest::newRow("igreja") << true << "Defina o campo igreja!";
    QTest::newRow("membro") << false << "Defina o campo membro!";
}

void TestListingForms::generalListRefusalKeepsTheRows()
{
    QFETCH(bool, congregationBox);
    QFETCH(QString, message);

    QVERIFY(open<TFListaGeral>());
    action("pesquisarAction")->trigger();
    const QStringList before = gridColumn(m_form.get(), 1);
    // The first search with both boxes on "Geral" lists all six members.
    QCOMPARE(before.size(), 6);
    // Unchecking a "Geral" box with nothing chosen enables search and disables preview, but the
    // next search is refused.
    child<QCheckBox>(congregationBox ? "igrejaGeralCheck" : "membroGeralCheck")->click();
    QVERIFY(action("pesquisarAction")->isEnabled());
    QVERIFY(!action("visualizarAction")->isEnabled());
    action("pesquisarAction")->trigger();
    QCOMPARE(m_data->dialogs().texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(),
             congregationBox ? static_cast<QWidget*>(congregation()) : static_cast<QWidget*>(kind()));
    // The refused search keeps the earlier rows, counter and title unchanged.
    QCOMPARE(gridColumn(m_form.get(), 1), before);
    QCOMPARE(child<QLabel>("contadorLabel")->text(), QStringLiteral("006"));
    QCOMPARE(child<QLineEdit>("tituloEdit")->text(), QStringLiteral("Lista Geral de Membros"));
}

void TestListingForms::everyFormOpensFromTheRegistry()
{
    // Registers the report forms so that has() and open() below can find them by class name.
    reports::registerReportForms();
    // Each name is checked to be registered, opened through the registry, and shown with an object
    // name equal to that class name.
    for (const char* name : {"TFRNome", "TFRRegistro", "TFREndereco", "TFPrintNossoNr", "TFRDatas", "TFRFixas",
                             "TFRFone", "TFListaGeral", "TFEtiqMem"}) {
        const QString formClass = QString::fromLatin1(name);
        QVERIFY2(forms::FormRegistry::has(formClass), name);
        QString opened;
        {
            // The watch records the modal's object name and closes it, so open() returns. The
            // block ends the watch before the next form is opened.
            const auto watch = onModal(formClass, [&](QWidget& form) {
                opened = form.objectName();
                closeModal(&form);
            });
            forms::FormRegistry::open(formClass, forms::FormRequest{m_data->dm(), nullptr, {}});
        }
        QCOMPARE(opened, formClass);
    }
}

QTEST_MAIN(TestListingForms)
#include "tst_listingforms.moc"
