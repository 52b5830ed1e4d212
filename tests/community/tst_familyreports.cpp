/*
 * Renders the family listing and the label sheet of community::FamilyReports against a fresh
 * TestInstallation database, then checks the texts, lines and positions they place. init seeds a
 * church name, two congregations, two ministries, one member status, a neighbourhood and a city.
 * Each test adds members and families through addMember and addFamily, renders with
 * FamilyReports::document or labels, and inspects the result through the reporttest helpers.
 * PrintedAt drives both the FixedClock and every render call. cleanup drops the installation, so
 * every test starts from the same seeded state.
 */
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "community/FamilyReports.h"
#include "platform/os/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>

#include <memory>

using Layout = community::FamilyReports::Layout;
using report::RenderedItem;

namespace {

// Congregation code given to every member, family and render call. The second congregation, 9,
// never receives rows.
const int Central = 4;
const QDateTime PrintedAt(QDate(2026, 3, 2), QTime(10, 15, 0));
// Tolerance for every coordinate comparison below. It is also the largest height a ruled line may
// have.
constexpr double Tol = 0.1;

// Lines under the family box that run across a whole column: the blank lines to write on.
int ruledLines(const report::RenderedDocument& doc, double width)
{
    int n = 0;
    // Only page 0 is scanned. A Line item counts when it is flat (height under Tol), its width
    // equals the column width within Tol, and its pen is thinner than 0.15. A missing page 0 gives
    // an empty page, and so 0.
    for (const RenderedItem& item : doc.pages.value(0).items)
        if (item.kind == RenderedItem::Kind::Line && qAbs(item.rect.height()) < Tol &&
            qAbs(item.rect.width() - width) < Tol && item.penWidth < 0.15)
            ++n;
    return n;
}

} // namespace

// Qt Test runs each private slot between init and cleanup. A _data slot feeds its rows to the slot
// of the same name.
class TestFamilyReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layouts_data();
    void layouts();
    void completePrintsEachMembersMinistryAndKeepsFamiliesWhole();
    void followsTheRegistersOrder_data();
    void followsTheRegistersOrder();
    void labelsOnTheStandardSheet();

private:
    // Fields passed in more are added to the defaults, or replace them, because
    // QVariantMap::insert overwrites equal keys.
    qint64 addMember(const QString& name, const QVariantMap& more = {});
    // The leader is linked as a family member only if it is also listed in members.
    qint64 addFamily(qint64 leader, const QString& name, const QString& address, const QList<qint64>& members);

    ui::ScriptedDialogs m_dialogs;
    // Frozen at the same moment that is handed to every report.
    os::FixedClock m_clock{PrintedAt};
    // Rebuilt in each init, so m_db is only valid between init and cleanup.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Row ids of the seeded ministries and status, filled by init.
    qint64 m_louvor = 0, m_jovens = 0, m_ativo = 0;
};

void TestFamilyReports::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Matriz"}});
    // Reg2 is given explicitly so that the Central constant matches the congregation used by the
    // helpers.
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Central}, {"Igreja", "Central"}, {"Ativo", true}});
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", 9}, {"Igreja", "Norte"}, {"Ativo", true}});
    m_louvor = m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Louvor"}});
    m_jovens = m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Jovens"}});
    m_ativo = m_db->insert(QStringLiteral("TbSituc"), {{"Situacao", "Comungante"}});
    // Neighbourhood 71 is the CdBai of every family, so its name prints for each one. City 300 is
    // used only by the label test.
    m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 71}, {"Bairro", "Farol"}});
    m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 300}, {"Cidade", "Maceió"}, {"UF", "AL"}});
}

void TestFamilyReports::cleanup()
{
    // Dropping the installation gives the next init an empty database. The dialog script is
    // cleared as well.
    m_installation.reset();
    m_dialogs.clear();
}

qint64 TestFamilyReports::addMember(const QString& name, const QVariantMap& more)
{
    // These defaults are why every listed member shows the status "Comungante".
    QVariantMap values{{"Nome", name}, {"Membro", 1}, {"CodIgr", Central}, {"CdSitu", m_ativo}};
    values.insert(more);
    return m_db->insert(QStringLiteral("TbCad"), values);
}

