/*
 * Tests the invitation form TFConvite and the presentation-letter form TFCartaApres, both built on
 * a TDm data module whose current congregation is the inserted Sede Central. init seeds the TbIgr
 * church row with address and signatory fields plus one congregation, and helpers insert
 * invitation templates into TbConvt and members into TbCad. Tests drive the forms through widgets,
 * the navigator and public choosers. They then check stored rows, the table's edit state, the
 * scripted-dialog transcript, or the text, fonts, colours and positions in the rendered document.
 * Consult-only access comes from a TbAcesso row, inserted before or after the form is built to
 * show when the lock is checked.
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "letters/TFCartaApres.h"
#include "letters/TFConvite.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::TFCartaApres;
using letters::TFConvite;
using Entry = ui::ScriptedDialogs::Entry;
using Nav = ui::DbNavigator::Button;
using report::RenderedItem;

namespace {

// The presentation letter prints this moment as 10/06/2025 14:05.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));

// Builds the transcript entry that an information message leaves.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Collects every text item on the page whose lines, joined with spaces, equal text exactly; a page
// past the end gives an empty list through QList::value.
QList<RenderedItem> textItems(const report::RenderedDocument& doc, int page, const QString& text)
{
    QList<RenderedItem> out;
    for (const RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == RenderedItem::Kind::Text && item.lines.join(u' ') == text)
            out.append(item);
    return out;
}

} // namespace

class TestLetterTemplates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void invitationCopiesPerSheet_data();
    void invitationCopiesPerSheet();
    void newInvitationGetsTheDefaultFonts();
    void copiesOutsideOneToFourAreRefused_data();
    void copiesOutsideOneToFourAreRefused();
    void fontAndColourAreStoredOnlyWhenChosen();
    void presentationNeedsChurchAndMember();
    void presentationLetterNamesMemberAndSignatories();
    void presentationIsConsultOnlyLocked();
    void invitationConsultOnlyRefusesSaveAndDelete();

private:
    int addInvitation(int perSheet);
    int addMember(const QString& name, int congregation);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    // Key of the congregation inserted in init; members and the current congregation point at it.
    int m_sede = 0;
};

void TestLetterTemplates::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // The address fields join into the line "Igreja - Endereco - Cidade - Uf" on crowded
    // invitations, while Pastor, FunPst, FonePst, Secretario and Tesoureiro feed the three
    // signatures of the presentation letter.
    m_db->update(QStringLiteral("TbIgr"), {},
                 {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz da Paz")},
                  {QStringLiteral("Endereco"), QStringLiteral("Rua Um, 10")},
                  {QStringLiteral("Cidade"), QStringLiteral("Olinda")},
                  {QStringLiteral("Uf"), QStringLiteral("PE")},
                  {QStringLiteral("Pastor"), QStringLiteral("Pr. João Alves")},
                  {QStringLiteral("FunPst"), QStringLiteral("Pastor Presidente")},
                  {QStringLiteral("FonePst"), QStringLiteral("3333-1111")},
                  {QStringLiteral("Secretario"), QStringLiteral("Marta Reis")},
                  {QStringLiteral("Tesoureiro"), QStringLiteral("Paulo Dias")}});
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // Every test assumes the data module has this congregation selected, so init fails otherwise.
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

void TestLetterTemplates::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // m_dm was built over *m_db, so it goes before the installation that owns the database.
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

int TestLetterTemplates::addInvitation(int perSheet)
{
    // Heading and body get different fonts, sizes and colours so a test can tell which settings
    // reached which item; CabCor 255 is expected to render red, and Formato is the
    // copies-per-sheet value under test.
    return int(m_db->insert(QStringLiteral("TbConvt"), {{"Cabecalho", "Convite"},
                                                        {"Texto", "Venha ao nosso culto de ações de graças."},
                                                        {"Formato", perSheet},
                                                        {"CabFont", "Times New Roman"},
                                                        {"CabCor", "255"},
                                                        {"CabSize", 20},
                                                        {"TexFont", "Arial"},
                                                        {"TexCor", "0"},
                                                        {"TexSize", 11}}));
}

int TestLetterTemplates::addMember(const QString& name, int congregation)
{
    // CPF and admission date appear on the presentation letter, the date printed as 02/08/2015.
    return int(m_db->insert(QStringLiteral("TbCad"), {{"Nome", name},
                                                      {"CodIgr", congregation},
                                                      {"Membro", 1},
                                                      {"CPF", "123.456.789-00"},
                                                      {"DataAdmissao", QDate(2015, 8, 2)}}));
}

void TestLetterTemplates::invitationCopiesPerSheet_data()
{
    QTest::addColumn<int>("perSheet");
    // Distinct left edges expected among the headings: up to three copies share one column, while
    // four copies use two.
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("churchLine"); // the church's line under a rule, else the heading with the logo above
    QTest::newRow("one") << 1 << 1 << false;
    QTest::newRow("two") << 2 << 1 << false;
    // From three copies per sheet the layout switches to the church line.
    QTest::newRow("three") << 3 << 1 << true;
    QTest::newRow("four") << 4 << 2 << true;
}

void TestLetterTemplates::invitationCopiesPerSheet()
{
    QFETCH(int, perSheet);
    QFETCH(int, columns);
    QFETCH(bool, churchLine);
    // A one-copy invitation goes in first, so the check below proves the form opens on the last
    // inserted row and not the first.
    addInvitation(1);
    addInvitation(perSheet);
    TFConvite form(*m_dm);
    QVERIFY(showActive(form));
    QCOMPARE(form.invitations().asInt(QStringLiteral("Formato")), perSheet); // opens on the last one
    // The alignment applies to the body text, checked below on the first copy.
    form.setAlignment(report::Align::Right);
    const report::RenderedDocument doc = form.document();
    QCOMPARE(doc.pages.size(), 1);
    const QList<RenderedItem> headings = textItems(doc, 0, QStringLiteral("Convite"));
    // All copies fit on one page, one heading each.
    QCOMPARE(headings.size(), perSheet);
    QSet<int> lefts;
    for (const RenderedItem& h : headings) {
        // Copies in one column share a rounded left edge, so the set size counts columns; four
        // copies give two.
        lefts.insert(qRound(h.rect.left()));
        QCOMPARE(h.font.family, QStringLiteral("Times New Roman"));
        QCOMPARE(h.font.pointSize, 20.0);
        // The stored CabCor 255 comes out as red.
        QCOMPARE(h.font.color, QColor(Qt::red));
    }
    QCOMPARE(lefts.size(), columns);
    const QList<RenderedItem> texts = textItems(doc, 0, QStringLiteral("Venha ao nosso culto de ações de graças."));
    QCOMPARE(texts.size(), perSheet);
    QCOMPARE(texts.first().align, report::Align::Right);
    const QString line = QStringLiteral("Igreja Matriz da Paz - Rua Um, 10 - Olinda - PE");
    // Exactly one form of the church identity appears per copy: the full line for three or four
    // copies, the bare name for one or two.
    QCOMPARE(textItems(doc, 0, line).size(), churchLine ? perSheet : 0);
    QCOMPARE(textItems(doc, 0, QStringLiteral("Igreja Matriz da Paz")).size(), churchLine ? 0 : perSheet);
}

void TestLetterTemplates::newInvitationGetsTheDefaultFonts()
{
    TFConvite form(*m_dm);
    QVERIFY(showActive(form));
    // Insert starts a new record filled with the defaults checked below.
    REQUIRE_CHILD(ui::DbNavigator, &form, "navigator")->press(Nav::Insert);
    db::Table& t = form.invitations();
    for (const char* field : {"CabFont", "TexFont"})
        QCOMPARE(t.asString(QLatin1String(field)), QStringLiteral("MS Sans Serif"));
    for (const char* field : {"CabCor", "TexCor"})
        QCOMPARE(t.asString(QLatin1String(field)), QStringLiteral("0"));
    for (const char* field : {"CabSize", "TexSize"})
        QCOMPARE(t.asInt(QLatin1String(field)), 8);
    // Cancel drops the appended record so it is never written.
    t.cancel();
}

void TestLetterTemplates::copiesOutsideOneToFourAreRefused_data()
{
    // A QVariant column, so one row can leave Formato null.
    QTest::addColumn<QVariant>("perSheet");
    QTest::addColumn<bool>("saved");
    QTest::newRow("none") << QVariant() << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("five") << QVariant(5) << false;
    QTest::newRow("four") << QVariant(4) << true;
}

void TestLetterTemplates::copiesOutsideOneToFourAreRefused()
{
    QFETCH(QVariant, perSheet);
    QFETCH(bool, saved);
    TFConvite form(*m_dm);
    QVERIFY(showActive(form));
    db::Table& t = form.invitations();
    // Only the heading and Formato are filled; with a value of four that is enough for post to
    // succeed.
    t.append();
    t.setValue(QStringLiteral("Cabecalho"), QStringLiteral("Festa"));
    t.setValue(QStringLiteral("Formato"), perSheet);
    // post refuses null, zero and five, accepting only 1 to 4.
    QCOMPARE(t.post(), saved);
    // Counts rows in the table itself, so a refused post is seen to have written nothing.
    QCOMPARE(m_db->count(QStringLiteral("TbConvt"), {}), saved ? 1 : 0);
    if (!saved) {
        QCOMPARE(m_dialogs.transcript(), QList<Entry>({info(QStringLiteral("Qtd. p/ Folha deve ser de 1 a 4!"))}));
        QVERIFY(t.isEditing()); // what was typed is still there to be put right
        QCOMPARE(t.asString(QStringLiteral("Cabecalho")), QStringLiteral("Festa"));
        // Cancel so the test ends with no pending edit.
        t.cancel();
    }
}

void TestLetterTemplates::fontAndColourAreStoredOnlyWhenChosen()
{
    const int reg = addInvitation(2);
    TFConvite form(*m_dm);
    QVERIFY(showActive(form));
    db::Table& t = form.invitations();
    // Scripts a cancelled font dialog.
    m_dialogs.queueFont(std::nullopt);
    form.chooseFont(TFConvite::Part::Heading);
    // Cancelling neither starts an edit nor changes CabFont.
    QVERIFY(!t.isEditing());
    QCOMPARE(t.asString(QStringLiteral("CabFont")), QStringLiteral("Times New Roman"));

    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(14);
    m_dialogs.queueFont(chosen);
    // A chosen text font starts an edit on the current row.
    form.chooseFont(TFConvite::Part::Text);
    QVERIFY(t.isEditing());
    // The colour is chosen while the row is still in edit, so one post saves both changes.
    m_dialogs.queueColor(QColor(0, 128, 255));
    form.chooseColor(TFConvite::Part::Heading);
    QVERIFY(t.post());
    QCOMPARE(m_db->lookup(QStringLiteral("TbConvt"), "Reg", reg, "TexFont").toString(), QStringLiteral("Courier New"));
    QCOMPARE(m_db->lookup(QStringLiteral("TbConvt"), "Reg", reg, "TexSize").toInt(), 14);
    // Stored as a number with red in the low byte and blue in the high one: 0 + 128*256 +
    // 255*65536 = 16744448.
    QCOMPARE(m_db->lookup(QStringLiteral("TbConvt"), "Reg", reg, "CabCor").toString(),
             QString::number(0 | (128 << 8) | (255 << 16)));
    // CabFont is unchanged because only the text font and the heading colour were chosen.
    QCOMPARE(m_db->lookup(QStringLiteral("TbConvt"), "Reg", reg, "CabFont").toString(),
             QStringLiteral("Times New Roman"));
}

void TestLetterTemplates::presentationNeedsChurchAndMember()
{
    m_db->insert(QStringLiteral("TbCrtApr"), {{"Saudacao", "Prezados irmãos,"}, {"Text", "Apresentamos."}});
    addMember(QStringLiteral("Ana Souza"), m_sede);
    TFCartaApres form(*m_dm);
    QVERIFY(showActive(form));
    // Listing before a congregation is chosen reports "Ops! Qual a igreja?" and moves focus to
    // igrejaCombo.
    REQUIRE_CHILD(QToolButton, &form, "listaButton")->click();
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("igrejaCombo")));
    // Printing with no member chosen reports "Para qual membro?".
    REQUIRE_CHILD(QToolButton, &form, "imprimirButton")->click();
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({info(QStringLiteral("Ops! Qual a igreja?")), info(QStringLiteral("Para qual membro?"))}));

    // With the congregation chosen the member list can open.
    chooseText(form.findChild<QComboBox*>(QStringLiteral("igrejaCombo")), QStringLiteral("Sede Central"));
    REQUIRE_CHILD(QToolButton, &form, "listaButton")->click();
    QVERIFY(form.listShown());
    // Escape in the grid closes only the list and leaves nomeEdit holding Ana Souza, the only
    // member of Sede Central.
    QTest::keyClick(form.findChild<QWidget*>(QStringLiteral("membrosGrid")), Qt::Key_Escape);
    QVERIFY(!form.listShown());
    QVERIFY(form.isVisible()); // Escape hid the list first
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "nomeEdit")->text(), QStringLiteral("Ana Souza"));
}

void TestLetterTemplates::presentationLetterNamesMemberAndSignatories()
{
    m_db->insert(QStringLiteral("TbCrtApr"), {{"Saudacao", "Prezados irmãos,"}, {"Text", "Apresentamos."}});
    addMember(QStringLiteral("Ana Souza"), m_sede);
    TFCartaApres form(*m_dm);
    QVERIFY(showActive(form));
    // Only the congregation is chosen, yet document() still gives a letter for its single member.
    chooseText(form.findChild<QComboBox*>(QStringLiteral("igrejaCombo")), QStringLiteral("Sede Central"));
    const std::optional<report::RenderedDocument> doc = form.document();
    // document() is optional and is empty when no letter can be made.
    QVERIFY(doc);
    QCOMPARE(doc->pages.size(), 1);
    const QStringList texts = doc->pageTexts(0);
    // Expected texts: title, member name, admission date, CPF, template salutation and body, and
    // the clock's moment.
    for (const char* expected : {"Carta de Apresentação", "Ana Souza", "02/08/2015", "123.456.789-00",
                                 "Prezados irmãos,", "Apresentamos.", "10/06/2025 14:05"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    // Three signatures, each a line of dashes over the name, the caption and the telephone.
    const QList<RenderedItem> dashes =
        textItems(*doc, 0, QStringLiteral("-----------------------------------------------"));
    // Pastor, secretary and treasurer get one line of dashes each.
    QCOMPARE(dashes.size(), 3);
    const QStringList names{"Pr. João Alves", "Marta Reis", "Paulo Dias"};
    // The pastor's caption comes from FunPst; the other two are fixed labels.
    const QStringList captions{"Pastor Presidente", "Secretario(a)", "Tesoureiro(a)"};
    for (int i = 0; i < 3; ++i) {
        const QList<RenderedItem> name = textItems(*doc, 0, names[i]);
        const QList<RenderedItem> caption = textItems(*doc, 0, captions[i]);
        QCOMPARE(name.size(), 1);
        QCOMPARE(caption.size(), 1);
        // Dashes are matched to names by index, so they are placed in the order pastor, secretary,
        // treasurer; each name is centred under its dashes within 0.1, below them, with its
        // caption below the name.
        QVERIFY(qAbs(name.first().rect.center().x() - dashes[i].rect.center().x()) < 0.1);
        QVERIFY(name.first().rect.top() > dashes[i].rect.top());
        QVERIFY(caption.first().rect.top() > name.first().rect.top());
    }
    // The pastor's telephone from FonePst.
    QVERIFY(texts.contains(QStringLiteral("3333-1111")));
}

void TestLetterTemplates::presentationIsConsultOnlyLocked()
{
    // Access row for user visita on the clock's day with Login false.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", QDate(2025, 6, 10)}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    // Never shown: construction alone locks printing, the list button and the navigator and
    // reports consult-only.
    TFCartaApres form(*m_dm);
    QVERIFY(!REQUIRE_CHILD(QToolButton, &form, "imprimirButton")->isEnabled());
    QVERIFY(!REQUIRE_CHILD(QToolButton, &form, "listaButton")->isEnabled());
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, &form, "navigator")->isEnabled());
    QCOMPARE(m_dialogs.transcript().last(), info(QStringLiteral("Somente Consulta!")));
}

void TestLetterTemplates::invitationConsultOnlyRefusesSaveAndDelete()
{
    const int reg = addInvitation(2);
    TFConvite form(*m_dm);
    QVERIFY(showActive(form));
    // The access row is inserted after the form opened, so the lock is also checked when posting
    // and deleting.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", QDate(2025, 6, 10)}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    // Typing puts the row in edit so that Post has something to save.
    typeText(REQUIRE_CHILD(QWidget, &form, "cabecalhoEdit"), QStringLiteral(" Proibido"));
    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, &form, "navigator");
    // Post and then Delete each leave a beep followed by "Procedimento não autorizado!".
    navigator->press(Nav::Post);
    navigator->setDeleteQuestion({});
    navigator->press(Nav::Delete);
    const Entry refused = info(QStringLiteral("Procedimento não autorizado!"));
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, refused, {QStringLiteral("beep"), {}}, refused}));
    // The stored heading is still Convite: the typed text was not saved and the row was not
    // deleted.
    QCOMPARE(m_db->lookup(QStringLiteral("TbConvt"), "Reg", reg, "Cabecalho").toString(), QStringLiteral("Convite"));
}

QTEST_MAIN(TestLetterTemplates)
#include "tst_lettertemplates.moc"
