/*
 * Tests the transfer-request form against a fresh test installation for each test. The
 * installation has a fixed clock, a main church record and two congregations, with a pastor
 * assigned to the first. A data module is set to that first congregation. Each test inserts
 * request rows straight into the database, opens the form through open(), and then checks one of
 * four things: the printed document, how the category combo filters the rows, how the order combo
 * sorts them and moves the grid's current column, and whether a consult-only session refuses
 * changes. cleanup fails the test if any scripted question went unanswered, then destroys the
 * objects in the reverse order of their creation.
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "letters/TFPedTrans.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::TFPedTrans;
using report::RenderedDocument;
using reporttest::findText;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;
using Nav = ui::DbNavigator::Button;

namespace {

// The fixed clock reads this instant, and the consult-only test uses its date for the access row,
// so that row falls on the installation's today.
const QDateTime Now(QDate(2024, 4, 2), QTime(10, 0));
// Name of the request table, shared by addRequest, the direct updates and the row counts.
const QString Requests = QStringLiteral("TbCrtPed");

// Builds the transcript entry that ScriptedDialogs records for an information message, so tests
// can count how often one text was shown.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

} // namespace

class TestTransferRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestPrintsTwoIdenticalHalves();
    void categoryChoosesConfirmedOrPending();
    void orderMovesTheSelectedColumn_data();
    void orderMovesTheSelectedColumn();
    void consultOnlyRefusesSavesAndDeletes();

private:
    [[nodiscard]] bool open();
    qint64 addRequest(const QString& name, const QString& city, const QString& spouse, const QDate& accepted = {});
    QStringList listed(const QString& field) const;

    // m_db points into this installation, so cleanup clears the pointer before resetting it.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFPedTrans> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Passed to the installation in init, so every date the form takes from the clock is this
    // fixed instant.
    os::FixedClock m_clock{Now};
    // Row ids returned when init inserts the two congregations.
    int m_sede = 0, m_norte = 0;
};

// The church row is updated with no filter rather than inserted. The pastor's row id is then
// written into the first congregation, whose pastor name the printed request must show. The data
// module is created only after this data exists, and new requests take their congregation from it.
void TestTransferRequests::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Matriz da Paz"}, {"Cidade", "Londrina"}});
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    const qint64 pastor = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Pr. Caleb"}, {"CodIgr", m_sede}});
    m_db->update(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("Reg2"), m_sede), {{"CdPastor", pastor}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

// The unanswered-question check comes first so its failure message lists them. The form refers to
// the data module, which refers to the database, so they are reset in that order.
void TestTransferRequests::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

// Marked nodiscard because showing the window can fail, and callers wrap it in QVERIFY.
bool TestTransferRequests::open()
{
    m_form = std::make_unique<TFPedTrans>(*m_dm);
    return showActive(*m_form);
}

// Every request belongs to the first congregation and shares a birth date and request date. Aceite
// follows the date's validity: passing 20/03/2024 gives an accepted request listed under the
// confirmed category, while the default invalid date gives a pending one.
qint64 TestTransferRequests::addRequest(const QString& name, const QString& city, const QString& spouse,
                                        const QDate& accepted)
{
    return m_db->insert(Requests, {{"CdIgr2", m_sede},
                                   {"Igreja", "Igreja de " + city},
                                   {"Cidade", city},
                                   {"Nome", name},
                                   {"DataNasc", QDate(1990, 1, 2)},
                                   {"Conjuge", spouse},
                                   {"DataPed", QDate(2024, 3, 1)},
                                   {"DataAceite", accepted},
                                   {"Aceite", accepted.isValid()}});
}

// Reads the field from every record of the form's table in its current order, so one comparison
// checks both the filter and the sort.
QStringList TestTransferRequests::listed(const QString& field) const
{
    QStringList out;
    for (int r = 0; r < m_form->requests().recordCount(); ++r)
        out << m_form->requests().valueAt(r, field).toString();
    return out;
}

// Two accepted requests exist, but only the current one must be printed. The first also gets a
// child row, so the child's name and birth date appear on the page.
void TestTransferRequests::requestPrintsTwoIdenticalHalves()
{
    const qint64 reg = addRequest(QStringLiteral("Paulo Reis"), QStringLiteral("Recife"), QStringLiteral("Lia Reis"),
                                  QDate(2024, 3, 20));
    m_db->update(Requests, db::Filter::eq(QStringLiteral("Reg"), reg),
                 {{"Filho1", "Davi Reis"}, {"F1DtNas", QDate(2015, 6, 7)}});
    addRequest(QStringLiteral("Outro"), QStringLiteral("Natal"), {}, QDate(2024, 3, 21));
    QVERIFY(open());
    m_form->requests().first();
    const RenderedDocument doc = m_form->document();
    QCOMPARE(doc.pages.size(), 1);
    const QStringList texts = doc.pageTexts(0);
    QCOMPARE(texts.count(QStringLiteral("PEDIDO DE CARTA DE TRANSFERÊNCIA")), 2);
    // The request number must appear exactly once after its label and once on its own, and the
    // counts prove there are no other copies.
    QCOMPARE(texts.count(QStringLiteral("Comprovante Pedido nº: ") + QString::number(reg)), 1);
    QCOMPARE(texts.count(QString::number(reg)), 1);
    QVERIFY(!texts.contains(QStringLiteral("Outro")));
    // The lower half repeats the upper one a fixed distance below, the cutting line between them.
    const auto upper = reporttest::texts(doc);
    // Five distinct values are each expected once per half, hence ten placed texts. An extra
    // occurrence anywhere on the page would change the count.
    QVector<reporttest::Placed> named;
    for (const auto& t : upper)
        if (t.text == QStringLiteral("Davi Reis") || t.text == QStringLiteral("Lia Reis") ||
            t.text == QStringLiteral("Pr. Caleb") || t.text == QStringLiteral("01/03/2024") ||
            t.text == QStringLiteral("Igreja de Recife"))
            named.append(t);
    QCOMPARE(named.size(), 10);
    // The cut line is the text that starts with spaced dashes, and the vertical centre of its box
    // splits the halves. The -1 start value makes a missing line fail the check below.
    double cut = -1;
    for (const auto& t : upper)
        if (t.text.startsWith(QStringLiteral("-  -")))
            cut = t.rect.center().y();
    QVERIFY(cut > 0);
    // For each pair of equal texts, the first found must lie above the cut and the second below
    // it, at the same left edge and with tops 143.5 points apart. This relies on the upper copy
    // coming first in the text list.
    for (int i = 0; i < named.size(); ++i)
        for (int j = i + 1; j < named.size(); ++j)
            if (named[i].text == named[j].text) {
                QVERIFY(qAbs(named[i].rect.left() - named[j].rect.left()) < 0.1);
                QVERIFY(named[i].rect.bottom() < cut && named[j].rect.top() > cut);
                QVERIFY(qAbs(named[j].rect.top() - named[i].rect.top() - 143.5) < 0.1);
            }
}

// The confirmed category is what the form shows on opening, so only the accepted request is listed
// at first.
void TestTransferRequests::categoryChoosesConfirmedOrPending()
{
    addRequest(QStringLiteral("Aceito"), QStringLiteral("Recife"), {}, QDate(2024, 3, 20));
    addRequest(QStringLiteral("Esperando"), QStringLiteral("Natal"), {});
    QVERIFY(open());
    QCOMPARE(listed(QStringLiteral("Nome")), QStringList{"Aceito"});
    auto* category = REQUIRE_CHILD(QComboBox, m_form.get(), "categoriaCombo");
    chooseText(category, QStringLiteral("Pendentes"));
    QCOMPARE(listed(QStringLiteral("Nome")), QStringList{"Esperando"});

    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    // The navigator's insert fills the congregation from the data module. The new row saves as not
    // accepted, so it stays in the pending list after the existing pending request.
    navigator->press(Nav::Insert);
    db::Table& requests = m_form->requests();
    QCOMPARE(requests.asInt(QStringLiteral("CdIgr2")), m_sede);
    requests.setValue(QStringLiteral("Nome"), QStringLiteral("Novo"));
    QVERIFY(requests.post());
    QCOMPARE(requests.asBool(QStringLiteral("Aceite")), false);
    QCOMPARE(listed(QStringLiteral("Nome")), (QStringList{"Esperando", "Novo"}));
    // Coming back to the window keeps the category chosen.
    m_form->hide();
    QVERIFY(showActive(*m_form));
    QCOMPARE(listed(QStringLiteral("Nome")), (QStringList{"Esperando", "Novo"}));
    // Switching back proves the filter still works after the window was hidden and shown again.
    chooseText(category, QStringLiteral("Confirmadas"));
    QCOMPARE(listed(QStringLiteral("Nome")), QStringList{"Aceito"});
}

// column is the grid's expected current column after choosing the order. The Conjugê row shows
// that the label differs from the field name. In the Cidade row, the three cities come out sorted
// as Maceió, Natal, Recife.
void TestTransferRequests::orderMovesTheSelectedColumn_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("column");
    QTest::newRow("Registro") << "Registro"
                              << "Nome" << QStringList{"Carla", "Ana", "Bia"} << 0;
    QTest::newRow("Cidade") << "Cidade"
                            << "Cidade" << QStringList{"Maceió", "Natal", "Recife"} << 4;
    QTest::newRow("Nome") << "Nome"
                          << "Nome" << QStringList{"Ana", "Bia", "Carla"} << 9;
    QTest::newRow("Conjugê") << "Conjugê"
                             << "Conjuge" << QStringList{"Ari", "Lia", "Zeca"} << 12;
}

// The three pending requests are inserted in an order that differs from every sorted order, so
// each row of data can only pass if the sort really changed.
void TestTransferRequests::orderMovesTheSelectedColumn()
{
    QFETCH(QString, order);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    QFETCH(int, column);
    addRequest(QStringLiteral("Carla"), QStringLiteral("Recife"), QStringLiteral("Zeca"));
    addRequest(QStringLiteral("Ana"), QStringLiteral("Natal"), QStringLiteral("Lia"));
    addRequest(QStringLiteral("Bia"), QStringLiteral("Maceió"), QStringLiteral("Ari"));
    QVERIFY(open());
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "categoriaCombo"), QStringLiteral("Pendentes"));
    auto* orderBox = REQUIRE_CHILD(QComboBox, m_form.get(), "ordemCombo");
    // Going to Nome first makes the Registro row test a switch back to insertion order, not just
    // the order the form opens with.
    if (order == QStringLiteral("Registro"))
        chooseText(orderBox, QStringLiteral("Nome")); // away and back
    chooseText(orderBox, order);
    QCOMPARE(listed(field), expected);
    QCOMPARE(REQUIRE_CHILD(ui::DbGrid, m_form.get(), "listaGrid")->currentIndex().column(), column);
}

// The access row for today, with Login false, is the only setup difference from the other tests.
// After it, the form opens with its preview button disabled.
void TestTransferRequests::consultOnlyRefusesSavesAndDeletes()
{
    addRequest(QStringLiteral("Esperando"), QStringLiteral("Natal"), {}, QDate(2024, 3, 1));
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", Now.date()}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    QVERIFY(open());
    QVERIFY(!REQUIRE_CHILD(QToolButton, m_form.get(), "visualizarButton")->isEnabled());
    // Clearing the dialogs here makes the transcript hold only what the refused save and delete
    // produce.
    m_dialogs.clear();
    db::Table& requests = m_form->requests();
    QCOMPARE(requests.recordCount(), 1);
    requests.edit();
    requests.setValue(QStringLiteral("Nome"), QStringLiteral("Mudado"));
    QVERIFY(!requests.post());
    QCOMPARE(requests.state(), State::Browse);
    m_dialogs.queueAnswer(true); // the navigator's question, if it asks one
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Delete);
    const Entry refused = info(QStringLiteral("Procedimento não autorizado!"));
    const Entry beep{QStringLiteral("beep"), {}};
    // Each refusal shows the message once and beeps once, one for the save and one for the delete.
    // That gives two of each.
    QCOMPARE(m_dialogs.transcript().count(refused), 2);
    QCOMPARE(m_dialogs.transcript().count(beep), 2);
    // The one request is still there with its original name and city.
    QCOMPARE(m_db->count(Requests), 1);
    QCOMPARE(m_db->lookup(Requests, "Nome", QStringLiteral("Esperando"), "Cidade").toString(), QStringLiteral("Natal"));
}

QTEST_MAIN(TestTransferRequests)
#include "tst_transferrequests.moc"
