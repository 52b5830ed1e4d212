/*
 * Drives the member-sheet form TFFichaMembro against a throwaway installation and checks the
 * document it renders instead of printing. The checks cover page count, where each value lands in
 * millimetres, which admission box is filled, what the data-only mode leaves out, how the sheet
 * filter changes the count, and how the print position is saved. init builds a fresh database with
 * a head church, two congregations, one sector and a saved offset of 10 mm down and 10 mm across,
 * then binds a TDm to the first congregation. Each test adds rows with addMember, opens the form
 * with openForm and reads m_form->document().
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "letters/MemberBlocks.h"
#include "letters/MemberSheet.h"
#include "letters/TFFichaMem2.h"
#include "letters/TFFichaMembro.h"
#include "platform/os/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::MemberSheet;
using letters::TFFichaMembro;
using Entry = ui::ScriptedDialogs::Entry;
using report::RenderedItem;

namespace {

// Handed to the FixedClock so every run sees the same current moment.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));

// Builds the transcript entry that ScriptedDialogs records for an information box, so whole
// transcripts can be compared with QCOMPARE.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// The top-left corner of the text item reading `text` on `page`, in mm from the paper's corner.
std::optional<QPointF> placeOf(const report::RenderedDocument& doc, int page, const QString& text)
{
    // A text item spread over several lines is compared with its lines joined by single spaces, so
    // a wrapped value still matches its one-line spelling. Only the first matching item's corner
    // is returned.
    for (const RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == RenderedItem::Kind::Text && item.lines.join(u' ') == text)
            return item.rect.topLeft();
    return std::nullopt;
}

// The filled admission boxes of a page, by their left edge from the paper's corner.
QList<double> filledBoxes(const report::RenderedDocument& doc, int page)
{
    // Only the left edges are kept, so callers that need the row look the top up again from the
    // page's items.
    QList<double> out;
    // An image counts as a filled box only when it is MemberSheet::BoxSize wide, within 0.01 mm,
    // and its top-left pixel has gray level 0 (black).
    for (const RenderedItem& item : reporttest::itemsOfKind(doc.pages.value(page), RenderedItem::Kind::Image))
        if (qAbs(item.rect.width() - MemberSheet::BoxSize) < 0.01 && qGray(item.image.pixel(0, 0)) == 0)
            out.append(item.rect.left());
    return out;
}

} // namespace

// Qt Test fixture: each private slot runs as one test, with init before it and cleanup after it,
// so every test starts from a new installation.
class TestMemberSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fiveSheetsOnThreePages();
    void valuesSitAtTheirPlaces_data();
    void valuesSitAtTheirPlaces();
    void admissionBoxesAreNeverCarriedOver();
    void dataOnlyLeavesTheFormOut();
    void workersListAndPrintTheWorkerSheet();
    void unreadablePhotographLeavesTheBoxEmpty();
    void nothingToPrintOrNoSector();
    void countFollowsTheCongregationChosen();
    void positionIsSavedOrOfferedOnClose();

private:
    // Defaults every member to the first congregation, Membro 1 and Sx "M". Keys in `more` replace
    // these defaults.
    int addMember(const QString& name, const QVariantMap& more = {});
    // Returns false when the form could not be shown and activated. By default it picks "Setor
    // Leste", because printing refuses to go on without a sector, as nothingToPrintOrNoSector
    // shows.
    [[nodiscard]] bool openForm(bool chooseSector = true);
    // Selects the all-records radio, so document() renders every listed member instead of only the
    // current one.
    void printAll();

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFFichaMembro> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    // Keys of the two TbIgr2 rows created in init. m_sede is the current congregation unless a
    // test picks another one in the form.
    int m_sede = 0, m_norte = 0;
};

void TestMemberSheets::init()
{
    // The installation shares m_dialogs, so every message box and question the form raises is
    // recorded and answered from the script.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // The empty filter updates the TbIgr row itself. The church name set here is what the "church"
    // data row expects to find at 10.6, 1.3 mm.
    m_db->update(QStringLiteral("TbIgr"), {},
                 {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz da Paz")},
                  {QStringLiteral("Endereco"), QStringLiteral("Rua Um, 10")}});
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    m_db->insert(QStringLiteral("TbSetor"), {{"Cod", 7}, {"Setor", "Setor Leste"}});
    // These 10 mm offsets are the "10 +" base in the expected coordinates of the tests that do not
    // change the spin boxes.
    m_db->update(QStringLiteral("TbConFig"), {}, {{"TopFichaMembro", 10}, {"LeftFichaMembro", 10}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // A QVERIFY failure inside init stops the test before its body runs.
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

void TestMemberSheets::cleanup()
{
    // Fails the test when ScriptedDialogs reports unanswered questions, and lists them joined by
    // '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Teardown runs in reverse order of construction: the form is built on *m_dm and the TDm on
    // *m_db, which the installation owns.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

int TestMemberSheets::addMember(const QString& name, const QVariantMap& more)
{
    QVariantMap values{{"Nome", name}, {"CodIgr", m_sede}, {"Membro", 1}, {"Sx", "M"}};
    // QVariantMap::insert replaces an existing key, which is how `more` overrides the defaults
    // above.
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    // Returns the new row's key narrowed to int.
    return int(m_db->insert(QStringLiteral("TbCad"), values));
}

bool TestMemberSheets::openForm(bool chooseSector)
{
    // Assigning the new form destroys any form a previous openForm call left behind.
    m_form = std::make_unique<TFFichaMembro>(*m_dm);
    if (!showActive(*m_form))
        return false;
    if (chooseSector)
        chooseText(m_form->findChild<QComboBox*>(QStringLiteral("setorCombo")), QStringLiteral("Setor Leste"));
    return true;
}

void TestMemberSheets::printAll()
{
    REQUIRE_CHILD(QRadioButton, m_form.get(), "todosRegistrosRadio")->setChecked(true);
}

void TestMemberSheets::fiveSheetsOnThreePages()
{
    // The members are inserted out of alphabetical order, so the order checks below prove the
    // sheets are sorted by name.
    for (const char* name : {"Eva", "Ana", "Caio", "Bia", "Davi"})
        addMember(QString::fromLatin1(name));
    QVERIFY(openForm());
    printAll();
    const std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    // Two sheets fit on a page, so five sheets take pages 0, 1 and 2, holding 2, 2 and 1 sheets.
    QCOMPARE(doc->pages.size(), 3);
    const QStringList order{"Ana", "Bia", "Caio", "Davi", "Eva"};
    for (int i = 0; i < order.size(); ++i) {
        // Page is i / 2 and the slot on the page is i % 2. For the fourth name, i = 3 gives page
        // 1, slot 1, and an expected y of 10 + BlockHeight + 22.5.
        const std::optional<QPointF> at = placeOf(*doc, i / 2, order[i]);
        QVERIFY2(at, qPrintable(order[i]));
        QVERIFY(qAbs(at->y() - (10 + (i % 2) * MemberSheet::BlockHeight + 22.5)) < 0.1);
        // Every name sits 19.1 mm right of the block's corner, which starts at the 10 mm
        // horizontal offset.
        QVERIFY(qAbs(at->x() - (10 + 19.1)) < 0.1);
    }

    // The current record alone: the member the grid stands on, also right after the position was saved.
    REQUIRE_CHILD(QRadioButton, m_form.get(), "registroAtualRadio")->setChecked(true);
    // Row 2 of the name-sorted list is the third member, the only sheet expected once the
    // current-record mode is on.
    m_form->members().moveTo(2);
    // Showing another widget and then reactivating the form mimics a return from the preview. The
    // current row must survive that reactivation.
    QWidget other;
    QVERIFY(showActive(other));
    QVERIFY(showActive(*m_form)); // back from the preview: still on the same member
    // The new top of 12 mm is saved before rendering, so the single sheet is expected at y = 12 +
    // 22.5 = 34.5.
    REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->setValue(12);
    QVERIFY(m_form->savePosition());
    const std::optional<report::RenderedDocument> one = m_form->document();
    QVERIFY(one);
    QCOMPARE(one->pages.size(), 1);
    QVERIFY(placeOf(*one, 0, QStringLiteral("Caio")));
    QVERIFY(!placeOf(*one, 0, QStringLiteral("Ana")));
    QVERIFY(qAbs(placeOf(*one, 0, QStringLiteral("Caio"))->y() - (12 + 22.5)) < 0.1);
}

void TestMemberSheets::valuesSitAtTheirPlaces_data()
{
    QTest::addColumn<bool>("worker");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("text");
    // Each place is an offset from the block's corner. The test adds the spin-box offsets to it
    // before comparing.
    QTest::addColumn<QPointF>("place"); // (left, top) from the block's corner

    // Each pair is (top, left). The second pair uses very different values on the two axes, so an
    // axis mix-up would show.
    const QList<std::pair<int, int>> offsets{{10, 10}, {25, 3}};
    for (const auto& [top, left] : offsets) {
        // Builds row tags such as "name @25,3".
        const QByteArray at = "@" + QByteArray::number(top) + "," + QByteArray::number(left);
        QTest::newRow("name " + at) << false << top << left << "Rute Lima" << QPointF(19.1, 22.5);
        QTest::newRow("church " + at) << false << top << left << "Igreja Matriz da Paz" << QPointF(10.6, 1.3);
        QTest::newRow("schooling " + at) << false << top << left << "Superior" << QPointF(26.7, 55.6);
        // The worker sheet moves some fields: schooling sits at 54.2 mm instead of 55.6 mm, and
        // the acclamation date at 81.8 mm instead of 86.0 mm.
        QTest::newRow("worker schooling " + at) << true << top << left << "Superior" << QPointF(26.7, 54.2);
        QTest::newRow("acclaimed " + at) << false << top << left << "05/03/2001" << QPointF(135.5, 86.0);
        QTest::newRow("worker acclaimed " + at) << true << top << left << "05/03/2001" << QPointF(135.5, 81.8);
        // The presentation text comes from the Obs column of the TbEclesi row that the member
        // points at through CdEclesia.
        QTest::newRow("worker presentation " + at) << true << top << left << "Templo Sede" << QPointF(64.8, 60.6);
        // The sector is printed as its code, 7, not as its name.
        QTest::newRow("sector " + at) << false << top << left << "7" << QPointF(123.6, 63.5);
        QTest::newRow("mobile " + at) << true << top << left << "99999-0000" << QPointF(152.4, 95.2);
    }
}

void TestMemberSheets::valuesSitAtTheirPlaces()
{
    QFETCH(bool, worker);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(QString, text);
    QFETCH(QPointF, place);
    // The schooling row's key goes into the member's CdInst, so the sheet shows its GrauInstrucao
    // text.
    const int instr = int(m_db->insert(QStringLiteral("TbInstr"), {{"GrauInstrucao", "Superior"}}));
    const int participation = int(m_db->insert(QStringLiteral("TbEclesi"), {{"CdIgreja", m_sede},
                                                                            {"CdMembro", 1},
                                                                            {"CdMinist", 1},
                                                                            {"CdCargo", 1},
                                                                            {"DataEntrada", QDate(2000, 1, 1)},
                                                                            {"Obs", "Templo Sede"},
                                                                            {"DataConsagracao", QDate(2001, 2, 3)}}));
    // Admission kind 3 with a date is the case where the sheet prints the admission date, as
    // admissionBoxesAreNeverCarriedOver shows.
    addMember(QStringLiteral("Rute Lima"), {{"CdInst", instr},
                                            {"CdAdm", 3},
                                            {"DataAdmissao", QDate(2001, 3, 5)},
                                            {"CdCargo", 1},
                                            {"CdEclesia", participation},
                                            {"Celular", "99999-0000"}});
    QVERIFY(openForm());
    m_form->setSheets(worker ? TFFichaMembro::Sheets::Obreiros : TFFichaMembro::Sheets::Todos);
    REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->setValue(top);
    REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin")->setValue(left);
    const std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    const std::optional<QPointF> at = placeOf(*doc, 0, text);
    // On failure, prints every text on the page joined by '|', so the misplaced or misspelt value
    // can be seen.
    QVERIFY2(at, qPrintable(doc->pageTexts(0).join(u'|')));
    // Expected corner = offset + place. For "name @25,3" that is x = 3 + 19.1 = 22.1 and y = 25 +
    // 22.5 = 47.5, within 0.1 mm.
    QVERIFY2(qAbs(at->x() - (left + place.x())) < 0.1 && qAbs(at->y() - (top + place.y())) < 0.1,
             qPrintable(QStringLiteral("%1 at %2,%3").arg(text).arg(at->x()).arg(at->y())));
}

void TestMemberSheets::admissionBoxesAreNeverCarriedOver()
{
    // Four members with admission kinds 3, 9, 1 and 2. The last one has no admission date.
    addMember(QStringLiteral("Ana"), {{"CdAdm", 3}, {"DataAdmissao", QDate(2010, 4, 2)}});
    addMember(QStringLiteral("Bia"), {{"CdAdm", 9}, {"DataAdmissao", QDate(2011, 5, 3)}});
    addMember(QStringLiteral("Caio"), {{"CdAdm", 1}, {"DataAdmissao", QDate(2012, 6, 4)}});
    addMember(QStringLiteral("Davi"), {{"CdAdm", 2}});
    QVERIFY(openForm());
    printAll();
    const std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    // Four sheets at two per page take two pages.
    QCOMPARE(doc->pages.size(), 2);
    // Keeps only the filled boxes on the admission row of the given slot, at y = 10 + slot *
    // BlockHeight + 86.8. Each box is reported by its left edge minus the 10 mm offset, rounded to
    // 0.1 mm.
    const auto boxesOf = [&](int page, int sheet) {
        QList<double> out;
        for (double left : filledBoxes(*doc, page)) {
            // Finds the top of an image with that exact left edge. Exact equality holds because
            // both values come from the same rendered rect.
            const double y = [&] {
                for (const RenderedItem& i : doc->pages[page].items)
                    if (i.kind == RenderedItem::Kind::Image && i.rect.left() == left)
                        return i.rect.top();
                return -1.0;
            }();
            if (qAbs(y - (10 + sheet * MemberSheet::BlockHeight + 86.8)) < 0.1)
                out.append(std::round((left - 10) * 10) / 10);
        }
        return out;
    };
    // Each sheet may show only the box for its own kind. An empty list for kind 9, and one box per
    // other sheet, prove no box is carried over from the previous sheet.
    QCOMPARE(boxesOf(0, 0), QList<double>{108.5}); // Ana: "Aclamação em"
    QCOMPARE(boxesOf(0, 1), QList<double>{});      // Bia: a kind of its own, no box
    QCOMPARE(boxesOf(1, 0), QList<double>{44.5});  // Caio: "Batismo"
    QCOMPARE(boxesOf(1, 1), QList<double>{68.3});  // Davi: "Carta de Mudança"
    // Every sheet keeps its three empty squares, and only kind 3 prints its date.
    QCOMPARE(reporttest::itemsOfKind(doc->pages[0], RenderedItem::Kind::Rect).size() >= 6, true);
    // Only the kind-3 sheet prints its date. The dates of the kind-9 and kind-1 sheets must be
    // absent.
    QVERIFY(placeOf(*doc, 0, QStringLiteral("02/04/2010")));
    QVERIFY(!placeOf(*doc, 0, QStringLiteral("03/05/2011")));
    QVERIFY(!placeOf(*doc, 1, QStringLiteral("04/06/2012")));
}

void TestMemberSheets::dataOnlyLeavesTheFormOut()
{
    addMember(QStringLiteral("Ana"), {{"CdAdm", 1}});
    QVERIFY(openForm());
    // The default mode renders the whole form: the title and the captions along with the values.
    const std::optional<report::RenderedDocument> full = m_form->document();
    QVERIFY(full);
    QVERIFY(placeOf(*full, 0, QStringLiteral("FICHA DE MEMBRO")));
    QVERIFY(placeOf(*full, 0, QStringLiteral("Adimitido na igreja por")));

    // The data-only mode is meant for paper that already has the form printed on it.
    REQUIRE_CHILD(QRadioButton, m_form.get(), "somenteDadosRadio")->setChecked(true);
    const std::optional<report::RenderedDocument> data = m_form->document();
    QVERIFY(data);
    QVERIFY(!placeOf(*data, 0, QStringLiteral("FICHA DE MEMBRO")));
    // The caption "Nome" disappears while the member's name stays.
    QVERIFY(!placeOf(*data, 0, QStringLiteral("Nome")));
    QVERIFY(placeOf(*data, 0, QStringLiteral("Igreja Matriz da Paz")));
    QVERIFY(placeOf(*data, 0, QStringLiteral("Ana")));
    // The filled admission box is still drawn, exactly three Rect items remain, and no ruled lines
    // are drawn.
    QCOMPARE(filledBoxes(*data, 0).size(), 1);
    QCOMPARE(reporttest::itemsOfKind(data->pages[0], RenderedItem::Kind::Rect).size(), 3);
    QVERIFY(reporttest::itemsOfKind(data->pages[0], RenderedItem::Kind::Line).isEmpty());
}

void TestMemberSheets::workersListAndPrintTheWorkerSheet()
{
    // Two women and two men are listed. Only one listed member has a non-zero CdCargo. The Membro
    // 3 entry is left out of every count.
    addMember(QStringLiteral("Ana"), {{"Sx", "F"}});
    addMember(QStringLiteral("Bia"), {{"Sx", "F"}, {"CdCargo", 2}});
    addMember(QStringLiteral("Caio"), {{"CdCargo", 0}});
    addMember(QStringLiteral("Davi"));
    addMember(QStringLiteral("Eli"), {{"Membro", 3}, {"CdCargo", 4}}); // a child is never listed
    QVERIFY(openForm());
    const QLineEdit* count = REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit");
    // The count is zero-padded to six digits. The Membro 3 entry is not counted.
    QCOMPARE(count->text(), QStringLiteral("000004"));
    m_form->setSheets(TFFichaMembro::Sheets::Obreiros);
    // The worker filter keeps only the listed member with CdCargo 2. CdCargo 0 and a missing
    // CdCargo are not counted.
    QCOMPARE(count->text(), QStringLiteral("000001"));
    printAll();
    std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    // The worker filter also switches the title to the worker sheet.
    QVERIFY(placeOf(*doc, 0, QStringLiteral("FICHA DE COOPERADOR")));
    QVERIFY(placeOf(*doc, 0, QStringLiteral("Bia")));
    m_form->setSheets(TFFichaMembro::Sheets::Mulheres);
    // Women are the two added with Sx "F". Men are the two that keep addMember's default "M".
    QCOMPARE(count->text(), QStringLiteral("000002"));
    m_form->setSheets(TFFichaMembro::Sheets::Homens);
    QCOMPARE(count->text(), QStringLiteral("000002"));
    doc = m_form->document();
    QVERIFY(doc);
    QVERIFY(placeOf(*doc, 0, QStringLiteral("FICHA DE MEMBRO")));
    // After switching back to a member filter, the third member appears exactly once, with the
    // member-sheet title.
    QCOMPARE(doc->pageTexts(0).filter(QStringLiteral("Caio")).size(), 1);
}

void TestMemberSheets::unreadablePhotographLeavesTheBoxEmpty()
{
    // Three photo cases: a real PNG, a .jpg holding bytes that are not an image, and a path to no
    // file at all.
    const QString good = m_installation->home().path() + QStringLiteral("/foto.png");
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(good));
    const QString broken = m_installation->home().path() + QStringLiteral("/quebrada.jpg");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    addMember(QStringLiteral("Ana"), {{"Foto", good}});
    addMember(QStringLiteral("Bia"), {{"Foto", broken}});
    addMember(QStringLiteral("Caio"), {{"Foto", m_installation->home().path() + QStringLiteral("/sumiu.jpg")}});
    QVERIFY(openForm());
    printAll();
    const std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    int photos = 0;
    for (const report::RenderedPage& page : doc->pages)
        for (const RenderedItem& item : reporttest::itemsOfKind(page, RenderedItem::Kind::Image))
            if (qAbs(item.rect.width() - 14.8) < 0.01) {
                ++photos;
                // The photo box sits at 159.8, 16.9 mm from the block's corner, plus the 10 mm
                // offsets.
                QVERIFY(qAbs(item.rect.left() - (10 + 159.8)) < 0.1);
                QVERIFY(qAbs(item.rect.top() - (10 + 16.9)) < 0.1);
            }
    // Only the readable photograph is drawn. The broken file and the missing file leave their
    // boxes empty.
    QCOMPARE(photos, 1);
    // Neither the unreadable file nor the missing file raises any message.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestMemberSheets::nothingToPrintOrNoSector()
{
    // Opened without a sector and with no members, so the first relatorio call meets the "nothing
    // to print" check.
    QVERIFY(openForm(false));
    m_form->relatorio();
    addMember(QStringLiteral("Ana"));
    // With one male member listed under Homens, the second call gets past the record check and
    // stops at the missing sector. The record check therefore runs first.
    m_form->setSheets(TFFichaMembro::Sheets::Homens);
    m_form->relatorio();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({info(QStringLiteral("Não há registro para impressão!")),
                                                   info(QStringLiteral("Escolha o Setor!!"))}));
    // After the sector refusal, the keyboard focus is on the sector combo.
    QCOMPARE(QApplication::focusWidget(), m_form->findChild<QWidget*>(QStringLiteral("setorCombo")));
}

void TestMemberSheets::countFollowsTheCongregationChosen()
{
    addMember(QStringLiteral("Ana"));
    addMember(QStringLiteral("Bia"));
    // A member of the other congregation, inserted directly so it does not take addMember's
    // default congregation.
    m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Noé"}, {"CodIgr", m_norte}, {"Membro", 1}});
    QVERIFY(openForm());
    const QLineEdit* count = REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit");
    QCOMPARE(count->text(), QStringLiteral("000002"));
    // Picking the other congregation reloads the member list and the count.
    chooseText(m_form->findChild<QComboBox*>(QStringLiteral("igrejaCombo")), QStringLiteral("Congregação Norte"));
    QCOMPARE(m_form->members().recordCount(), 1);
    QCOMPARE(count->text(), QStringLiteral("000001"));
    const std::optional<report::RenderedDocument> doc = m_form->document();
    QVERIFY(doc);
    QVERIFY(placeOf(*doc, 0, QStringLiteral("Noé")));
    // The sheet also prints the name of the congregation picked, not the one bound in TDm.
    QVERIFY(placeOf(*doc, 0, QStringLiteral("Congregação Norte")));
}

void TestMemberSheets::positionIsSavedOrOfferedOnClose()
{
    // EtiqTop is a column of the same TbConFig row that this form does not edit. It is used to see
    // whether a save overwrites other columns.
    m_db->update(QStringLiteral("TbConFig"), {}, {{"TopFichaMembro", 14}, {"LeftFichaMembro", 6}, {"EtiqTop", 2.5}});
    QVERIFY(openForm(false));
    QCOMPARE(REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->value(), 14);
    QCOMPARE(REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin")->value(), 6);
    auto* save = REQUIRE_CHILD(QToolButton, m_form.get(), "salvarButton");
    // The save button stays disabled until a spin box changes.
    QVERIFY(!save->isEnabled());
    REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin")->setValue(8);
    QVERIFY(save->isEnabled());
    // The credential program saves its own settings of the shared row while this window is open.
    m_db->update(QStringLiteral("TbConFig"), {}, {{"EtiqTop", 3.5}});
    // Answers yes to the save question that closing the form raises.
    m_dialogs.queueAnswer(true);
    m_form->close();
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().text,
             QStringLiteral("Você fez alterações no posicionamento do relatório!\nDeseja Salvar?"));
    // The top offset is still 14, so the row is found by TopFichaMembro = 14, and its left offset
    // now reads 8.
    QCOMPARE(m_db->lookup(QStringLiteral("TbConFig"), "TopFichaMembro", 14, "LeftFichaMembro").toInt(), 8);
    // The other settings of the shared row stay as the other program left them.
    QCOMPARE(m_db->lookup(QStringLiteral("TbConFig"), "TopFichaMembro", 14, "EtiqTop").toDouble(), 3.5);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMemberSheets)
#include "tst_membersheets.moc"
