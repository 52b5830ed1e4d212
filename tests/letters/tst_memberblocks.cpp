/*
 * Tests TFFichaMem2, which searches the members of one congregation by registration kind and lays
 * them out as fixed-height blocks on a rendered page. init creates two congregations and a TDm
 * over a fresh installation, and addMember puts members into TbCad. The search refuses to run
 * until both a congregation and a kind are chosen, moving focus to the combo box still missing.
 * Once it runs, blocks are checked by their positions relative to each other and to fixed expected
 * coordinates.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "letters/MemberBlocks.h"
#include "letters/TFFichaMem2.h"
#include "platform/os/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::MemberBlocks;
using Entry = ui::ScriptedDialogs::Entry;
using report::RenderedItem;

namespace {

// The fixed moment the installation's clock reports.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));

Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Top-left corner of the first text item on the page matching text exactly, or nullopt when none
// does.
std::optional<QPointF> placeOf(const report::RenderedDocument& doc, int page, const QString& text)
{
    for (const RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == RenderedItem::Kind::Text && item.lines.join(u' ') == text)
            return item.rect.topLeft();
    return std::nullopt;
}

} // namespace

// "Ficha 2": the search and its compact blocks.
class TestMemberBlocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchNeedsCongregationAndKind();
    void listsOneKindInBlocks();

private:
    int addMember(const QString& name, const QVariantMap& more = {});

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    // Two congregations, so a search on one can be seen to skip members of the other.
    int m_sede = 0, m_norte = 0;
};

void TestMemberBlocks::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestMemberBlocks::cleanup()
{
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

int TestMemberBlocks::addMember(const QString& name, const QVariantMap& more)
{
    // Defaults are Sede Central and Membro 1; entries in more overwrite them, since
    // QVariantMap::insert replaces an existing key.
    QVariantMap values{{"Nome", name}, {"CodIgr", m_sede}, {"Membro", 1}};
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    return int(m_db->insert(QStringLiteral("TbCad"), values));
}

void TestMemberBlocks::searchNeedsCongregationAndKind()
{
    letters::TFFichaMem2 form(*m_dm);
    QVERIFY(showActive(form));
    // With no congregation: first message, focus on igrejaCombo.
    form.search();
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("igrejaCombo")));
    chooseText(form.findChild<QComboBox*>(QStringLiteral("igrejaCombo")), QStringLiteral("Sede Central"));
    // With a congregation but no kind: second message, focus on membrosCombo.
    form.search();
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("membrosCombo")));
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({info(QStringLiteral("Qual igreja deseja pesquisar?")),
                                                   info(QStringLiteral("Defina a forma de cadastro!"))}));
    // Neither refused search opened the member query.
    QVERIFY(!form.members().isActive());
}

void TestMemberBlocks::listsOneKindInBlocks()
{
    const int city = int(m_db->insert(QStringLiteral("TbCidade"), {{"Cidade", "Recife"}, {"UF", "PE"}}));
    // Ana has a birth city so her block shows "Recife - PE"; Bia has none, Caio has Membro 4 and
    // Noé is in the other congregation.
    addMember(QStringLiteral("Ana"), {{"CdCidNasc", city}, {"RGI", "123"}});
    addMember(QStringLiteral("Bia"));
    addMember(QStringLiteral("Caio"), {{"Membro", 4}});
    m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Noé"}, {"CodIgr", m_norte}, {"Membro", 1}});
    letters::TFFichaMem2 form(*m_dm);
    QVERIFY(showActive(form));

    // Before any search: one page, its heading, the title strip and one empty block.
    report::RenderedDocument doc = form.document();
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(placeOf(doc, 0, QStringLiteral("FICHA DE MEMBROS")));
    QCOMPARE(doc.pageTexts(0).count(QStringLiteral("Nome")), 1);
    // No " - " yet, as no birth place is printed.
    QVERIFY(!doc.pageTexts(0).contains(QStringLiteral(" - ")));

    chooseText(form.findChild<QComboBox*>(QStringLiteral("igrejaCombo")), QStringLiteral("Sede Central"));
    // Choosing in igrejaCombo also sets the data module's current congregation.
    QCOMPARE(m_dm->currentCongregation(), m_sede);
    chooseText(form.findChild<QComboBox*>(QStringLiteral("membrosCombo")), QStringLiteral("Ativo"));
    auto* search = REQUIRE_CHILD(QToolButton, &form, "pesquisarButton");
    search->click();
    // A finished search disables its button until the criteria change.
    QVERIFY(!search->isEnabled());
    // Only Ana and Bia: Caio's Membro 4 and Noé's congregation keep them out.
    QCOMPARE(form.members().recordCount(), 2);
    doc = form.document();
    QVERIFY(placeOf(doc, 0, QStringLiteral("Sede Central")));
    const std::optional<QPointF> ana = placeOf(doc, 0, QStringLiteral("Ana"));
    const std::optional<QPointF> bia = placeOf(doc, 0, QStringLiteral("Bia"));
    QVERIFY(ana && bia);
    // Bia's block starts exactly one BlockHeight below Ana's.
    QVERIFY(qAbs(bia->y() - ana->y() - MemberBlocks::BlockHeight) < 0.1);
    // Ana's name is expected at x 18.2, written as 10 + 8.2.
    QVERIFY(qAbs(ana->x() - (10 + 8.2)) < 0.1);
    const std::optional<QPointF> born = placeOf(doc, 0, QStringLiteral("Recife - PE"));
    QVERIFY(born);
    // The birth place sits at x 27.7 and 8.5 below the name, inside the same block.
    QVERIFY(qAbs(born->x() - (10 + 17.7)) < 0.1 && qAbs(born->y() - ana->y() - 8.5) < 0.1);
    QCOMPARE(doc.pageTexts(0).count(QStringLiteral(" - ")), 1); // Bia has no birth place

    REQUIRE_CHILD(QCheckBox, &form, "todosCheck")->setChecked(true);
    QVERIFY(search->isEnabled());
    search->click();
    // The widened search returns three rows.
    QCOMPARE(form.members().recordCount(), 3);
}

QTEST_MAIN(TestMemberBlocks)
#include "tst_memberblocks.moc"