qint64 TestFamilyReports::addFamily(qint64 leader, const QString& name, const QString& address,
                                    const QList<qint64>& members)
{
    // The leader's name is stored in LidNom. The ordering test sorts on that column and on End.
    const qint64 fam =
        m_db->insert(QStringLiteral("TbFam"),
                     {{"CdIgr2", Central}, {"Lider", leader}, {"LidNom", name}, {"End", address}, {"CdBai", 71}});
    // One TbGrFam link row per member, all under Central.
    for (qint64 m : members)
        m_db->insert(QStringLiteral("TbGrFam"), {{"RegMem", m}, {"CodFam", fam}, {"CdIgr2", Central}});
    return fam;
}

void TestFamilyReports::layouts_data()
{
    // Per layout: the title, whether the congregation label and name show, whether member rows
    // show, whether leader names reach the right half (x > 105), and how many ruled lines follow
    // each family.
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("congregationBlock");
    QTest::addColumn<bool>("membersListed");
    QTest::addColumn<bool>("twoColumns");
    QTest::addColumn<int>("ruled");
    QTest::newRow("Minimo") << int(Layout::Minimo) << "Secretaria de Igrejas - Listagem de Familias - Minimo" << true
                            << true << true << 0;
    QTest::newRow("Simples") << int(Layout::Simples) << "Secretaria de Igrejas - Listagem de Familias - Simples" << true
                             << true << true << 4;
    // Same title as Simples. Only the congregation block, the ruled lines and a column gap of 5
    // instead of 6 set it apart.
    QTest::newRow("Simples s/ Linha") << int(Layout::SimplesSemLinha)
                                      << "Secretaria de Igrejas - Listagem de Familias - Simples" << false << true
                                      << true << 0;
    QTest::newRow("Completo") << int(Layout::Completo) << "Secretaria de Igrejas - Listagem de Familias - Completo"
                              << true << true << false << 3;
    QTest::newRow("Lider") << int(Layout::Lider) << "Secretaria de Igrejas - Listagem de Familias - Líder" << true
                           << false << false << 0;
}

void TestFamilyReports::layouts()
{
    QFETCH(int, layout);
    QFETCH(QString, title);
    QFETCH(bool, congregationBlock);
    QFETCH(bool, membersListed);
    QFETCH(bool, twoColumns);
    QFETCH(int, ruled);
    // One member with a ministry and a leader with a phone give each checked field a value.
    const qint64 filho = addMember(QStringLiteral("Pedro Filho"), {{"CdMin", m_jovens}});
    const qint64 pai = addMember(QStringLiteral("Paulo Pai"), {{"Fone", "3221-0000"}});
    addFamily(pai, QStringLiteral("Paulo Pai"), QStringLiteral("Rua do Sol, 10"), {filho});
    // Enough families for a second column or page, when the layout has one.
    for (int i = 0; i < 40; ++i)
        addFamily(addMember(QStringLiteral("Líder %1").arg(i, 2, 10, QLatin1Char('0'))),
                  QStringLiteral("Líder %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Rua %1").arg(i), {});
    // Ordered by CodFam, so the first family added lands on page 0.
    const report::RenderedDocument doc =
        community::FamilyReports::document(*m_db, Layout(layout), Central, "CodFam", PrintedAt);

    const QStringList first = doc.pageTexts(0);
    QVERIFY(first.contains(title));
    QCOMPARE(first.contains("Igreja:"), congregationBlock);
    QCOMPARE(first.contains("Central"), congregationBlock);
    QVERIFY(first.contains("Paulo Pai"));
    QVERIFY(first.contains("Rua do Sol, 10"));
    QVERIFY(first.contains("Farol"));
    QVERIFY(first.contains("3221-0000"));
    QCOMPARE(first.contains("Pedro Filho"), membersListed);
    QCOMPARE(first.contains("Comungante"), membersListed);
    // 41 = the family with a member plus the forty added in the loop. recordCount counts families,
    // not members.
    QCOMPARE(doc.recordCount, 41);
    bool rightColumn = false;
    for (const reporttest::Placed& t : reporttest::texts(doc))
        if (t.text.startsWith(QStringLiteral("Líder ")) && t.rect.left() > 105)
            rightColumn = true;
    QCOMPARE(rightColumn, twoColumns);
    // Column width: (190 - 6) / 2 = 92 for two columns, (190 - 5) / 2 = 92.5 for Simples s/ Linha,
    // and 190 for one column.
    const double cell = twoColumns ? (190 - (layout == int(Layout::SimplesSemLinha) ? 5 : 6)) / 2.0 : 190;
    // Every family of the first page is followed by its blank lines.
    int familiesOnFirstPage = 0;
    // Each family is counted once, by its leader's text. For example, Simples with 20 families on
    // page 0 must draw 4 × 20 = 80 ruled lines.
    for (const reporttest::Placed& t : reporttest::texts(doc))
        if (t.page == 0 && (t.text.startsWith(QStringLiteral("Líder ")) || t.text == "Paulo Pai"))
            ++familiesOnFirstPage;
    QCOMPARE(ruledLines(doc, cell), ruled * familiesOnFirstPage);
    // The "Registros: 41" total only has to appear on the last page.
    QVERIFY(doc.pageTexts(doc.pages.size() - 1).contains(QStringLiteral("Registros: 41")));
}

