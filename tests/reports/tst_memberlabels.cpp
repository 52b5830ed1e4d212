/*
 * Drives the member-label form TFEtiqMem through its widgets and checks its listing, its refusals
 * and where the printed labels land. Each test gets a fresh ListingFixture in init, and open<Form>
 * builds the form on the fixture's data module and shows it. The helpers find the congregation
 * combo, the kind chooser and the toolbar actions by object name, so they work only after open has
 * set m_form.
 */
#include "FormTesting.h"
#include "ListingFixture.h"
#include "forms/KindChooser.h"
#include "platform/db/Database.h"
#include "reports/TFEtiqMem.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

#include <memory>

using forms::KindChooser;
using reports::TFEtiqMem;

class TestMemberLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void memberLabelsStartState();
    void memberLabelsChecks();
    void memberLabelPositions_data();
    void memberLabelPositions();

private:
    // Returns null when the form could not be shown, so QVERIFY(open<...>()) fails the test;
    // m_form owns the form either way.
    template <class Form> Form* open()
    {
        m_form = std::make_unique<Form>(m_data->dm());
        return showActive(*m_form) ? static_cast<Form*>(m_form.get()) : nullptr;
    }
    QComboBox* congregation() const { return require<QComboBox>(m_form.get(), QStringLiteral("lookupIgreja")); }
    KindChooser* kind() const { return require<KindChooser>(m_form.get(), QStringLiteral("membroCombo")); }
    QAction* action(const char* name) const { return require<QAction>(m_form.get(), QString::fromLatin1(name)); }

    std::unique_ptr<ListingFixture> m_data;
    std::unique_ptr<QDialog> m_form;
};

void TestMemberLabels::init()
{
    m_data = std::make_unique<ListingFixture>();
}

// The form was built on m_data's data module, so it is destroyed first.
void TestMemberLabels::cleanup()
{
    m_form.reset();
    m_data.reset();
}

void TestMemberLabels::memberLabelsStartState()
{
    // The congregation is set before the form opens; the combo then starts on it and the grid
    // already lists its one member.
    QVERIFY(m_data->dm().setCurrentCongregation(m_data->congregation(QStringLiteral("Sião"))));
    QVERIFY(open<TFEtiqMem>());
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Etiquetas de Membros"));
    QCOMPARE(kind()->code(), 1);
    QCOMPARE(congregation()->currentText(), QStringLiteral("Sião"));
    QCOMPARE(gridColumn(m_form.get(), 1), QStringList{"Fábio de Sião"});
    // At opening the grid is filled but preview stays off until a search; after a search preview
    // turns on and search turns off, and changing a criterion turns preview off again.
    QVERIFY(!action("visualizarAction")->isEnabled());
    QVERIFY(action("pesquisarAction")->isEnabled());

    chooseText(congregation(), QStringLiteral("Betel"));
    QVERIFY(!action("visualizarAction")->isEnabled());
    action("pesquisarAction")->trigger();
    QCOMPARE(gridColumn(m_form.get(), 1), (QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza"}));
    QVERIFY(action("visualizarAction")->isEnabled());
    QVERIFY(!action("pesquisarAction")->isEnabled());
    chooseText(kind(), QStringLiteral("Inativo"));
    QVERIFY(!action("visualizarAction")->isEnabled());
    action("pesquisarAction")->trigger();
    QCOMPARE(gridColumn(m_form.get(), 1), QStringList{"Daniel Inativo"});
    // None of these steps may show a message.
    QVERIFY(m_data->dialogs().texts().isEmpty());
}

void TestMemberLabels::memberLabelsChecks()
{
    QVERIFY(open<TFEtiqMem>());
    kind()->clearChoice();
    congregation()->setCurrentIndex(-1);
    action("pesquisarAction")->trigger();
    // Kind is checked before congregation: with both empty, the first search stops at the kind and
    // moves focus there, and the congregation message comes only from the second search.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(kind()));
    chooseText(kind(), QStringLiteral("Ativo"));
    action("pesquisarAction")->trigger();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(congregation()));
    QCOMPARE(m_data->dialogs().texts(), (QStringList{"Defina o campo membro!", "Defina o campo igreja!"}));
    // Neither refused search empties the grid.
    QCOMPARE(gridColumn(m_form.get(), 1).size(), 3);
}

void TestMemberLabels::memberLabelPositions_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("height");

    // The test reads a zero height as the sheet's own row pitch and otherwise scales the pitch by
    // height/100, so 90 gives a factor of 0.9.
    QTest::newRow("as the sheet says") << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("calibrated") << 2.5 << 1.25 << 3.0 << 90.0;
}

