/*
 * Drives the meeting form's printed and HTML reports on a fresh installation and checks their
 * output, either against stored expected files or through the placed texts of a rendered document.
 * Each test gets its setup from init: a fixed clock, a recording shell, scripted dialogs, a
 * temporary folder under the installation home set as TMPDIR, and a meeting whose generated list
 * has control codes set per member plus one hand-added row. HTML tests read the file the shell was
 * asked to open and compare it line by line, then byte for byte. Layout tests search texts by page
 * and position. cleanup restores TMPDIR and fails on unused queued answers.
 */
#include "FormTesting.h"
#include "MeetingFixture.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "meetings/MeetingHtml.h"
#include "meetings/MeetingReportData.h"
#include "meetings/MeetingReports.h"
#include "meetings/MeetingStore.h"
#include "meetings/TFPrintReuGerIgr.h"
#include "meetings/TFPrintReuMemIgr.h"
#include "meetings/TFReuniao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace meetingtest;

namespace {

// The time the test clock reports and the report builders receive, so dates and times printed in
// the output are the same on every run.
const QDateTime Now(QDate(2026, 3, 14), QTime(21, 5, 9));

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so comparing against it fails the test
    // instead of stopping it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray expected(const QString& name)
{
    // MEETINGS_EXPECTED_DIR is a string literal joined to "/" at compile time, so name is relative
    // to that folder.
    return readFile(QStringLiteral(MEETINGS_EXPECTED_DIR "/") + name);
}

// The document's lines, CR LF split off; a lone LF would leave its line joined with the next.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting on LF leaves an empty last element when the data ends with a newline; dropping it
    // makes "a\r\nb\r\n" give two lines rather than three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Only one CR is chopped per line, so a line ending in "\r\r" keeps one CR and the difference
    // still shows in the comparison.
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

void compareLines(const QByteArray& actual, const QByteArray& wanted)
{
    // Compares line by line first so a failure names the first differing line with both texts,
    // then checks the count, then the whole arrays, which catches line-end differences that
    // linesOf hides.
    const QList<QByteArray> a = linesOf(actual), w = linesOf(wanted);
    // Only the shared prefix is compared here; a result with extra or missing lines passes this
    // loop and fails at the size check.
    for (int i = 0; i < std::min(a.size(), w.size()); ++i)
        QVERIFY2(a[i] == w[i], qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                                              .arg(i + 1)
                                              .arg(QString::fromLatin1(a[i]), QString::fromLatin1(w[i]))));
    QCOMPARE(a.size(), w.size());
    QCOMPARE(actual, wanted); // byte for byte, line ends included
}

// The caption of the mark column an "X" on `name`'s line falls under.
QStringList marksOf(const report::RenderedDocument& doc, const QString& name, const QStringList& captions)
{
    // For each text equal to name, takes every "X" on the same page whose top is within 0.5 of the
    // name's top, then adds each caption on that page whose horizontal span holds the X's centre.
    // No X gives an empty list; a name placed twice or overlapping captions give more than one
    // entry.
    const QVector<reporttest::Placed> all = reporttest::texts(doc);
    QStringList out;
    for (const reporttest::Placed& row : all) {
        if (row.text != name)
            continue;
        for (const reporttest::Placed& x : all) {
            if (x.page != row.page || x.text != QLatin1String("X") || qAbs(x.rect.top() - row.rect.top()) > 0.5)
                continue;
            for (const reporttest::Placed& c : all)
                if (c.page == row.page && captions.contains(c.text) && c.rect.left() <= x.rect.center().x() &&
                    x.rect.center().x() <= c.rect.right())
                    out << c.text;
        }
    }
    return out;
}

} // namespace

class TestMeetingReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void htmlDocumentsAreWrittenLineByLine_data();
    void htmlDocumentsAreWrittenLineByLine();
    void everyReportNeedsParticipants_data();
    void everyReportNeedsParticipants();
    void listByCongregationMarksAndTotals();
    void listByCongregationFollowsItsChoices();
    void pageReportsTitleAndCountTheList();

