/*
 * Self-test of the form helpers. The main test class drives onModal, ifModal, REQUIRE_CHILD and
 * showActive directly. Scenarios that are meant to fail run as a child process of this same
 * program, started with --scenario and a name. The parent then checks the child's exit code and
 * its merged output for lines that must and must not appear. main decides which of the two test
 * objects runs.
 */
#include "FormTesting.h"
#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

// A form class of its own, to tell forms apart by class.
class CityForm : public QDialog {
    Q_OBJECT
};

// What the helpers do when a form is left open or never comes, or a child is missing. Each runs as its own test run
// in a child process (this program with --scenario <name>), so that a failure is read from QtTest's report instead of
// failing the self-test, and a helper that stopped closing forms shows as a hang of the child, not of the self-test.
class Scenarios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The optional watch runs the steps and then rejects the form, so exec returns 0 and nothing
    // fails.
    void optionalFormIsClosedAfterItsSteps()
    {
        CityForm form;
        const auto watch = ifModal<CityForm>([](CityForm&) { qInfo("steps ran"); });
        qInfo("exec returned %d", form.exec());
    }

    // The required watch goes out of scope still Waiting, so its destructor reports that CityForm
    // never opened and the steps never run.
    void formNeverOpens()
    {
        const auto watch = onModal<CityForm>([](CityForm&) { qInfo("steps ran"); });
        qInfo("the code under test returned without opening it");
    }

    void anotherModalBlocks()
    {
        // The 300 ms timeout keeps the run short. After it the watch closes outroDialog and fails,
        // and exec returns 0.
        const auto watch = onModal(
            QStringLiteral("esperadoDialog"), [](QWidget&) { qInfo("steps ran"); }, 300);
        QDialog other;
        other.setObjectName(QStringLiteral("outroDialog"));
        qInfo("exec returned %d", other.exec());
    }

    // The steps only change the title, so runSteps finds the form still visible, fails and rejects
    // it.
    void stepsLeaveTheFormOpen()
    {
        CityForm form;
        const auto watch = onModal<CityForm>([](CityForm& f) { f.setWindowTitle(QStringLiteral("Cidades")); });
        qInfo("exec returned %d", form.exec());
    }

    void missingChildStopsTheTest()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("TFCidades"));
        new QLineEdit(&form);
        // The only line edit has no object name, so the lookup fails and the slot returns before
        // setText. The qInfo line below must not appear.
        REQUIRE_CHILD(QLineEdit, &form, "cidadeEdit")->setText(QStringLiteral("Recife"));
        qInfo("went on after the lookup");
    }

    void missingChildInTheStepsClosesTheForm()
    {
        CityForm form;
        const auto watch = onModal<CityForm>([](CityForm& f) {
            // The return leaves only the steps lambda. accept is skipped, so runSteps closes the
            // form, and adds no second failure because the test has already failed.
            REQUIRE_CHILD(QLineEdit, &f, "ufEdit")->setText(QStringLiteral("PE"));
            f.accept();
        });
        qInfo("exec returned %d", form.exec());
    }
};

class TestFormTesting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsRunWhileTheFormIsModal();
    void formsAreFoundByClassOrName();
    void nestedFormsEachGetTheirSteps();
    void optionalFormMayStayAway();
    void requireGivesTheNamedChild();
    void showActiveActivates();
    void scenariosEndAndReport_data();
    void scenariosEndAndReport();
};

// Checks that the steps run exactly once, on this form, while it is the active modal widget, and
// that seen() turns true only once exec is running.
void TestFormTesting::stepsRunWhileTheFormIsModal()
{
    CityForm form;
    bool modalDuringSteps = false;
    int runs = 0;
    const auto watch = onModal<CityForm>([&](CityForm& f) {
        ++runs;
        modalDuringSteps = &f == &form && QApplication::activeModalWidget() == &form;
        f.accept();
    });
    QVERIFY(!watch.seen());
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QVERIFY(watch.seen());
    QVERIFY(modalDuringSteps);
    QCOMPARE(runs, 1);
}

// Two watches are alive at once. The name watch matches outer first, and its steps exec cities,
// which the class watch then handles. Closing outer rejects it.
void TestFormTesting::formsAreFoundByClassOrName()
{
    // A plain dialog opened first is no city form; the city form opened from it is.
    QDialog outer;
    outer.setObjectName(QStringLiteral("TFConsulta"));
    CityForm cities;
    QStringList order;
    const auto byClass = onModal<CityForm>([&](CityForm& f) {
        order << QStringLiteral("cities");
        f.reject();
    });
    const auto byName = onModal(QStringLiteral("TFConsulta"), [&](QWidget& w) {
        order << QStringLiteral("outer");
        // This nested modal loop still fires the class watch's timer.
        cities.exec();
        closeModal(&w);
    });
    QCOMPARE(outer.exec(), int(QDialog::Rejected));
    QCOMPARE(order, (QStringList{"outer", "cities"}));
}