void TestMemberLabels::memberLabelPositions()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, gap);
    QFETCH(double, height);

    // The empty filter updates every row of TbConFig, and the offsets are written before the form
    // is built.
    m_data->db().update(QStringLiteral("TbConFig"), {},
                        {{"EtiqLeft", left}, {"EtiqTop", top}, {"EtiqEpaco", gap}, {"EtiqAltura", height}});
    QVERIFY(open<TFEtiqMem>());
    // Changed after opening but before the search, so the printed address can only come from what
    // the search reads.
    m_data->db().update(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Álvaro Lima")),
                        {{"CdCidade", 901}, {"Cep", "13001-000"}});
    action("pesquisarAction")->trigger();
    const report::RenderedDocument doc = static_cast<TFEtiqMem*>(m_form.get())->document(ListingFixture::PrintedAt);
    QCOMPARE(int(doc.pageSize.id()), int(QPageSize::Letter));
    QCOMPARE(doc.pages.size(), 1);

    // Letter is 215.9 mm wide: 4 mm at the left and 12.5 at the right leave 12 mm between the columns.
    const double factor = height == 0 ? 1.0 : height / 100;
    // Top-left of a label in mm: with the calibrated row, column 1 row 0 is x = 4 + 2.5 + 108.7 =
    // 115.2, y = 12.5 + 1.25 = 13.75, and column 0 row 1 has y = 13.75 + 25.1 × 0.9 = 36.34.
    const auto corner = [&](int column, int row) {
        return QPointF(4.0 + left + column * (93.7 + 12.0 + gap), 12.5 + top + row * 25.1 * factor);
    };
    const auto near = [](const QPointF& a, const QPointF& b) {
        return qAbs(a.x() - b.x()) <= 0.1 && qAbs(a.y() - b.y()) <= 0.1;
    };
    // Offsets inside a label are added unscaled, so height changes only the distance between rows,
    // not where the lines sit within a label.
    const struct {
        QString text;
        int column, row;
        QPointF offset;
    } expected[] = {
        {"Álvaro Lima", 0, 0, {0, 2.6}},   {"Rua C, 9", 0, 0, {0, 7.7}},     {"Centro", 0, 0, {0, 12.7}},
        {"13001-000", 0, 0, {0, 17.7}},    {"Campinas", 0, 0, {21.2, 17.7}}, {"SP", 0, 0, {78.3, 17.7}},
        {"Beatriz Ramos", 1, 0, {0, 2.6}}, {"Carlos Souza", 0, 1, {0, 2.6}}, {"Rua B, 5", 0, 1, {0, 7.7}},
    };
    for (const auto& e : expected) {
        // Finds the item by its text on the first page; on failure the message gives the found and
        // the expected position.
        const QRectF rect = itemRect(doc, 0, e.text);
        const QPointF want = corner(e.column, e.row) + e.offset;
        QVERIFY2(near(rect.topLeft(), want), qPrintable(QStringLiteral("%1 at %2,%3; expected %4,%5")
                                                            .arg(e.text)
                                                            .arg(rect.left())
                                                            .arg(rect.top())
                                                            .arg(want.x())
                                                            .arg(want.y())));
    }
}

QTEST_MAIN(TestMemberLabels)
#include "tst_memberlabels.moc"
