/*
 * Tests the birthday screen and the birthday table it reads. rebuild fills TbAniv from the
 * register, month and period searches filter that table, and the first, second and label documents
 * and the letters hook receive the listed rows. init seeds two congregations, seven people plus a
 * pastor with full addresses, rebuilds the table once and makes Betel current, with the clock
 * fixed on 15 March 2026. Each test opens its own form through open. cleanup removes the letters
 * opener so one test's hook cannot reach the next, then checks that no scripted question was left
 * unanswered.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "datastore/BirthdayPerson.h"
#include "forms/TDm.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/BirthdayLetters.h"
#include "reports/BirthdayTable.h"
#include "reports/TFAnivers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using reports::TFAnivers;

namespace {

// name, birth date, kind, congregation ("Betel" or "Sião")
struct Person {
    const char* name;
    QDate birth;
    int kind;
    const char* congregation;
};

// The people cover the edge cases: a 29 February birth, a removed member (kind 2), a member
// without a date, birthdays in January, February and December, and Gil, Sião's only member, born
// in March.
const Person kPeople[] = {
    {"Ana Bissexta", QDate(2000, 2, 29), 1, "Betel"},    {"Bruno Fevereiro", QDate(1990, 2, 1), 1, "Betel"},
    {"Carla Removida", QDate(1985, 2, 28), 2, "Betel"},  {"Davi Sem Data", QDate(), 1, "Betel"},
    {"Elisa Dezembro", QDate(1970, 12, 20), 1, "Betel"}, {"Fábio Janeiro", QDate(1980, 1, 5), 1, "Betel"},
    {"Gil Sião", QDate(1975, 3, 7), 1, "Sião"},
};

// Display texts of one column of the birthday grid. Column 0 holds the day and month, column 1 the
// name.
QStringList column(const QDialog* form, int col)
{
    const QAbstractItemModel* model = require<ui::DbGrid>(form, "aniversariantesGrid")->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, col).data().toString());
    return out;
}

} // namespace

class TestBirthdays : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rebuildIsRepeatableAndSkipsDeletedMembers();
    void monthSearches_data();
    void monthSearches();
    void monthSearchRefusals_data();
    void monthSearchRefusals();
    void periods_data();
    void periods();
    void boxesCheckedOnLeaving();
    void kindRequeriesAtOnce();
    void reportsAndLabels();
    void lettersGetTheList();

private:
    TFAnivers* open();
    void click(const char* name) { require<QAbstractButton>(m_form.get(), name)->click(); }
    QString panel(int n) const { return require<QLabel>(m_form.get(), QStringLiteral("painel%1Label").arg(n))->text(); }
    QStringList aniv() const;

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFAnivers> m_form;
    QHash<QString, int> m_reg2, m_member;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
};

void TestBirthdays::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    db::Database& db = m_installation->db();
    db.update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Central"}, {"Cidade", "Campinas"}});
    const int bairro = int(db.insert(QStringLiteral("TbBairro"), {{"Bairro", "Centro"}}));
    const int cidade = int(db.insert(QStringLiteral("TbCidade"), {{"Cidade", "Campinas"}, {"UF", "SP"}}));
    const int campo = int(db.insert(QStringLiteral("TbCampo"), {{"Campo", "Campo Norte"}}));
    const int louvor = int(db.insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Louvor"}}));
    // The pastor is a TbCad row with no congregation. That is why rebuild reports one row more
    // than kPeople.
    const int pastor = int(db.insert(QStringLiteral("TbCad"), {{"Nome", "Pr. Jonas"}}));
    m_reg2["Betel"] = int(db.insert(QStringLiteral("TbIgr2"),
                                    {{"Igreja", "Betel"}, {"Ativo", true}, {"CdCampo", campo}, {"CdPastor", pastor}}));
    m_reg2["Sião"] = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sião"}, {"Ativo", true}}));
    for (const Person& p : kPeople)
        m_member[QString::fromUtf8(p.name)] =
            int(db.insert(QStringLiteral("TbCad"), {{"Nome", QString::fromUtf8(p.name)},
                                                    {"DataNascimento", p.birth},
                                                    {"Membro", p.kind},
                                                    {"CodIgr", m_reg2[QString::fromUtf8(p.congregation)]},
                                                    {"Fone", "1111-2222"},
                                                    {"Celular", "99999-0000"},
                                                    {"FoneComercial", "3333-4444"},
                                                    {"Sx", "F"},
                                                    {"Endereco", "Rua das Flores, 10"},
                                                    {"CdBai", bairro},
                                                    {"CdCidade", cidade},
                                                    {"Cep", "13000-000"},
                                                    {"CdMin", louvor}}));
    // rebuild returns the number of rows it wrote: the seven people and the pastor.
    QCOMPARE(reports::BirthdayTable::rebuild(db), int(std::size(kPeople)) + 1);
    m_dm = std::make_unique<forms::TDm>(db);
    QVERIFY(m_dm->setCurrentCongregation(m_reg2["Betel"]));
}

void TestBirthdays::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // An empty function removes the letters opener; without one, a new form opens with the letters
    // button disabled.
    reports::setBirthdayLettersOpener({});
    m_form.reset();
    m_dm.reset();
    m_installation.reset();
}

TFAnivers* TestBirthdays::open()
{
    m_form = std::make_unique<TFAnivers>(*m_dm);
    return showActive(*m_form) ? m_form.get() : nullptr;
}

QStringList TestBirthdays::aniv() const
{
    // Reads TbAniv back ordered by member key, as "Registro|DatAniv|Memb|CdIgr2" strings, so whole
    // snapshots can be compared.
    db::Query q(m_installation->db());
    q.setDefinition({.from = QStringLiteral("TbAniv"),
                     .select = {QStringLiteral("Registro"), QStringLiteral("DatAniv"), QStringLiteral("Memb"),
                                QStringLiteral("CdIgr2")},
                     .order = {{QStringLiteral("Registro")}}});
    q.open();
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out.append(QStringList{q.valueAt(row, "Registro").toString(), q.valueAt(row, "DatAniv").toString(),
                               q.valueAt(row, "Memb").toString(), q.valueAt(row, "CdIgr2").toString()}
                       .join(u'|'));
    return out;
}

void TestBirthdays::rebuildIsRepeatableAndSkipsDeletedMembers()
{
    db::Database& db = m_installation->db();
    const QStringList first = aniv();
    // DatAniv is stored month first, as 02/29, and is empty for a member without a birth date.
    QVERIFY(first.contains(QStringLiteral("%1|02/29|1|%2").arg(m_member["Ana Bissexta"]).arg(m_reg2["Betel"])));
    QVERIFY(first.contains(QStringLiteral("%1||1|%2").arg(m_member["Davi Sem Data"]).arg(m_reg2["Betel"])));
    QVERIFY(first.contains(QStringLiteral("%1|02/28|2|%2").arg(m_member["Carla Removida"]).arg(m_reg2["Betel"])));

    // A change in the register reaches the row; a deleted member's row stays but is never listed.
    db.update(QStringLiteral("TbCad"), db::Filter::eq("Registro", m_member["Bruno Fevereiro"]),
              {{"DataNascimento", QDate(1990, 3, 2)}, {"Membro", 3}});
    db.remove(QStringLiteral("TbCad"), db::Filter::eq("Registro", m_member["Elisa Dezembro"]));
    auto* form = open();
    QVERIFY(form);
    form->rebuild();
    QCOMPARE(m_dialogs.texts(), QStringList{"Atualização Aniversariantes Concluido!"});
    const QStringList second = aniv();
    // The deleted member's TbAniv row is kept, so the row count stays the same.
    QCOMPARE(second.size(), first.size());
    QVERIFY(second.contains(QStringLiteral("%1|03/02|3|%2").arg(m_member["Bruno Fevereiro"]).arg(m_reg2["Betel"])));
    // A second rebuild on unchanged data yields the identical snapshot.
    form->rebuild();
    QCOMPARE(aniv(), second);

    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(true);
    // With every member of every congregation listed, Elisa is absent, yet the grid holds as many
    // rows as kPeople.
    QVERIFY(!column(form, 1).contains(QStringLiteral("Elisa Dezembro")));
    QCOMPARE(column(form, 1).size(), int(std::size(kPeople)));
    // Elsewhere dates still show day first.
    QCOMPARE(column(form, 0).last(), QStringLiteral("07/03"));
}

void TestBirthdays::monthSearches_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("todasIgrejas");
    QTest::addColumn<QString>("kind"); // empty: "Todos Membros"
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("panels");
    QTest::newRow("February, the 29th and removed members")
        << "Fevereiro" << false << "" << QStringList{"Bruno Fevereiro", "Carla Removida", "Ana Bissexta"}
        << QStringList{"Igreja: Betel - Membros: Todos Membros", "Mês: Fevereiro", "3 Reg."};
    QTest::newRow("February, one kind") << "Fevereiro" << false << "Ativo"
                                        << QStringList{"Bruno Fevereiro", "Ana Bissexta"}
                                        << QStringList{"Igreja: Betel - Membros: Ativo", "Mês: Fevereiro", "2 Reg."};
    QTest::newRow("Indefinidos") << "Indefinidos" << false << "" << QStringList{"Davi Sem Data"}
                                 << QStringList{"Igreja: Betel - Membros: Todos Membros", "Mês: Indefinidos", "1 Reg."};
    QTest::newRow("Anual") << "Anual" << false << ""
                           << QStringList{"Fábio Janeiro", "Bruno Fevereiro", "Carla Removida", "Ana Bissexta",
                                          "Elisa Dezembro"}
                           << QStringList{"Igreja: Betel - Membros: Todos Membros", "Mês: Anual", "5 Reg."};
    QTest::newRow("Todos") << "Todos" << false << ""
                           << QStringList{"Davi Sem Data",  "Fábio Janeiro", "Bruno Fevereiro",
                                          "Carla Removida", "Ana Bissexta",  "Elisa Dezembro"}
                           << QStringList{"Igreja: Betel - Membros: Todos Membros", "Mês: Todos", "6 Reg."};
    // Sião's member appears only when every congregation is searched.
    QTest::newRow("March, every congregation")
        << "Março" << true << "Ativo" << QStringList{"Gil Sião"}
        << QStringList{"Igreja: Todas Igrejas - Membros: Ativo", "Mês: Março", "1 Reg."};
}

void TestBirthdays::monthSearches()
{
    QFETCH(QString, month);
    QFETCH(bool, todasIgrejas);
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, panels);
    auto* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Relatório Aniversariantes"));
    // The grid stays empty until a search is run.
    QCOMPARE(column(form, 1), QStringList()); // the list starts empty
    require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(todasIgrejas);
    if (kind.isEmpty())
        require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    else
        chooseText(require<QComboBox>(form, "membroCombo"), kind);
    chooseText(require<QComboBox>(form, "mesCombo"), month);
    click("pesquisarMesButton");
    QCOMPARE(m_dialogs.texts(), QStringList());
    QCOMPARE(column(form, 1), listed);
    QCOMPARE((QStringList{panel(1), panel(2), panel(3)}), panels);
    // After a search its own button turns off and the labels button turns on.
    QVERIFY(!require<QPushButton>(form, "pesquisarMesButton")->isEnabled());
    QVERIFY(require<QAbstractButton>(form, "etiquetaButton")->isEnabled());
    // The last February row shows Ana's date day first, 29/02.
    if (month == QLatin1String("Fevereiro"))
        QCOMPARE(column(form, 0).last(), QStringLiteral("29/02"));
}

void TestBirthdays::monthSearchRefusals_data()
{
    QTest::addColumn<bool>("congregation");
    QTest::addColumn<bool>("kind");
    QTest::addColumn<bool>("month");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row leaves one of congregation, kind or month unset. The message and the control that
    // must receive focus both name the missing input.
    QTest::newRow("no congregation") << false << true << true << "Defina a Igreja para consulta!"
                                     << "igrejaCombo";
    QTest::newRow("no kind") << true << false << true << "Defina o Membro!"
                             << "membroCombo";
    QTest::newRow("no month") << true << true << false << "Defina o mês!"
                              << "mesCombo";
}

void TestBirthdays::monthSearchRefusals()
{
    QFETCH(bool, congregation);
    QFETCH(bool, kind);
    QFETCH(bool, month);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    auto* form = open();
    QVERIFY(form);
    // A list to keep: every row of the congregation.
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    QCOMPARE(column(form, 1).size(), 6);
    // For the kind rows the box is unchecked and Ativo is chosen. For the no-kind row it stays
    // checked until it is cleared further down.
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(!kind);
    if (kind)
        chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Ativo"));
    const QStringList before = column(form, 1);
    if (!congregation)
        require<QComboBox>(form, "igrejaCombo")->setCurrentIndex(-1);
    if (!kind) {
        require<QCheckBox>(form, "todosMembrosCheck")->setChecked(false);
        require<QComboBox>(form, "membroCombo")->setCurrentIndex(-1);
    }
    if (month)
        chooseText(require<QComboBox>(form, "mesCombo"), QStringLiteral("Março"));
    // Earlier dialogs are dropped so that only the refusal is compared.
    m_dialogs.clear();
    click("pesquisarMesButton");
    QCOMPARE(m_dialogs.texts(), QStringList{message});
    auto* control = require<QWidget>(form, focus);
    QWidget* focused = QApplication::focusWidget();
    // Focus may land on a child of the control, such as an editable combo's line edit, so an
    // ancestor match also counts.
    QVERIFY(focused && (focused == control || control->isAncestorOf(focused)));
    // Clearing the congregation or the kind can requery the grid by itself, so the list is
    // compared only when both stay set.
    if (congregation && kind)
        QCOMPARE(column(form, 1), before);
}

void TestBirthdays::periods_data()
{
    QTest::addColumn<QStringList>("typed"); // start day, start month, end day, end month
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("period");
    // The days and months are checked separately, so 31/02 passes and lists all February
    // birthdays. Single digits are padded to two.
    QTest::newRow("February to 02/31") << QStringList{"01", "02", "31", "02"}
                                       << QStringList{"Bruno Fevereiro", "Carla Removida", "Ana Bissexta"}
                                       << QStringList() << "01/02 até 31/02";
    QTest::newRow("single digits padded")
        << QStringList{"7", "1", "28", "2"} << QStringList{"Bruno Fevereiro", "Carla Removida"} << QStringList()
        << "07/01 até 28/02";
    QTest::newRow("December, no year end")
        << QStringList{"01", "12", "31", "12"} << QStringList{"Elisa Dezembro"} << QStringList() << "01/12 até 31/12";
    // An end before the start is refused, so a span across the year end cannot be searched.
    QTest::newRow("across the year end") << QStringList{"15", "12", "10", "01"} << QStringList()
                                         << QStringList{"Data Final menor que data inicial !"} << "";
    QTest::newRow("day 32") << QStringList{"32", "01", "10", "02"} << QStringList()
                            << QStringList{"O dia deve ser menor ou igual a 31 !"} << "";
    QTest::newRow("month 13") << QStringList{"01", "01", "10", "13"} << QStringList()
                              << QStringList{"O mês deve ser menor ou igual a 12 !"} << "";
    QTest::newRow("an empty box") << QStringList{"01", "01", "", "02"} << QStringList()
                                  << QStringList{"Preencha o período para cunsulta!"} << "";
}

void TestBirthdays::periods()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, messages);
    QFETCH(QString, period);
    auto* form = open();
    QVERIFY(form);
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    const QStringList before = column(form, 1);
    m_dialogs.clear();
    const char* boxes[] = {"diaInicialEdit", "mesInicialEdit", "diaFinalEdit", "mesFinalEdit"};
    for (int i = 0; i < 4; ++i)
        require<QLineEdit>(form, boxes[i])->setText(typed[i]);
    click("pesquisarPeriodoButton");
    QCOMPARE(m_dialogs.texts(), messages);
    if (messages.isEmpty()) {
        QCOMPARE(column(form, 1), listed);
        QCOMPARE(panel(2), period);
        QCOMPARE(panel(3), QStringLiteral("%1 Reg.").arg(listed.size()));
        QVERIFY(!require<QPushButton>(form, "pesquisarPeriodoButton")->isEnabled());
    } else {
        QCOMPARE(column(form, 1), before); // a refused search keeps the list
        // Refusals leave the month panel at its starting text.
        QCOMPARE(panel(2), QStringLiteral("Mês: Todos"));
    }
}

void TestBirthdays::boxesCheckedOnLeaving()
{
    auto* form = open();
    QVERIFY(form);
    auto* dia = require<QLineEdit>(form, "diaInicialEdit");
    auto* mes = require<QLineEdit>(form, "mesInicialEdit");
    // The period boxes are on the second tab, which must be current before a box can take focus.
    require<QTabWidget>(form, "abas")->setCurrentIndex(1);
    dia->setFocus(Qt::OtherFocusReason);
    // A letter is refused: the dialogs log one empty entry for the beep, and the box stays empty.
    typeText(dia, QStringLiteral("a"));
    QCOMPARE(m_dialogs.texts(), QStringList{QString()}); // a beep
    QCOMPARE(dia->text(), QString());
    typeText(dia, QStringLiteral("7"));
    // Leaving pads 7 to 07, and focus moves on to the month box.
    QTest::keyClick(dia, Qt::Key_Tab);
    QCOMPARE(dia->text(), QStringLiteral("07"));
    QCOMPARE(QApplication::focusWidget(), mes);

    // The second digit moves on; leaving a day over 31 takes the cursor back and keeps the value.
    mes->setText(QStringLiteral("01"));
    dia->setFocus(Qt::OtherFocusReason);
    m_dialogs.clear();
    dia->clear();
    // The second digit completes the day and is checked at once. 32 is refused, but the text stays
    // and focus remains in the box.
    typeText(dia, QStringLiteral("32"));
    QCOMPARE(m_dialogs.texts(), QStringList{"O dia deve ser menor ou igual a 31 !"});
    QCOMPARE(dia->text(), QStringLiteral("32"));
    QCOMPARE(QApplication::focusWidget(), dia);

    // Leaving an emptied box names it.
    dia->setText(QStringLiteral("05"));
    mes->setFocus(Qt::OtherFocusReason);
    mes->clear();
    m_dialogs.clear();
    QTest::keyClick(mes, Qt::Key_Tab);
    QCOMPARE(m_dialogs.texts(), QStringList{"Preencha o mês inicial!"});
    QCOMPARE(QApplication::focusWidget(), mes);
}

void TestBirthdays::kindRequeriesAtOnce()
{
    auto* form = open();
    QVERIFY(form);
    chooseText(require<QComboBox>(form, "mesCombo"), QStringLiteral("Fevereiro"));
    click("pesquisarMesButton");
    chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Inativo"));
    QCOMPARE(column(form, 1), QStringList{"Carla Removida"});
    QCOMPARE((QStringList{panel(1), panel(2), panel(3)}),
             (QStringList{"Igreja: Betel - Membros: Inativo", "Mês: Todos", "1 Reg."}));
    QVERIFY(require<QPushButton>(form, "pesquisarMesButton")->isEnabled());
    // Checking every member disables the kind combo and lists Betel's six people.
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    QVERIFY(!require<QComboBox>(form, "membroCombo")->isEnabled());
    QCOMPARE(panel(3), QStringLiteral("6 Reg."));
    // The restriction follows the congregation chooser.
    chooseText(require<QComboBox>(form, "igrejaCombo"), QStringLiteral("Sião"));
    QCOMPARE(column(form, 1), QStringList{"Gil Sião"});
    QCOMPARE(panel(1), QStringLiteral("Igreja: Sião - Membros: Todos Membros"));
}

void TestBirthdays::reportsAndLabels()
{
    auto* form = open();
    QVERIFY(form);
    // April has no birthdays among the active members of any congregation, so the grid stays
    // empty.
    require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(true);
    chooseText(require<QComboBox>(form, "membroCombo"), QStringLiteral("Ativo"));
    chooseText(require<QComboBox>(form, "mesCombo"), QStringLiteral("Abril"));
    click("pesquisarMesButton");
    QCOMPARE(column(form, 1), QStringList());
    // Both refuse to print an empty list and each shows the no-records message.
    form->printFirst();
    form->printLabels();
    QCOMPARE(m_dialogs.texts(), (QStringList{"Não há registros para impressão", "Não há registros para impressão"}));
    {
        // The preview is rejected as soon as it opens modally, so the call returns.
        const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) { p.reject(); });
        form->printSecond(); // previews even an empty list
    }

    chooseText(require<QComboBox>(form, "mesCombo"), QStringLiteral("Fevereiro"));
    click("pesquisarMesButton");
    // Every congregation, kind Ativo, February: Bruno and Ana, hence two records, Ana's 29/02 and
    // the commercial phone.
    const QStringList first = form->firstDocument().pageTexts(0);
    for (const char* t :
         {"Secretaria de Igrejas - Aniversariantes / Membros: Ativo", "Igreja:", "Todas Igrejas", "Todos Distritos",
          "Período:", "Mês: Fevereiro", "!.!.!", "Data", "Comercial", "29/02", "3333-4444", "Registros:  2", "Pg.:  1"})
        QVERIFY2(first.contains(QString::fromUtf8(t)), t);
    const QStringList second = form->secondDocument().pageTexts(0);
    for (const char* t : {"Secretaria de Igrejas - Aniversariantes", "DATA", "NOME", "FUNÇÃO", "IGREJA", "Louvor",
                          "Betel", "01/02", "Registros:  2"})
        QVERIFY2(second.contains(QString::fromUtf8(t)), t);

    const report::RenderedDocument labels = form->labelDocument();
    const auto ana = reporttest::findText(labels, QStringLiteral("Ana Bissexta"));
    const auto day = reporttest::findText(labels, QStringLiteral("29/02"));
    QVERIFY(ana && day);
    // The date sits at the same top as the name, within 0.1, and more than 60 units to the right
    // of the name's left edge.
    QVERIFY(qAbs(ana->item.rect.top() - day->item.rect.top()) < 0.1); // on the name's line, at the right
    QVERIFY(day->item.rect.left() > ana->item.rect.left() + 60);
    QVERIFY(reporttest::findText(labels, QStringLiteral("Campinas - SP")));
    // Each of the two labels carries the postal code.
    QCOMPARE(labels.pageTexts(0).count(QStringLiteral("13000-000")), 2);
    // 279.4 mm is the height of a Letter page.
    QVERIFY(qAbs(labels.pageSizeMm().height() - 279.4) < 0.1); // Letter
}

void TestBirthdays::lettersGetTheList()
{
    auto* form = open();
    QVERIFY(form);
    // init sets no opener, so the button starts disabled. The form is then destroyed so the next
    // one is built after the hook is set.
    QVERIFY(!require<QAbstractButton>(form, "cartasButton")->isEnabled()); // no letters installed
    m_form.reset();

    QList<datastore::BirthdayPerson> handed;
    int calls = 0;
    // The hook only records what it receives and how often it is called.
    reports::setBirthdayLettersOpener([&](db::Database&, const QList<datastore::BirthdayPerson>& people, QWidget*) {
        handed = people;
        ++calls;
    });
    form = open();
    QVERIFY(form);
    QVERIFY(require<QAbstractButton>(form, "cartasButton")->isEnabled());
    click("cartasButton");
    // With an empty list the hook is not called, and the no-records message shows instead.
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão"});
    QCOMPARE(calls, 0);

    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    chooseText(require<QComboBox>(form, "mesCombo"), QStringLiteral("Fevereiro"));
    click("pesquisarMesButton");
    click("cartasButton");
    QCOMPARE(calls, 1);
    // All three February rows arrive in grid order: Bruno first and Ana third, with her date day
    // first.
    QCOMPARE(handed.size(), 3);
    QCOMPARE(handed[2].registro, qint64(m_member["Ana Bissexta"]));
    QCOMPARE(handed[2].nome, QStringLiteral("Ana Bissexta"));
    QCOMPARE(handed[2].sexo, QStringLiteral("F"));
    QCOMPARE(handed[2].dataAniv, QStringLiteral("29/02"));
    QCOMPARE(handed[0].nome, QStringLiteral("Bruno Fevereiro"));
}

QTEST_MAIN(TestBirthdays)
#include "tst_birthdays.moc"