// A watch made inside the steps handles the inner form. The outer watch stopped its timer when it
// matched, so it does not claim inner as well.
void TestFormTesting::nestedFormsEachGetTheirSteps()
{
    CityForm outer, inner;
    QStringList order;
    const auto watch = onModal<CityForm>([&](CityForm& f) {
        QCOMPARE(&f, &outer);
        const auto nested = onModal<CityForm>([&](CityForm& g) {
            QCOMPARE(&g, &inner);
            order << QStringLiteral("inner");
            g.accept();
        });
        QCOMPARE(inner.exec(), int(QDialog::Accepted));
        order << QStringLiteral("outer");
        f.accept();
    });
    QCOMPARE(outer.exec(), int(QDialog::Accepted));
    QCOMPARE(order, (QStringList{"inner", "outer"}));
}

// The scope ends with no form opened: no failure and no steps.
void TestFormTesting::optionalFormMayStayAway()
{
    bool ran = false;
    {
        const auto watch = ifModal<CityForm>([&](CityForm&) { ran = true; });
    }
    QVERIFY(!ran);
}

// Finds the named child among several of the same class. The last line shows that REQUIRE_CHILD
// also takes a QString and a base type.
void TestFormTesting::requireGivesTheNamedChild()
{
    QWidget form;
    auto* other = new QLineEdit(&form);
    other->setObjectName(QStringLiteral("ufEdit"));
    auto* city = new QLineEdit(&form);
    city->setObjectName(QStringLiteral("cidadeEdit"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "cidadeEdit"), city);
    QCOMPARE(require<QLineEdit>(&form, QStringLiteral("ufEdit")), other);
    QCOMPARE(REQUIRE_CHILD(QWidget, &form, QStringLiteral("ufEdit")), static_cast<QWidget*>(other));
}

void TestFormTesting::showActiveActivates()
{
    QWidget form;
    QVERIFY(showActive(form));
    QVERIFY(form.isActiveWindow());
}

void TestFormTesting::scenariosEndAndReport_data()
{
    // failures is the exit code the child must end with.
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("said");    // lines the run prints
    QTest::addColumn<QStringList>("notSaid"); // and lines it must not

    // exec returned 0 is QDialog::Rejected, the result closeModal leaves.
    QTest::newRow("optionalFormIsClosedAfterItsSteps")
        << 0 << QStringList{"steps ran", "exec returned 0"} << QStringList{"FAIL!"};
    QTest::newRow("formNeverOpens") << 1 << QStringList{"FAIL!  : Scenarios::formNeverOpens() CityForm never opened"}
                                    << QStringList{"steps ran"};
    QTest::newRow("anotherModalBlocks")
        << 1
        << QStringList{"FAIL!  : Scenarios::anotherModalBlocks() esperadoDialog did not open within 300 ms; "
                       "QDialog \"outroDialog\" was blocking instead and was closed",
                       "exec returned 0"}
        << QStringList{"steps ran"};
    QTest::newRow("stepsLeaveTheFormOpen")
        << 1
        << QStringList{"FAIL!  : Scenarios::stepsLeaveTheFormOpen() the steps left CityForm open; it was closed",
                       "exec returned 0"}
        << QStringList();
    QTest::newRow("missingChildStopsTheTest")
        << 1
        << QStringList{"FAIL!  : Scenarios::missingChildStopsTheTest() no QLineEdit named \"cidadeEdit\" in "
                       "TFCidades"}
        << QStringList{"went on after the lookup"};
    // The child must not print left, which shows that no "the steps left ... open" failure follows
    // the missing-child failure.
    QTest::newRow("missingChildInTheStepsClosesTheForm")
        << 1
        << QStringList{"FAIL!  : Scenarios::missingChildInTheStepsClosesTheForm() no QLineEdit named "
                       "\"ufEdit\" in CityForm",
                       "exec returned 0"}
        << QStringList{"left"};
}

void TestFormTesting::scenariosEndAndReport()
{
    QFETCH(int, failures);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);

    QProcess run;
    // Merged channels let the report and the qInfo lines be searched as one text.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The data tag is a Scenarios slot name, passed as the one test function to run.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--scenario"), QString::fromLatin1(QTest::currentDataTag())});
    const bool ended = run.waitForFinished(60000); // a hang guard only: the scenarios end in well under a second
    if (!ended) {
        // Killed and then waited for, so that the output can still be read and the checks below
        // can report the hang.
        run.kill();
        run.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(ended, qPrintable(output));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit); // not crashed
    // qExec returns the number of failed tests, so the exit code is the failure count.
    QVERIFY2(run.exitCode() == failures, qPrintable(output));
    for (const QString& line : said)
        QVERIFY2(output.contains(line), qPrintable(line + u'\n' + output));
    for (const QString& line : notSaid)
        QVERIFY2(!output.contains(line), qPrintable(line + u'\n' + output));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Exactly --scenario and a name runs that single Scenarios slot, with argv[0] kept as the
    // program name.
    if (argc == 3 && qstrcmp(argv[1], "--scenario") == 0) {
        Scenarios scenarios;
        return QTest::qExec(&scenarios, QStringList{QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[2])});
    }
    TestFormTesting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formtesting.moc"