private:
    // Builds the data module and the form on m_db and reports whether the form was shown as the
    // active window; it needs the database made by init.
    [[nodiscard]] bool openForm();

    // Owns the database m_db points into, so it is reset only after the form and the data module
    // in cleanup.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<meetings::TFReuniao> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Fixed to Now for the whole test.
    os::FixedClock m_clock{Now};
    // Records requests to open files instead of carrying them out; tests read the requests to find
    // the written report.
    os::RecordingShell m_shell;
    int m_meeting = 0;
    // TMPDIR as it was before init replaced it; empty means cleanup unsets the variable.
    QByteArray m_tmpdir;
};

void TestMeetingReports::init()
{
    // The form's messages, current time and file openings go through these three objects, which
    // the tests inspect.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_installation->db();
    // Saved before the override below so cleanup can put it back.
    m_tmpdir = qgetenv("TMPDIR");
    // Reports written to "tmp/..." paths in the data rows land in this folder.
    const QString tmp = m_installation->home().file(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toLocal8Bit()); // the system's temporary folder of this test
    addRegister(*m_db);
    // generateList fills TbReuPres for this meeting from the two participating ministries.
    m_meeting = addMeeting(*m_db, {Louvor, Diaconia});
    meetings::MeetingStore::generateList(*m_db, m_meeting);
    const QMap<int, int> codes{{101, 1}, {102, 3}, {103, 3}, {104, 1}, {105, 2}};
    // The filter matches on member only; with one meeting in the register it touches just this
    // meeting's rows, and the row for member 106 is inserted afterwards.
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        m_db->update(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("CdMem"), it.key()),
                     {{QStringLiteral("CdControle"), it.value()}});
    // Added by hand: a ministry that does not take part.
    m_db->insert(QStringLiteral("TbReuPres"), {{"CdReuniao", m_meeting},
                                               {"CdIgreja", Sede},
                                               {"CdMem", 106},
                                               {"CdAss", 7702},
                                               {"CdMin", Jovens},
                                               {"CdControle", 1}});
    // Cleared so requests made during setup do not count in the tests' single-request checks.
    m_shell.clear();
}

void TestMeetingReports::cleanup()
{
    // Any queued answer that no question consumed fails the test, listing the leftovers joined by
    // '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form is reset before the data module it was built on, and both before the installation
    // that owns the database.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
    // An empty saved value, whether unset or set to empty, ends up unset.
    if (m_tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_tmpdir);
}

bool TestMeetingReports::openForm()
{
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_form = std::make_unique<meetings::TFReuniao>(*m_dm);
    return showActive(*m_form);
}

void TestMeetingReports::htmlDocumentsAreWrittenLineByLine_data()
{
    // Each row names the report, the path under the installation home the shell must be asked to
    // open, and the expected file to compare with.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expectedFile");
    QTest::newRow("by ministry") << "ministry"
                                 << "PrintReuMin.htm"
                                 << "PrintReuMin.htm"; // the installation folder
    QTest::newRow("by congregation, absentees") << "congregation"
                                                << "tmp/PrintReuIgr.htm"
                                                << "PrintReuIgr-Ausentes.htm";
    QTest::newRow("registered") << "registered"
                                << "tmp/PrintReuGerCad.htm"
                                << "PrintReuGerCad-body.htm";
}

