/*
 * Tests the age search screen and its helpers against a clock fixed on 15 March 2026. It covers
 * the age in years that AgeList shows, the birth-date bounds AgeSearch derives from an age range,
 * the order of the screen's input checks, search, cancel and reordering, both reports, and the age
 * update that writes Idade and records its date in an ini file. Each test gets a new installation
 * with Betel as the current congregation, and cleanup fails when the scripted dialogs report
 * unanswered questions. Members come from add, all in Betel with the same phones.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/AgeSearch.h"
#include "reports/TFIdade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using reports::AgeSearch;
using reports::TFIdade;

namespace {

// The day each test's clock starts on, so computed ages do not depend on when the tests run.
const QDate kToday(2026, 3, 15);

// Reads one column of the form's member grid as display text. The grid must exist, because
// require's result is dereferenced at once.
QStringList column(const QDialog* form, int col)
{
    const QAbstractItemModel* model = require<ui::DbGrid>(form, "membrosGrid")->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, col).data().toString());
    return out;
}

} // namespace

class TestAgeSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void computedAge_data();
    void computedAge();
    void bounds_data();
    void bounds();
    void checksInOrder_data();
    void checksInOrder();
    void searchCancelAndOrder();
    void reports();
    void ageUpdate();

private:
    int add(const QString& name, const QDate& birth, const QString& sex = QStringLiteral("F"), int kind = 1);
    TFIdade* open();
    void click(const char* name) { require<QAbstractButton>(m_form.get(), name)->click(); }

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFIdade> m_form;
    int m_betel = 0;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{QDateTime(kToday, QTime(10, 0))};
};

void TestAgeSearch::init()
{
    // Reset on every test because ageUpdate moves the clock into 2027.
    m_clock.set(QDateTime(kToday, QTime(10, 0)));
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    db::Database& db = m_installation->db();
    db.update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Central"}});
    m_betel = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Betel"}, {"Ativo", true}}));
    m_dm = std::make_unique<forms::TDm>(db);
    // A QVERIFY inside init fails the coming test when Betel cannot become current.
    QVERIFY(m_dm->setCurrentCongregation(m_betel));
}

void TestAgeSearch::cleanup()
{
    // Fails the test when any scripted question went unanswered, listing them joined by '|'. This
    // runs before the form is destroyed.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Teardown runs in reverse order of creation: the form needs the data module, and the data
    // module needs the installation's database.
    m_form.reset();
    m_dm.reset();
    m_installation.reset();
}

int TestAgeSearch::add(const QString& name, const QDate& birth, const QString& sex, int kind)
{
    // Every member is stored with Idade 99, an age no birth date here produces, so ageUpdate can
    // see which rows were recomputed.
    return int(m_installation->db().insert(QStringLiteral("TbCad"), {{"Nome", name},
                                                                     {"DataNascimento", birth},
                                                                     {"Sx", sex},
                                                                     {"Membro", kind},
                                                                     {"CodIgr", m_betel},
                                                                     {"Fone", "1111-2222"},
                                                                     {"Celular", "99999-0000"},
                                                                     {"Idade", 99}}));
}

TFIdade* TestAgeSearch::open()
{
    m_form = std::make_unique<TFIdade>(*m_dm);
    // Returns null when the form cannot be shown and activated, and callers stop on QVERIFY(form).
    return showActive(*m_form) ? m_form.get() : nullptr;
}

void TestAgeSearch::computedAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    // Born 16/03/2016, the birthday on 15/03/2026 is one day away, so the age is 9. Born
    // 29/02/2000, the age on 28/02/2025 is still 24 and becomes 25 on 1 March. On 29/02/2024 the
    // birthday falls that very day, giving 24. A missing birth date shows an empty text.
    QTest::newRow("ten tomorrow") << QDate(2016, 3, 16) << kToday << "9";
    QTest::newRow("ten today") << QDate(2016, 3, 15) << kToday << "10";
    QTest::newRow("56 since yesterday") << QDate(1970, 3, 14) << kToday << "56";
    QTest::newRow("29 February, common year, the 28th") << QDate(2000, 2, 29) << QDate(2025, 2, 28) << "24";
    QTest::newRow("29 February, common year, 1 March") << QDate(2000, 2, 29) << QDate(2025, 3, 1) << "25";
    QTest::newRow("29 February, leap year") << QDate(2000, 2, 29) << QDate(2024, 2, 29) << "24";
    QTest::newRow("a baby") << QDate(2026, 1, 2) << kToday << "0";
    QTest::newRow("no birth date") << QDate() << kToday << "";
}

void TestAgeSearch::computedAge()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(QString, age);
    add(QStringLiteral("Pessoa"), birth);
    // AgeList is given today explicitly, so the age is computed for that date and not for the
    // clock.
    reports::AgeList list(m_installation->db(), today);
    list.select({}, {{QStringLiteral("Nome")}});
    QCOMPARE(list.recordCount(), 1);
    QCOMPARE(list.displayText(QStringLiteral("IdadeAnos")), age);
}

void TestAgeSearch::bounds_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("lower");
    QTest::addColumn<QDate>("upper");
    // lower is the earliest birth date and upper the latest that still fall within the range. For
    // 0 to 0 on 15/03/2026, a birth on 16/03/2025 is still 0, and one on that very day is 0 too.
    QTest::newRow("0 to 0") << 0 << 0 << kToday << QDate(2025, 3, 16) << kToday;
    // A birth on 16/03/2015 is 10 until tomorrow, and a birth on 15/03/2017 turns 9 today.
    QTest::newRow("9 to 10") << 9 << 10 << kToday << QDate(2015, 3, 16) << QDate(2017, 3, 15);
    // In a common year both bounds fall on 28 February, and the member born on the 29th is 24 until 1 March.
    QTest::newRow("24 on 28/02/2025") << 24 << 24 << QDate(2025, 2, 28) << QDate(2000, 2, 29) << QDate(2001, 2, 28);
    // A birth on 02/03/1999 is 25 until tomorrow, and a birth on 01/03/2000 turns 25 today.
    QTest::newRow("25 on 01/03/2025") << 25 << 25 << QDate(2025, 3, 1) << QDate(1999, 3, 2) << QDate(2000, 3, 1);
    // On a leap day, 29/02/2023 does not exist, so the upper bound falls back to 28/02/2023 and
    // the lower bound is 01/03/2022.
    QTest::newRow("from a leap day") << 1 << 1 << QDate(2024, 2, 29) << QDate(2022, 3, 1) << QDate(2023, 2, 28);
}

void TestAgeSearch::bounds()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QDate, today);
    QFETCH(QDate, lower);
    QFETCH(QDate, upper);
    // After checking the derived dates, a member is seeded on each bound and one day outside each.
    // Only the two inside may be listed.
    const AgeSearch::Bounds b = AgeSearch::bounds(from, to, today);
    QCOMPARE(b.lower, lower);
    QCOMPARE(b.upper, upper);
    add(QStringLiteral("Dentro baixo"), lower);
    add(QStringLiteral("Dentro alto"), upper);
    add(QStringLiteral("Fora baixo"), lower.addDays(-1));
    add(QStringLiteral("Fora alto"), upper.addDays(1));
    reports::AgeList list(m_installation->db(), today);
    // Ordered by name, so "Dentro alto" comes before "Dentro baixo".
    list.select(AgeSearch::rangeCondition(from, to, today), {{QStringLiteral("Nome")}});
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row) {
        names.append(list.valueAt(row, QStringLiteral("Nome")).toString());
        const int age = list.valueAt(row, QStringLiteral("IdadeAnos")).toInt();
        // Apart from the names, each listed age must lie within from..to.
        QVERIFY2(age >= from && age <= to, qPrintable(names.last()));
    }
    QCOMPARE(names, (QStringList{"Dentro alto", "Dentro baixo"}));
}

void TestAgeSearch::checksInOrder_data()
{
    QTest::addColumn<bool>("congregation");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("sex");
    QTest::addColumn<bool>("kind");
    QTest::addColumn<QString>("message");
    // Each row keeps the earlier inputs broken or fixed so only one message shows: a missing
    // congregation is reported before the reversed range 10 to 9, which in turn comes before the
    // missing sex. Messages are compared exactly, including their spelling.
    QTest::newRow("no congregation") << false << "10"
                                     << "9" << false << false << "Qual Igreja gostaria de pesquisar?!";
    QTest::newRow("10 to 9") << true << "10"
                             << "9" << false << false << "Idande final menor que idade inicial!";
    QTest::newRow("no sex") << true << "9"
                            << "10" << false << false << "Escolha o Sexo!";
    QTest::newRow("no kind") << true << "9"
                             << "10" << true << false << "Escolha o tipo de membro!";
    QTest::newRow("9 to 10 accepted") << true << "9"
                                      << "10" << true << true << "";
    QTest::newRow("empty boxes are 0") << true << ""
                                       << "" << true << true << "";
}

void TestAgeSearch::checksInOrder()
{
    QFETCH(bool, congregation);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, sex);
    QFETCH(bool, kind);
    QFETCH(QString, message);
    // On kToday, Nove anos is 9 and the baby is 0. So 9 to 10 finds only the first, and empty
    // boxes, read as 0 to 0, find only the baby.
    add(QStringLiteral("Nove anos"), QDate(2016, 3, 16));
    add(QStringLiteral("Bebê"), QDate(2026, 1, 2));
    auto* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Consulta Por Idade"));
    if (!congregation)
        require<QComboBox>(form, "igrejaCombo")->setCurrentIndex(-1);
    require<QLineEdit>(form, "idadeInicioEdit")->setText(from);
    require<QLineEdit>(form, "idadeFimEdit")->setText(to);
    if (sex)
        chooseText(require<QComboBox>(form, "sexoCombo"), QStringLiteral("Todos"));
    if (kind)
        chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Ativo"));
    click("pesquisaButton");
    // A refused search shows exactly one message and leaves the grid empty. An accepted search
    // shows no message at all.
    QCOMPARE(m_dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty())
        QCOMPARE(column(form, 1), from.isEmpty() ? QStringList{"Bebê"} : QStringList{"Nove anos"});
    else
        QCOMPARE(column(form, 1), QStringList());
}

void TestAgeSearch::searchCancelAndOrder()
{
    // Ages on kToday: Carlos 35 but male, Beatriz 30, Ana 40, Dora none, Eva 36 but kind 2. Only
    // Ana and Beatriz meet 30 to 40, female and Ativo.
    add(QStringLiteral("Carlos"), QDate(1990, 5, 1), QStringLiteral("M"));
    add(QStringLiteral("Beatriz"), QDate(1995, 5, 1));
    add(QStringLiteral("Ana"), QDate(1985, 5, 1));
    add(QStringLiteral("Dora Sem Data"), QDate());
    add(QStringLiteral("Eva Removida"), QDate(1990, 1, 1), QStringLiteral("F"), 2);
    auto* form = open();
    QVERIFY(form);
    require<QLineEdit>(form, "idadeInicioEdit")->setText(QStringLiteral("30"));
    require<QLineEdit>(form, "idadeFimEdit")->setText(QStringLiteral("40"));
    chooseText(require<QComboBox>(form, "sexoCombo"), QStringLiteral("Feminino"));
    chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Ativo"));
    click("pesquisaButton");
    // The first order is by name, and column 4 holds the ages, oldest first here.
    QCOMPARE(column(form, 1), (QStringList{"Ana", "Beatriz"}));
    QCOMPARE(column(form, 4), (QStringList{"40", "30"}));
    QCOMPARE(require<QLabel>(form, "pesquisaLabel")->text(),
             QStringLiteral("Pesquisa: Idade de: 30 à 40 anos, Sexo: Feminino, Membro: Ativo"));
    // A completed search disables its own button and enables cancel; the cancel below swaps them
    // back.
    QVERIFY(!require<QAbstractButton>(form, "pesquisaButton")->isEnabled());
    QVERIFY(require<QAbstractButton>(form, "cancelarButton")->isEnabled());

    // orderBy(3) sorts by age, so Beatriz, at 30, now comes before Ana, at 40.
    form->orderBy(3);
    QCOMPARE(column(form, 1), (QStringList{"Beatriz", "Ana"})); // youngest first
    QCOMPARE(require<QLabel>(form, "ordemLabel")->text(), QStringLiteral("Ordem de dados: Idade"));

    // After cancel the grid lists Beatriz, Ana and Dora in age order, with Dora's empty age last.
    // Carlos and Eva are still not listed.
    click("cancelarButton");
    QCOMPARE(require<QLabel>(form, "pesquisaLabel")->text(), QStringLiteral("Consulta Geral !"));
    QCOMPARE(column(form, 1), (QStringList{"Beatriz", "Ana", "Dora Sem Data"}));
    QCOMPARE(column(form, 4).last(), QString()); // no birth date, no age
    QVERIFY(!require<QAbstractButton>(form, "cancelarButton")->isEnabled());
    QVERIFY(require<QAbstractButton>(form, "pesquisaButton")->isEnabled());
}

void TestAgeSearch::reports()
{
    add(QStringLiteral("Ana"), QDate(1985, 5, 1));
    add(QStringLiteral("Bruno"), QDate(1970, 3, 14), QStringLiteral("M"));
    auto* form = open();
    QVERIFY(form);
    // No search has run yet, so printing only shows the no-records message.
    form->printSimple();
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão"});
    // Every congregation, an age range of 0 to 120 (the start box left empty), both sexes and kind
    // Ativo: both members are listed.
    require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(true);
    require<QLineEdit>(form, "idadeFimEdit")->setText(QStringLiteral("120"));
    chooseText(require<QComboBox>(form, "sexoCombo"), QStringLiteral("Todos"));
    chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Ativo"));
    click("pesquisaButton");

    const report::RenderedDocument simple = form->simpleDocument();
    // A height of 297 mm, the A4 page height.
    QVERIFY(qAbs(simple.pageSizeMm().height() - 297) < 0.1);
    const QStringList page = simple.pageTexts(0);
    // Each text must appear verbatim on page one. "56" is Bruno's age on kToday, and the header
    // repeats the chosen filters.
    for (const char* t :
         {"Secretaria de Igrejas - Idade/Simples", "Todas Igrejas", "Todos Distritos", "!.!.!", "0  à  120 anos",
          "Ordem de dados: Nome - Sexo: Todos /  Membro: Ativo", "Reg.", "Sx", "56", "Registros: 2", "Pag.:1"})
        QVERIFY2(page.contains(QString::fromUtf8(t)), t);

    const QStringList details = form->detailsDocument().pageTexts(0);
    for (const char* t :
         {"Secretaria de Igrejas - Idade/Detalhes", "Data Nascimento", "Fone", "Celular", "14/03/1970", "99999-0000"})
        QVERIFY2(details.contains(QString::fromUtf8(t)), t);
    // The watcher rejects the preview once it shows modally, so printDetails returns without a
    // user.
    const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) { p.reject(); });
    form->printDetails();
}

void TestAgeSearch::ageUpdate()
{
    db::Database& db = m_installation->db();
    // On kToday: a birth on 14/03/1970 gives 56, on 16/03/2016 gives 9, on 16/03/2025 gives 0, on
    // 15/03/2025 gives 1 and on 29/02/2000 gives 26.
    const int turned = add(QStringLiteral("Fez 56 ontem"), QDate(1970, 3, 14));
    const int tomorrow = add(QStringLiteral("Faz 10 amanhã"), QDate(2016, 3, 16));
    const int baby = add(QStringLiteral("Bebê"), QDate(2025, 3, 16));
    const int one = add(QStringLiteral("Um ano hoje"), QDate(2025, 3, 15));
    const int none = add(QStringLiteral("Sem data"), QDate());
    const int leap = add(QStringLiteral("Bissexto"), QDate(2000, 2, 29));
    os::IniFile ini(AgeSearch::iniFile());
    // Before the first update the ini holds no valid date, so the label starts empty.
    QVERIFY(!ini.readDate(AgeSearch::iniSection(), AgeSearch::iniKey()).isValid());

    auto* form = open();
    QVERIFY(form);
    QCOMPARE(require<QLabel>(form, "ultimaAtualizacaoLabel")->text(), QString());
    click("atualizarIdadeButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Atualização da idade feita com sucesso!"});
    QVERIFY(!require<QPushButton>(form, "atualizarIdadeButton")->isEnabled());
    const auto age = [&](int registro) { return db.lookup(QStringLiteral("TbCad"), "Registro", registro, "Idade"); };
    QCOMPARE(age(turned), QVariant(56));
    QCOMPARE(age(tomorrow), QVariant(9));
    QCOMPARE(age(one), QVariant(1));
    QCOMPARE(age(leap), QVariant(26));
    // An age of 0 and a missing birth date both leave Idade null, replacing the 99 that add
    // stored.
    QVERIFY(age(baby).isNull());
    QVERIFY(age(none).isNull());
    QCOMPARE(ini.readDate(AgeSearch::iniSection(), AgeSearch::iniKey()), kToday);
    // The same entry read as text is day/month/year.
    QCOMPARE(ini.readString(AgeSearch::iniSection(), AgeSearch::iniKey()), QStringLiteral("15/03/2026"));
    QCOMPARE(require<QLabel>(form, "ultimaAtualizacaoLabel")->text(),
             QStringLiteral("Última atualização da idade: 15/03/2026"));

    // On a common year's 28 February the member born on the 29th has not had the birthday yet.
    m_clock.set(QDateTime(QDate(2027, 2, 28), QTime(9, 0)));
    // updateAges is called directly with the moved clock's day, not through the form.
    AgeSearch::updateAges(db, m_clock.today());
    QCOMPARE(age(leap), QVariant(26));
    AgeSearch::updateAges(db, QDate(2027, 3, 1));
    QCOMPARE(age(leap), QVariant(27));
}

QTEST_MAIN(TestAgeSearch)
#include "tst_agesearch.moc"