void TestFamilyReports::completePrintsEachMembersMinistryAndKeepsFamiliesWhole()
{
    // Twelve families of seven members: they cannot all fit on one page, and none may split.
    QHash<QString, QString> ministryOf;
    QHash<QString, QString> birthOf;
    // Ministries cycle by (f + m) % 3: 0 gives Louvor, 1 gives Jovens, 2 gives none. For example,
    // family 1, member 2 gives 3 % 3 = 0, so Louvor. Year 1990 + m and month 1 + f make every
    // birth date unique.
    for (int f = 0; f < 12; ++f) {
        QList<qint64> members;
        for (int m = 0; m < 6; ++m) {
            const QString name = QStringLiteral("F%1 Membro %2").arg(f, 2, 10, QLatin1Char('0')).arg(m);
            const qint64 ministry = (f + m) % 3 == 0 ? m_louvor : (f + m) % 3 == 1 ? m_jovens : 0;
            // A null QVariant leaves CdMin empty.
            members << addMember(name, {{"CdMin", ministry == 0 ? QVariant() : QVariant(ministry)},
                                        {"DataNascimento", QDate(1990 + m, 1 + f, 10)}});
            birthOf.insert(name, QDate(1990 + m, 1 + f, 10).toString("dd/MM/yyyy"));
            // Keyed by member name. Leaders are absent from this map, so the line checks below
            // skip them.
            ministryOf.insert(name, ministry == m_louvor ? "Louvor" : ministry == m_jovens ? "Jovens" : QString());
        }
        const QString leader = QStringLiteral("F%1 Líder").arg(f, 2, 10, QLatin1Char('0'));
        addFamily(addMember(leader), leader, QStringLiteral("Rua %1").arg(f), members);
    }
    const report::RenderedDocument doc =
        community::FamilyReports::document(*m_db, Layout::Completo, Central, "CodFam", PrintedAt);
    QVERIFY(doc.pages.size() > 1);

    const QVector<reporttest::Placed> all = reporttest::texts(doc);
    for (int f = 0; f < 12; ++f) {
        // The two-digit prefix keeps "F01 " from matching "F10 ". Leader and members must all sit
        // on one page.
        const QString prefix = QStringLiteral("F%1 ").arg(f, 2, 10, QLatin1Char('0'));
        QSet<int> pages;
        for (const reporttest::Placed& t : all)
            if (t.text.startsWith(prefix))
                pages.insert(t.page);
        QVERIFY2(pages.size() == 1, qPrintable(prefix));
    }
    for (const reporttest::Placed& t : all) {
        if (!ministryOf.contains(t.text))
            continue;
        // The ministry and the birth date print on the member's own line.
        QString onLine;
        QStringList line;
        // Texts on the same page whose top lies within Tol of the member's top form that member's
        // line. The text starting right of x = 140 is the ministry, and it stays empty when there
        // is none.
        for (const reporttest::Placed& o : all)
            if (o.page == t.page && qAbs(o.rect.top() - t.rect.top()) < Tol) {
                line << o.text;
                if (o.rect.left() > 140)
                    onLine = o.text;
            }
        QCOMPARE(onLine, ministryOf.value(t.text));
        QVERIFY2(line.contains(birthOf.value(t.text)), qPrintable(line.join(u'|')));
        // The status comes from addMember's default.
        QVERIFY(line.contains(QStringLiteral("Comungante")));
    }
}