void TestMeetingReports::htmlDocumentsAreWrittenLineByLine()
{
    QFETCH(QString, report);
    QFETCH(QString, file);
    QFETCH(QString, expectedFile);
    // Made absolute so it equals the target the shell records.
    file = m_installation->home().file(file);
    QVERIFY(openForm());
    if (report == QLatin1String("ministry")) {
        m_form->htmlByMinistry();
    } else if (report == QLatin1String("registered")) {
        m_form->htmlRegistered();
    } else {
        // The congregation report is run through its own screen rather than a form method.
        meetings::TFPrintReuGerIgr screen(*m_dm, m_meeting);
        QCOMPARE(screen.measure(), 1); // "Presentes" first; absentees chosen first after opening
        REQUIRE_CHILD(QRadioButton, &screen, "ausentesRadio")->click();
        REQUIRE_CHILD(QPushButton, &screen, "gerarRelatorioButton")->click();
    }
    // No message box may appear, and exactly one shell request, of kind "path", must name the
    // written file.
    QCOMPARE(m_dialogs.texts(), QStringList());
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().first().kind, QStringLiteral("path"));
    QCOMPARE(m_shell.requests().first().target, file);
    QByteArray written = readFile(file);
    if (report == QLatin1String("registered")) {
        // The sheet's fixed head (names, styles, workbook options), then the body compared as a whole.
        const QByteArray bodyStart = "<Center><font size=4>";
        // at > 0 means the marker was found and a non-empty head precedes it.
        const qsizetype at = written.indexOf(bodyStart);
        QVERIFY(at > 0);
        const QList<QByteArray> head = linesOf(written.left(at));
        QCOMPARE(head.first(), QByteArray("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""));
        QCOMPARE(head.mid(1, 2), (QList<QByteArray>{"xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
                                                    "xmlns=\"http://www.w3.org/TR/REC-html40\">"}));
        QVERIFY(head.contains("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"));
        QVERIFY(head.contains("<meta name=Generator content=\"Microsoft Excel 9\">"));
        for (const char* cls : {".xl24", ".xl25", ".xl26", ".xl27", ".xl28", ".xl29", ".xl30"})
            QVERIFY2(head.contains(cls), cls);
        for (const char* sheet :
             {"    <x:Name>Plan1</x:Name>", "    <x:Name>Plan2</x:Name>", "    <x:Name>Plan3</x:Name>"})
            QVERIFY2(head.contains(sheet), sheet);
        // The head's last four lines: a blank line, the title line compared as raw bytes, the
        // head's end tag and the body tag.
        QCOMPARE(head.mid(head.size() - 4), (QList<QByteArray>{"", " <title>Relat\xF3rio de Reuni\xE3o</title> ",
                                                               "</head>", "<body link=blue vlink=purple>"}));
        QVERIFY(!written.left(at).replace("\r\n", "").contains('\n')); // CR LF after every line of the head too
        // From here only the body remains and is compared with the stored body file.
        written = written.mid(at);
    }
    compareLines(written, expected(expectedFile));
}

void TestMeetingReports::everyReportNeedsParticipants_data()
{
    QTest::addColumn<int>("entry");
    // Seven rows, one per entry of the list in the test; adding an entry there needs this count
    // raised too.
    for (int i = 0; i < 7; ++i)
        QTest::addRow("entry %d", i) << i;
}

void TestMeetingReports::everyReportNeedsParticipants()
{
    QFETCH(int, entry);
    // The remove also clears any row releaseList leaves, such as the hand-added one, so the
    // meeting has no participants at all.
    meetings::MeetingStore::releaseList(*m_db, m_meeting);
    m_db->remove(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("CdReuniao"), m_meeting));
    QVERIFY(openForm());
    // Pointers to member functions, indexed by the row's entry number.
    const QList<void (meetings::TFReuniao::*)()> entries{
        &meetings::TFReuniao::printManualControl,  &meetings::TFReuniao::printPresent,
        &meetings::TFReuniao::printByCongregation, &meetings::TFReuniao::htmlByMinistry,
        &meetings::TFReuniao::printGeneral,        &meetings::TFReuniao::htmlRegistered,
        &meetings::TFReuniao::htmlByCongregation};
    (m_form.get()->*entries[entry])();
    // Every entry shows the same message and neither asks the shell to open anything nor writes
    // either fixed-name file.
    QCOMPARE(m_dialogs.texts(), QStringList{"Não existe dados para o relatório!"});
    QVERIFY(m_shell.requests().isEmpty());
    QVERIFY(!QFile::exists(m_installation->home().file(QStringLiteral("PrintReuMin.htm"))));
    QVERIFY(!QFile::exists(m_installation->home().file(QStringLiteral("tmp/PrintReuGerCad.htm"))));
}

