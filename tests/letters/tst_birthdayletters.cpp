/*
 * Drives the birthday-letter form TFCartaAniv and its module entry point against a throwaway
 * installation whose dialogs are scripted and whose clock is fixed. Each test gets a fresh
 * installation from init, seeded with one church name and one letter template. Cleanup fails the
 * test when scripted questions are left over, then tears everything down. Letters are checked
 * through the rendered document the form produces, reading the text, order, position and font of
 * placed items. Consult-only access is simulated by inserting a TbAcesso row, and the module
 * opener is reached through the registry that registerLetterForms fills.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "letters/LetterForms.h"
#include "letters/TFCartaAniv.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/BirthdayLetters.h"

#include <QToolButton>
#include <QtTest>

#include <memory>

using datastore::BirthdayPerson;
using letters::TFCartaAniv;
using Entry = ui::ScriptedDialogs::Entry;
using report::RenderedItem;

namespace {

// The consult-only test dates its TbAcesso row on this same day, so the row and the clock agree.
const QDateTime Now(QDate(2025, 3, 1), QTime(9, 0, 0));

// The texts of a page below the heading, in placing order.
QStringList letterTexts(const report::RenderedDocument& doc, int page)
{
    QStringList out;
    // QList::value gives an empty default page for an index past the end, so a missing page yields
    // an empty list instead of asserting.
    for (const RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == RenderedItem::Kind::Text && item.rect.top() > 40)
            out.append(item.lines.join(u' '));
    return out;
}

} // namespace

class TestBirthdayLetters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void salutationFollowsEachPersonInListOrder();
    void emptyListIsRefusedBeforeTheWindowOpens();
    void screenHandsItsListToTheLetters();
    void fontIsStoredOnlyWhenChosen();
    void consultOnlyCannotPrintOrEdit();

private:
    // Rebuilt by every init and reset by every cleanup, so no table state carries from one test to
    // the next.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Handed to the installation; its transcript records the messages shown, and it supplies the
    // answers queued with queueFont.
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
};

void TestBirthdayLetters::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // The church name is later expected on every letter page.
    m_db->update(QStringLiteral("TbIgr"), {}, {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz da Paz")}});
    // The only template row, which the font test reads back under Reg 1; the first test shows
    // SaudF used for F and SaudM for M.
    m_db->insert(QStringLiteral("TbAniCar"), {{"SaudF", "Querida irmã"},
                                              {"SaudM", "Querido irmão"},
                                              {"Text", "Que Deus abençoe o seu novo ano de vida."},
                                              {"TextFont", "Times New Roman"},
                                              {"TextSize", 12}});
}

void TestBirthdayLetters::cleanup()
{
    // Runs before teardown so a test fails while unansweredQuestions still holds entries, printing
    // them joined by |.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_db = nullptr;
    // Reset explicitly so the installation goes before the dialogs and clock it was built with,
    // which as members are destroyed only after the test object.
    m_installation.reset();
    m_dialogs.clear();
    // Clears the global opener set by registerLetterForms so one test's registration does not
    // reach later tests.
    reports::setBirthdayLettersOpener({});
}

void TestBirthdayLetters::salutationFollowsEachPersonInListOrder()
{
    // Sex values cover F, M, empty and lowercase f, and the names are out of alphabetical order,
    // so page order proves the list order is kept.
    const QList<BirthdayPerson> people{{1, QStringLiteral("Dina Reis"), QStringLiteral("F"), QStringLiteral("02/03")},
                                       {2, QStringLiteral("Bruno Lima"), QStringLiteral("M"), QStringLiteral("05/03")},
                                       {3, QStringLiteral("Caio Alves"), QString(), QStringLiteral("07/03")},
                                       {4, QStringLiteral("Ana Souza"), QStringLiteral("f"), QStringLiteral("31/03")}};
    TFCartaAniv form(*m_db, people);
    QVERIFY(showActive(form));
    const report::RenderedDocument doc = form.document();
    // One page per person.
    QCOMPARE(doc.pages.size(), 4);
    const QString body = QStringLiteral("Que Deus abençoe o seu novo ano de vida.");
    QCOMPARE(letterTexts(doc, 0), QStringList({"02/03", "Querida irmã", "Dina Reis", body}));
    QCOMPARE(letterTexts(doc, 1), QStringList({"05/03", "Querido irmão", "Bruno Lima", body}));
    // Neither F nor M: no salutation at all, never the one of the page before.
    QCOMPARE(letterTexts(doc, 2), QStringList({"07/03", "Caio Alves", body}));
    // Lowercase f still gets the feminine salutation.
    QCOMPARE(letterTexts(doc, 3), QStringList({"31/03", "Querida irmã", "Ana Souza", body}));
    // Every page also carries the church name from TbIgr.
    for (int p = 0; p < doc.pages.size(); ++p)
        QVERIFY(doc.pageTexts(p).contains(QStringLiteral("Igreja Matriz da Paz")));
    // The name is set in the template's TextFont.
    for (const RenderedItem& item : doc.pages[0].items)
        if (item.kind == RenderedItem::Kind::Text && item.lines.join(u' ') == QStringLiteral("Dina Reis"))
            QCOMPARE(item.font.family, QStringLiteral("Times New Roman"));
}

void TestBirthdayLetters::emptyListIsRefusedBeforeTheWindowOpens()
{
    QWidget parent;
    // Empty list with a real parent, so any form opened would show up among its children.
    TFCartaAniv::open(*m_db, {}, &parent);
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("information"), QStringLiteral("Não há registros para impressão")}}));
    QVERIFY(parent.findChildren<TFCartaAniv*>().isEmpty());
}

void TestBirthdayLetters::screenHandsItsListToTheLetters()
{
    // Fills the opener the reports module calls; without it the check below fails.
    letters::registerLetterForms();
    QVERIFY(reports::birthdayLettersOpener());
    QWidget screen;
    const QList<BirthdayPerson> people{{1, QStringLiteral("Dina Reis"), QStringLiteral("F"), QStringLiteral("02/03")}};
    int pages = 0;
    // The handler runs when a TFCartaAniv is shown modally; reject closes it so the opener call
    // can return, and letters keeps the watch alive until then.
    const auto letters = onModal<TFCartaAniv>([&](TFCartaAniv& f) {
        pages = int(f.document().pages.size());
        f.reject();
    });
    // One person in, one page seen inside the modal form.
    reports::birthdayLettersOpener()(*m_db, people, &screen);
    QCOMPARE(pages, 1);
}

void TestBirthdayLetters::fontIsStoredOnlyWhenChosen()
{
    TFCartaAniv form(*m_db, {{1, QStringLiteral("Dina"), QStringLiteral("F"), QStringLiteral("02/03")}});
    QVERIFY(showActive(form));
    auto* print = REQUIRE_CHILD(QToolButton, &form, "imprimirButton");
    QVERIFY(print->isEnabled());
    // nullopt scripts a cancelled font dialog.
    m_dialogs.queueFont(std::nullopt);
    form.chooseMessageFont();
    // Cancelling neither starts an edit nor changes TextFont.
    QVERIFY(!form.templates().isEditing());
    QCOMPARE(form.templates().asString(QStringLiteral("TextFont")), QStringLiteral("Times New Roman"));

    QFont chosen(QStringLiteral("Arial"));
    chosen.setPointSize(14);
    m_dialogs.queueFont(chosen);
    // A chosen font puts the template in edit and disables printing until the change is posted.
    form.chooseSalutationFont();
    QVERIFY(form.templates().isEditing());
    QVERIFY(!print->isEnabled());
    QVERIFY(form.templates().post());
    QVERIFY(print->isEnabled());
    // Post writes the salutation font to SaudFont and its size to SuadSize; TextFont keeps its
    // value because only the salutation font was chosen.
    QCOMPARE(m_db->lookup(QStringLiteral("TbAniCar"), "Reg", 1, "SaudFont").toString(), QStringLiteral("Arial"));
    QCOMPARE(m_db->lookup(QStringLiteral("TbAniCar"), "Reg", 1, "SuadSize").toInt(), 14);
    QCOMPARE(m_db->lookup(QStringLiteral("TbAniCar"), "Reg", 1, "TextFont").toString(),
             QStringLiteral("Times New Roman"));
}

void TestBirthdayLetters::consultOnlyCannotPrintOrEdit()
{
    // A TbAcesso row for user visita on the clock's day with Login false, which locks the form
    // below.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", QDate(2025, 3, 1)}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    // Never shown: construction alone disables print, preview and navigator and reports
    // consult-only.
    TFCartaAniv form(*m_db, {{1, QStringLiteral("Dina"), QStringLiteral("F"), QStringLiteral("02/03")}});
    QVERIFY(!REQUIRE_CHILD(QToolButton, &form, "imprimirButton")->isEnabled());
    QVERIFY(!REQUIRE_CHILD(QToolButton, &form, "visualizarButton")->isEnabled());
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, &form, "navigator")->isEnabled());
    QCOMPARE(m_dialogs.transcript().last(),
             Entry({QStringLiteral("information"), QStringLiteral("Somente Consulta!")}));
}

QTEST_MAIN(TestBirthdayLetters)
#include "tst_birthdayletters.moc"