void TestFamilyReports::followsTheRegistersOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("leaders");
    // Insertion order is Z, Â, B. By LidNom the Â name must sort with A, before B. By End,
    // "Avenida A" < "Rua B" < "Rua C".
    QTest::newRow("code") << "CodFam" << QStringList{"Zuleica", "Ângela", "Bruno"};
    QTest::newRow("name") << "LidNom" << QStringList{"Ângela", "Bruno", "Zuleica"};
    QTest::newRow("address") << "End" << QStringList{"Bruno", "Zuleica", "Ângela"};
}

void TestFamilyReports::followsTheRegistersOrder()
{
    QFETCH(QString, order);
    QFETCH(QStringList, leaders);
    addFamily(addMember("Zuleica"), "Zuleica", "Rua B", {});
    addFamily(addMember("Ângela"), "Ângela", "Rua C", {});
    addFamily(addMember("Bruno"), "Bruno", "Avenida A", {});
    const report::RenderedDocument doc =
        community::FamilyReports::document(*m_db, Layout::Lider, Central, order, PrintedAt);
    QStringList got;
    for (const QString& t : doc.pageTexts(0))
        if (leaders.contains(t))
            got << t;
    QCOMPARE(got, leaders);
}

void TestFamilyReports::labelsOnTheStandardSheet()
{
    // Only this leader's member row has a Cep and city 300, and the first label takes them from
    // it.
    const qint64 ana = addMember("Ana Lima", {{"Cep", "57000-100"}, {"CdCidade", 300}});
    addFamily(ana, "Ana Lima", "Rua do Sol, 10", {});
    addFamily(addMember("Bia Souza"), "Bia Souza", "Rua da Lua, 5", {});
    const report::RenderedDocument doc = community::FamilyReports::labels(*m_db, Central, "CodFam", PrintedAt);
    QCOMPARE(doc.pages.size(), 1);
    const QSizeF paper = doc.pageSizeMm();
    QVERIFY(qAbs(paper.width() - 215.9) < 0.5 && qAbs(paper.height() - 279.4) < 0.5); // Letter
    // Returns (-1, -1) when the text is absent, so the check fails and prints the position.
    const auto at = [&](const QString& text) {
        const auto found = reporttest::findText(doc, text);
        return found ? found->item.rect.topLeft() : QPointF(-1, -1);
    };
    // First label at the sheet's corner (4, 12.5), the second one column over (109.9 mm further).
    const QList<std::tuple<QString, double, double>> expected{
        {"Ana Lima", 4, 12.5 + 2.4},      {"Rua do Sol, 10", 4, 12.5 + 7.4},   {"Farol", 4, 12.5 + 12.4},
        {"57000-100", 4, 12.5 + 17.5},    {"Maceió", 4 + 21.2, 12.5 + 17.5},   {"AL", 4 + 84.7, 12.5 + 17.5},
        {"Bia Souza", 113.9, 12.5 + 2.4}, {"Rua da Lua, 5", 113.9, 12.5 + 7.4}};
    for (const auto& [text, x, y] : expected) {
        const QPointF p = at(text);
        QVERIFY2(qAbs(p.x() - x) < Tol && qAbs(p.y() - y) < Tol,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(text).arg(p.x()).arg(p.y())));
    }
}

QTEST_MAIN(TestFamilyReports)
#include "tst_familyreports.moc"