void TestMeetingReports::listByCongregationMarksAndTotals()
{
    // No form is opened; the screen works on a data module built directly on the database.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    meetings::TFPrintReuMemIgr screen(*m_dm, m_meeting);
    // The defaults: all congregations, one congregation per page.
    QVERIFY(REQUIRE_CHILD(QCheckBox, &screen, "todasIgrejasCheck")->isChecked());
    QVERIFY(REQUIRE_CHILD(QCheckBox, &screen, "igrejaPorFolhaCheck")->isChecked());
    const report::RenderedDocument doc = screen.document();
    const QStringList columns{"Presente", "Ausente", "Justificado"};
    // Names holding markup characters must be placed as plain text.
    QCOMPARE(marksOf(doc, "Ana <Maria> & Cia", columns), QStringList{"Presente"});
    QCOMPARE(marksOf(doc, "Célia Dias", columns), QStringList{"Ausente"});
    QCOMPARE(marksOf(doc, "Érica Lima", columns), QStringList{"Justificado"});
    QCOMPARE(marksOf(doc, "Bruno Árias", columns), QStringList{"Ausente"});

    // One congregation per page, ascending by code, each closed by its totals under the mark columns.
    QCOMPARE(doc.pages.size(), 2);
    const auto onPage = [&](int page, const QString& text) { return doc.pageTexts(page).contains(text); };
    QVERIFY(onPage(0, "Sede Central") && !onPage(0, "Vila São José & <Filhos>"));
    QVERIFY(onPage(1, "Vila São José & <Filhos>") && !onPage(1, "Sede Central"));
    QVERIFY(onPage(0, "Fábio Nunes") && onPage(1, "Davi Souza"));
    const QVector<reporttest::Placed> all = reporttest::texts(doc);
    // On each page, finds "T O T A L :" and, for each column caption, collects texts whose top is
    // within 1.5 of the total's top and whose centre lies within half the caption's width of the
    // caption's centre; one number per column is expected.
    for (int page = 0; page < 2; ++page) {
        const auto total = std::find_if(all.cbegin(), all.cend(), [&](const reporttest::Placed& p) {
            return p.page == page && p.text == QLatin1String("T O T A L :");
        });
        QVERIFY(total != all.cend());
        QStringList counts;
        for (const QString& caption : columns) {
            const auto head = std::find_if(all.cbegin(), all.cend(), [&](const reporttest::Placed& p) {
                return p.page == page && p.text == caption;
            });
            QVERIFY(head != all.cend());
            for (const reporttest::Placed& p : all)
                if (p.page == page && qAbs(p.rect.top() - total->rect.top()) < 1.5 &&
                    qAbs(p.rect.center().x() - head->rect.center().x()) < head->rect.width() / 2)
                    counts << caption + u'=' + p.text;
        }
        // Sede: Ana and Fábio present, Célia absent; Vila: Davi present, Bruno absent, Érica justified.
        const QStringList wanted = page == 0 ? QStringList{"Presente=2", "Ausente=1", "Justificado=0"}
                                             : QStringList{"Presente=1", "Ausente=1", "Justificado=1"};
        QCOMPARE(counts, wanted);
    }
}

