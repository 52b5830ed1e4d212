/*
 * Qt Test suite for the transfer-letter form TFCartaTransf, run against a test installation that
 * init rebuilds for every test. That installation holds the church name, a neighbourhood and a
 * city, two congregations and three members. The sede congregation has a full address; norte has
 * only a name. Tests write letters straight to the database with addLetter, then call open to
 * build and show the form. They drive it through its navigator, tool buttons and letters table,
 * and check the rendered document, the scripted dialog transcript and the stored rows. cleanup
 * fails a test that left a queued answer unused, then destroys the objects in the reverse order of
 * their creation.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "letters/TFCartaTransf.h"
#include "letters/TransferLetterList.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QBuffer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::TFCartaTransf;
using report::RenderedDocument;
using reporttest::findText;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

// Fixed instant given to the installation's clock; the access row in the consult-only test is
// dated with its date.
const QDateTime Now(QDate(2024, 4, 2), QTime(10, 0));
// Letters table, used for direct inserts, lookups and counts that bypass the form.
const QString Letters = QStringLiteral("TbCrtTrs");

// Builds the transcript entry that an information dialog with this text leaves in the scripted
// dialogs.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Counts exact, whole-string matches only, so a line that merely contains the text is not counted.
int count(const QStringList& texts, const QString& text)
{
    return int(texts.count(text));
}

} // namespace

class TestTransferLetters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void onePagePerLetterWithItsThreeSections();
    void savingDerivesTheConfirmationFlag_data();
    void savingDerivesTheConfirmationFlag();
    void pendingAndCompletedListsRestoreTheLetters();
    void changingTheMemberOfALetterAsks_data();
    void changingTheMemberOfALetterAsks();
    void consultOnlyLocksTheNavigatorAndRefusesSaves();
    void printButtonsFollowTheRecordNumber();
    void letterWithoutARegisteredMemberIsRefused();

private:
    // The result of showActive must be checked. Call it after inserting letters so the form loads
    // them.
    [[nodiscard]] bool open();
    // Returns the inserted row's key, which the rendered pages print as the letter number. An
    // empty confirmed date means a pending letter.
    qint64 addLetter(qint64 member, int congregation, const QString& church, const QDate& confirmed = {});

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCartaTransf> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
    qint64 m_ana = 0, m_bruno = 0, m_carla = 0;
};

void TestTransferLetters::init()
{
    // Every dialog the installation raises goes to m_dialogs, so tests answer questions and read
    // the transcript there.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // Church name printed in each of the three section headers of every page.
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Matriz da Paz"}});
    m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 4}, {"Bairro", "Vila Nova"}});
    m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 8}, {"Cidade", "Londrina"}, {"UF", "PR"}});
    // Bairro 4 and cidade 8 join with this address into the header line "Rua Um, 5 - Vila Nova -
    // Londrina - PR - 86000-000".
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"},
                                                         {"Endereco", "Rua Um, 5"},
                                                         {"CdBairro", 4},
                                                         {"CdCidade", 8},
                                                         {"Cep", "86000-000"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    // Ana's birth and baptism dates appear on her page as 05/03/1980 and 09/07/1995.
    m_ana = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Ana Souza"},
                                                   {"CodIgr", m_sede},
                                                   {"DataNascimento", QDate(1980, 3, 5)},
                                                   {"DataBatismo", QDate(1995, 7, 9)}});
    m_bruno = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Bruno Dias"}, {"CodIgr", m_sede}});
    // Carla has moved to the other congregation since her letter was written: she still prints.
    m_carla = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Carla Reis"}, {"CodIgr", m_norte}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // Makes sede current, so the form shows only letters whose CdIgr2 is sede. In the first test,
    // three of four letters are shown.
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

void TestTransferLetters::cleanup()
{
    // Checked before teardown so the message lists the questions that were never asked.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form refers to the data module, which refers to the installation's database, so they are
    // released in this order.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    // m_dialogs is a member that outlives each test, so its queue and transcript are emptied for
    // the next one.
    m_dialogs.clear();
}

bool TestTransferLetters::open()
{
    m_form = std::make_unique<TFCartaTransf>(*m_dm);
    return showActive(*m_form);
}

qint64 TestTransferLetters::addLetter(qint64 member, int congregation, const QString& church, const QDate& confirmed)
{
    // TransfOk is stored as the form would derive it, true only when a confirmation date is given.
    return m_db->insert(Letters, {{"CodMem", member},
                                  {"CdIgr2", congregation},
                                  {"Igreja", church},
                                  {"Cidade", "Recife"},
                                  {"Uf", "PE"},
                                  {"Voto", 12.0},
                                  {"Ata", 3.0},
                                  {"DataAss", QDate(2024, 3, 10)},
                                  {"DataConf", confirmed},
                                  {"TransfOk", confirmed.isValid()}});
}

void TestTransferLetters::onePagePerLetterWithItsThreeSections()
{
    // The second letter belongs to norte, so it must not print. Pages 0, 1 and 2 hold the letters
    // at indices 0, 2 and 3.
    const QList<qint64> numbers{addLetter(m_ana, m_sede, QStringLiteral("Igreja do Recife")),
                                addLetter(m_bruno, m_norte, QStringLiteral("Outra Congregação")),
                                addLetter(m_bruno, m_sede, QStringLiteral("Igreja de Olinda")),
                                addLetter(m_carla, m_sede, QStringLiteral("Igreja de Natal"))};
    QVERIFY(open());
    QCOMPARE(m_form->letters().recordCount(), 3);
    const RenderedDocument doc = m_form->document();
    QCOMPARE(doc.pages.size(), 3);
    const QStringList names{"Ana Souza", "Bruno Dias", "Carla Reis"};
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = doc.pageTexts(p);
        // Each page has three sections: the letter, the shipping receipt and the confirmation.
        // Each section repeats the header.
        QCOMPARE(count(texts, QStringLiteral("CARTA DE TRANSFERÊNCIA")), 3);
        QCOMPARE(count(texts, QStringLiteral("Igreja Matriz da Paz")), 3);
        QCOMPARE(count(texts, QStringLiteral("Rua Um, 5 - Vila Nova - Londrina - PR - 86000-000")), 3);
        // Maps page to letter index: p=0 gives 0, p=1 gives 2, p=2 gives 3, skipping norte's
        // letter.
        const QString number = QString::number(numbers[p == 0 ? 0 : p + 1]);
        QCOMPARE(count(texts, QStringLiteral("Comprovante de envio nº: ") + number), 1);
        QCOMPARE(count(texts, number), 1); // the letter itself: the number alone
        QCOMPARE(count(texts, QStringLiteral("Confirmação nº: ") + number), 1);
        QCOMPARE(count(texts, names[p]), 3);
        // Guards the congregation filter: norte's letter text never reaches a page.
        QVERIFY(!texts.contains(QStringLiteral("Outra Congregação"), Qt::CaseSensitive));
        // Two cutting lines of dashes, each followed by two spaces, across the width.
        int cuts = 0;
        for (const auto& item : doc.pages[p].items)
            if (item.kind == report::RenderedItem::Kind::Text &&
                item.lines.value(0).startsWith(QStringLiteral("-  -"))) {
                ++cuts;
                QVERIFY(item.lines[0].endsWith(QStringLiteral("-  ")));
                // Each cutting line starts 20 units from the left, within a 0.1 tolerance.
                QVERIFY(qAbs(item.rect.left() - 20) < 0.1);
            }
        QCOMPARE(cuts, 2);
    }
    const QStringList first3 = doc.pageTexts(0);
    // Voto 12.0 and Ata 3.0 print as whole numbers 12 and 3; DataAss prints as 10/03/2024.
    QVERIFY(first3.contains(QStringLiteral("Depois da aprovação da igreja reunida em assembléia no dia: 10/03/2024 "
                                           "e mediante o voto nr.: 12 da Ata nr.: 3")));
    // The receiving date is left blank, so the line ends right after "em: ".
    QVERIFY(first3.contains(
        QStringLiteral("Data Nasc.: 05/03/1980   Batizado em: 09/07/1995   recebido nesta igreja em: ")));
    const auto name = findText(doc, QStringLiteral("Ana Souza"));
    QVERIFY(name && name->item.font.bold);
}

void TestTransferLetters::savingDerivesTheConfirmationFlag_data()
{
    // One row saves a confirmation date; the other saves an empty date.
    QTest::addColumn<QDate>("confirmed");
    QTest::newRow("confirmed") << QDate(2024, 4, 1);
    QTest::newRow("pending again") << QDate();
}

void TestTransferLetters::savingDerivesTheConfirmationFlag()
{
    QFETCH(QDate, confirmed);
    // Pre-existing letter, confirmed on 2024-01-01, so the table already has a record with
    // TransfOk true.
    addLetter(m_ana, m_sede, QStringLiteral("Igreja do Recife"), QDate(2024, 1, 1));
    QVERIFY(open());
    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    navigator->press(ui::DbNavigator::Button::Insert);
    db::Table& letters = m_form->letters();
    QCOMPARE(letters.state(), State::Insert);
    // Inserting through the navigator fills CdIgr2 with the current congregation.
    QCOMPARE(letters.asInt(QStringLiteral("CdIgr2")), m_sede);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Carta de Transferência de Membro - Cadastro"));
    letters.setValue(QStringLiteral("CodMem"), m_bruno);
    letters.setValue(QStringLiteral("DataConf"), confirmed);
    QVERIFY(letters.post());
    // TransfOk is never set by hand here; posting derives it from whether DataConf is a valid
    // date.
    QCOMPARE(letters.asBool(QStringLiteral("TransfOk")), confirmed.isValid());
    // Clearing the date of an existing letter makes it pending again.
    letters.first();
    letters.edit();
    letters.setValue(QStringLiteral("DataConf"), QVariant());
    QVERIFY(letters.post());
    QCOMPARE(letters.asBool(QStringLiteral("TransfOk")), false);
}

void TestTransferLetters::pendingAndCompletedListsRestoreTheLetters()
{
    addLetter(m_ana, m_sede, QStringLiteral("Igreja do Recife"), QDate(2024, 3, 20));
    addLetter(m_bruno, m_sede, QStringLiteral("Igreja de Olinda"));
    addLetter(m_carla, m_sede, QStringLiteral("Igreja de Natal"));
    addLetter(m_bruno, m_norte, QStringLiteral("Outra"), QDate(2024, 3, 20));
    QVERIFY(open());
    QStringList pending, done;
    {
        // The handler runs while the modal list is open, so it reads the form's letters as
        // filtered for that list. reject closes the list.
        const auto list = onModal<letters::TransferLetterList>([&](letters::TransferLetterList& f) {
            QCOMPARE(f.objectName(), QStringLiteral("TFCartaTransfPend"));
            for (int r = 0; r < m_form->letters().recordCount(); ++r)
                pending << m_form->letters().displayTextAt(r, QStringLiteral("Nome"));
            f.reject();
        });
        // Clicking opens the pending list modally; the handler above runs before click returns.
        REQUIRE_CHILD(QToolButton, m_form.get(), "pendenciasButton")->click();
    }
    // After the pending list closes, the title still names the pending view.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Carta de Transferência de Membro - Pendências"));
    {
        const auto list = onModal<letters::TransferLetterList>([&](letters::TransferLetterList& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Transferências Realizadas Com Sucesso"));
            for (int r = 0; r < m_form->letters().recordCount(); ++r)
                done << m_form->letters().displayTextAt(r, QStringLiteral("Nome"));
            f.reject();
        });
        REQUIRE_CHILD(QToolButton, m_form.get(), "realizadasButton")->click();
    }
    // Only sede letters count: Bruno and Carla have no date. Norte's confirmed letter is absent
    // from both lists.
    QCOMPARE(pending, (QStringList{"Bruno Dias", "Carla Reis"}));
    QCOMPARE(done, QStringList{"Ana Souza"});
    // After both lists close, all three sede letters are back.
    QCOMPARE(m_form->letters().recordCount(), 3);
}

void TestTransferLetters::changingTheMemberOfALetterAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("kept") << true;
    QTest::newRow("given up") << false;
}

void TestTransferLetters::changingTheMemberOfALetterAsks()
{
    QFETCH(bool, yes);
    addLetter(m_ana, m_sede, QStringLiteral("Igreja do Recife"));
    QVERIFY(open());
    db::Table& letters = m_form->letters();
    letters.edit();
    // The answer is queued first because changing CodMem asks the question during setValue.
    m_dialogs.queueAnswer(yes);
    letters.setValue(QStringLiteral("CodMem"), m_bruno);
    const Entry asked{QStringLiteral("question"), QStringLiteral("Tem Certeza Que deseja alterar este Registro?")};
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{asked});
    // QTRY_COMPARE waits for the state to settle. Answering no cancels the edit, leaving Browse
    // with Ana still the member.
    QTRY_COMPARE(letters.state(), yes ? State::Edit : State::Browse);
    QCOMPARE(letters.value(QStringLiteral("CodMem")).toLongLong(), yes ? m_bruno : m_ana);
    if (!yes)
        return;
    // Within the same edit, only the first change of member asks.
    letters.setValue(QStringLiteral("CodMem"), m_carla); // the next digit: not asked again
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QVERIFY(letters.post());
    // Each new edit asks again on its first change of member.
    letters.edit(); // a new edit asks again
    m_dialogs.queueAnswer(false);
    letters.setValue(QStringLiteral("CodMem"), m_ana);
    QCOMPARE(m_dialogs.transcript().size(), 2);
    QTRY_COMPARE(letters.state(), State::Browse);
    // The refused second edit left the posted change in place, so the stored member is Carla.
    QCOMPARE(m_db->lookup(Letters, "Igreja", QStringLiteral("Igreja do Recife"), "CodMem").toLongLong(), m_carla);
}

void TestTransferLetters::consultOnlyLocksTheNavigatorAndRefusesSaves()
{
    addLetter(m_ana, m_sede, QStringLiteral("Igreja do Recife"));
    // With this access row the form opens consult-only, as the disabled navigator below shows.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", Now.date()}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    QVERIFY(open());
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->isEnabled());
    // Drops dialogs raised while opening, so the transcript holds only the refusal of the save.
    m_dialogs.clear();
    db::Table& letters = m_form->letters();
    letters.edit();
    letters.setValue(QStringLiteral("Igreja"), QStringLiteral("Mudada"));
    // The refused post beeps, shows the message and returns the table to Browse. The stored church
    // stays unchanged.
    QVERIFY(!letters.post());
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, info(QStringLiteral("Procedimento não autorizado!"))}));
    QCOMPARE(letters.state(), State::Browse);
    QCOMPARE(m_db->lookup(Letters, "CodMem", m_ana, "Igreja").toString(), QStringLiteral("Igreja do Recife"));
}

void TestTransferLetters::printButtonsFollowTheRecordNumber()
{
    QVERIFY(open());
    auto* view = REQUIRE_CHILD(QToolButton, m_form.get(), "visualizarButton");
    auto* print = REQUIRE_CHILD(QToolButton, m_form.get(), "imprimirButton");
    // With no letters, both print buttons start disabled.
    QVERIFY(!view->isEnabled() && !print->isEnabled());
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(ui::DbNavigator::Button::Insert);
    m_form->letters().setValue(QStringLiteral("CodMem"), m_ana);
    // An unsaved insert is not enough; the buttons enable only after the record is posted.
    QVERIFY(!view->isEnabled());
    QVERIFY(m_form->letters().post());
    QVERIFY(view->isEnabled() && print->isEnabled());
}

void TestTransferLetters::letterWithoutARegisteredMemberIsRefused()
{
    QVERIFY(open());
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(ui::DbNavigator::Button::Insert);
    db::Table& letters = m_form->letters();
    letters.setValue(QStringLiteral("Igreja"), QStringLiteral("Igreja do Recife"));
    // No member has key 9999, so the post must be refused.
    letters.setValue(QStringLiteral("CodMem"), 9999);
    QVERIFY(!letters.post());
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Membro não cadastrado!"))});
    // The insert stays open, so correcting the member and posting again succeeds.
    QCOMPARE(letters.state(), State::Insert); // nothing lost: the number can be corrected
    letters.setValue(QStringLiteral("CodMem"), m_carla);
    QVERIFY(letters.post());
    // The refused attempt stored nothing, so exactly one letter exists.
    QCOMPARE(m_db->count(Letters), 1);
}

QTEST_MAIN(TestTransferLetters)
#include "tst_transferletters.moc"