void TestMeetingReports::listByCongregationFollowsItsChoices()
{
    m_dm = std::make_unique<forms::TDm>(*m_db);
    meetings::TFPrintReuMemIgr screen(*m_dm, m_meeting);
    // Choosing a congregation unchecks "all"; checking "all" clears the choice to index -1;
    // unchecking one-per-page then puts both congregations on one page.
    auto* chooser = REQUIRE_CHILD(QComboBox, &screen, "igrejaCombo");
    auto* all = REQUIRE_CHILD(QCheckBox, &screen, "todasIgrejasCheck");
    auto* pagePer = REQUIRE_CHILD(QCheckBox, &screen, "igrejaPorFolhaCheck");
    // Congregations are offered in this order.
    QCOMPARE(comboItems(chooser), (QStringList{"Sede Central", "Vila São José & <Filhos>"}));
    chooseText(chooser, QStringLiteral("Vila São José & <Filhos>"));
    QVERIFY(!all->isChecked());
    report::RenderedDocument doc = screen.document();
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(doc.pageTexts(0).contains("Davi Souza"));
    QVERIFY(!doc.pageTexts(0).contains("Ana <Maria> & Cia"));

    all->setChecked(true);
    QCOMPARE(chooser->currentIndex(), -1);
    pagePer->setChecked(false);
    doc = screen.document();
    QCOMPARE(doc.pages.size(), 1); // both on one page now
    QVERIFY(doc.pageTexts(0).contains("Davi Souza"));
    QVERIFY(doc.pageTexts(0).contains("Ana <Maria> & Cia"));
}

void TestMeetingReports::pageReportsTitleAndCountTheList()
{
    // Uses the data loader and report builders directly, without the form.
    const meetings::MeetingReportData d = meetings::MeetingReportData::load(*m_db, m_meeting);
    // A header callback that adds nothing to the band and returns 0.0.
    const meetings::MeetingReports::Header none = [](report::Band&) { return 0.0; };
    using meetings::MeetingReports;

    const report::RenderedDocument general = MeetingReports::layout(MeetingReports::general(d, none, Now), d);
    const QStringList g = general.pageTexts(0);
    QVERIFY(g.contains("Lista de Presença - Tema: Santa Ceia & Vigília - Objetivo: Preparar <obreiros>"));
    QVERIFY(g.contains("Data: 14/03/2026 - Horário: 19:30 às 21:00"));
    // In list order, each with its code: Ana P, Bruno A, Célia A, Davi P, Érica J, Fábio P.
    QStringList codes;
    for (const QString& t : g)
        if (t.startsWith(QLatin1String("( ")))
            codes << t;
    QCOMPARE(codes, (QStringList{"( P )", "( A )", "( A )", "( P )", "( J )", "( P )"}));
    // The tally follows the codes above: three P (Ana, Davi, Fábio), one J (Érica), two A (Bruno,
    // Célia).
    const qsizetype p = g.lastIndexOf("P = ");
    QVERIFY(p >= 0);
    QCOMPARE(g.mid(p, 6), (QStringList{"P = ", "3", "  J = ", "1", "  A = ", "2"}));

    const report::RenderedDocument present =
        MeetingReports::layout(MeetingReports::present(d, none, Now), d, meetings::Present);
    const QStringList pr = present.pageTexts(0);
    QVERIFY(pr.contains("Membros Presentes - Tema: Santa Ceia & Vigília - Objetivo: Preparar <obreiros>"));
    for (const char* name : {"Ana <Maria> & Cia", "Davi Souza", "Fábio Nunes"})
        QVERIFY2(pr.contains(QString::fromUtf8(name)), name);
    for (const char* name : {"Bruno Árias", "Célia Dias", "Érica Lima"})
        QVERIFY2(!pr.contains(QString::fromUtf8(name)), name);
    // The summary: the engine's count of the lines (placed before its caption), then the caption.
    const qsizetype summary = pr.indexOf("Registros:");
    QVERIFY(summary > 0);
    QCOMPARE(pr.at(summary - 1), QStringLiteral("3"));

    const report::RenderedDocument manual = MeetingReports::layout(MeetingReports::manualControl(d, none, Now), d);
    // The manual control sheet prints one blank box line per participant, six in all.
    QCOMPARE(manual.pageTexts(0).count("(   ) P  (   ) J   (  ) A"), 6);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMeetingReports)
#include "tst_meetingreports.moc"
