/*
 * Exercises the index-rebuild window and the opening of the tool's database. Tool builds a
 * temporary installation folder, a fresh database, the window and scripted dialogs, in that order.
 * CaptionRecorder watches the progress label's paint events and notes each new caption along with
 * the gauge and the tables indexed at that moment. This is how the tests show that a step's
 * caption appeared before its indexes existed. recordRun makes a single rebuild whose record is
 * shared by all 56 data rows; kSteps and gaugeBefore give what each row expects. The remaining
 * slots cover a failure at a chosen step and its retry, input blocked during a run, the scripted
 * dialog service, and a missing database being refused without any file changing.
 */
#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "indextool/IndexRebuilder.h"
#include "indextool/TFIndex.h"
#include "indextool/ToolDatabase.h"
#include "platform/db/RawAccess.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

namespace {

// One expected rebuild step: its 1-based number, the table it indexes, and the caption shown while
// it runs.
struct Step {
    int step;
    const char* table;
    const char* caption;
};

// The fixed rebuild order with the caption the window shows while each table is done.
const Step kSteps[] = {
    {1, "TbAcesso", "Index Acesso"},
    {2, "TbAdm", "Index Admissão"},
    {3, "TbAgFon", "Index Agenda"},
    {4, "TbAniv", "Index Aniversariantes"},
    {5, "TbAtas", "Index Atas"},
    {6, "TbBairro", "Index Bairro"},
    {7, "TbDatCom", "Index Datas Comemorativas"},
    {8, "TbInstr", "Index Grau de Instrução"},
    {9, "TbCad", "Index Membros"},
    {10, "TbMinis1", "Index Minsitério"},
    {11, "TbProfs", "Index Profissões"},
    {12, "TbRem", "Index Remoção"},
    {13, "TbCeps", "Index CEPs"},
    {14, "TbSituc", "Index Situação"},
    {15, "TbUf", "Index Estados"},
    {16, "TbEvento", "Index Eventos"},
    {17, "TbFam", "Index Famílias"},
    {18, "TbGrFam", "Index Familiares"},
    {19, "TbPatrim", "Index Patrimônio"},
    {20, "TbVisita", "Index Visitantes"},
    {21, "TbLogin", "Index Login"},
    {22, "TbTarefa", "Index Tarefas"},
    {23, "TbMemb", "Index Membro"},
    {24, "TbAniCar", "Carta Aniversariantes"},
    {25, "TbCerBat", "Certificado de Batismo"},
    {26, "TbConvt", "Carta Convite"},
    {27, "TbCrtApr", "Carta de Apresentação"},
    {28, "TbCrtTrs", "Carta de Transferência de Membros"},
    {29, "TbGrup1", "Cadastro de Grupos"},
    {30, "TbGrup2", "Cadastro de Membros nos Grupos"},
    {31, "TbCrtPed", "Pedido de Trasnferência"},
    {32, "TbIgr2", "Cadastro de Igrejas"},
    {33, "TbPastor", "Cadastro de Pastores"},
    {34, "TbReuPres", "Reunião Lista de Presença"},
    {35, "TbEclesi", "Ministerios de Membros"},
    {36, "TbCidade", "Cidades"},
    {37, "TbReuniao", "Reunião"},
    {38, "TbReuMin", "Reunião - Ministerios"},
    {39, "TbReuCtr", "Reunião - Controle de presença"},
    {40, "TbReuTem", "Reunião - Tema"},
    {41, "TbNacion", "Nacionalidade"},
    {42, "TbSetor", "Setor"},
    {43, "TbMinis2", "Ministério 2"},
    {44, "TbTranSet", "Transferencia entre setor"},
    {45, "TbCartaRecom", "Carta de Recomendação"},
    {46, "TbObreiro", "Obreiros"},
    {47, "TbCartMud", "Carta de Mudança"},
    {48, "TbEstCiv", "Index Estado Civil"},
    {49, "TbCampo", "Campo"},
    {50, "TbVisPed", "Visitas Controle"},
    {51, "TbVisitb", "Visita Acompanhamento"},
    {52, "TbVisAtv", "Visita - Atividades"},
    {53, "TbEstado", "Estado"},
    {54, "TbSangue", "Grupo sanguinio"},
    {55, "TbControle", "Controle"},
    {56, "TbCredencial", "Credencial"},
};

// The only dialog a successful run shows.
const QString kSuccess = QStringLiteral("Índices criados com sucesso!");

// The gauge before a step starts: one per step done, three for the member kinds (step 23).
int gaugeBefore(int step)
{
    // Worked values: step 10 starts at 9; step 24 starts at 23 + 2 = 25; step 56 starts at 57, and
    // finishing it reaches 58, the gauge's maximum.
    return step - 1 + (step > 23 ? 2 : 0);
}

// Takes the list by value and sorts the copy, so index lists compare without regard to order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList schemaIndexes(const QString& table)
{
    // storedIndexName gives the name each schema index is stored under, so the result compares
    // directly with storedIndexes.
    const db::TableDef* def = datastore::schema().table(table);
    QStringList out;
    for (const db::IndexDef& index : def->indexes)
        out.append(def->storedIndexName(index));
    return sorted(out);
}

// A fresh database in a temporary installation folder, the tool's window on it and scripted dialogs.
struct Tool {
    // Members are built in declaration order: the temporary home comes first so the database opens
    // inside it, and the window and its child lookups come after the database.
    TempHome home;
    std::unique_ptr<db::Database> db = datastore::openDatabase();
    ui::ScriptedDialogs dialogs;
    indextool::TFIndex window{*db};
    // Each child lookup yields null if the window has no such child; show() reports that.
    QLabel* caption = window.findChild<QLabel*>(QStringLiteral("progressLabel"));
    QProgressBar* gauge = window.findChild<QProgressBar*>(QStringLiteral("gauge"));
    QPushButton* indexar = window.findChild<QPushButton*>(QStringLiteral("indexarButton"));
    QPushButton* fechar = window.findChild<QPushButton*>(QStringLiteral("fecharButton"));

    // Routes every dialog to the scripted service, so each message a run raises lands in its
    // transcript.
    Tool() { ui::setDialogs(&dialogs); }

    bool show()
    {
        window.show();
        // False when any looked-up child is missing, so tests that pass this check can dereference
        // all four.
        return caption && gauge && indexar && fechar && QTest::qWaitForWindowExposed(&window);
    }
    void dropAllIndexes()
    {
        for (const db::TableDef* t : datastore::schema().rebuildOrder())
            db->dropIndexes(*t);
    }
    // Counts a table as indexed when it has at least one stored index; the recorder calls this on
    // each new caption.
    QSet<QString> indexedTables()
    {
        QSet<QString> out;
        for (const db::TableDef* t : datastore::schema().rebuildOrder())
            if (!db->storedIndexes(t->name).isEmpty())
                out.insert(t->name);
        return out;
    }
    void index() { QTest::mouseClick(indexar, Qt::LeftButton); }
};

// Notes each new text the progress caption was painted with, with the gauge and the indexed tables of that moment.
class CaptionRecorder : public QObject {
public:
    struct Shown {
        QString caption;
        int gauge;
        QSet<QString> indexedTables;
    };

    // Installs the filter on the progress label, so only that label's events are seen.
    explicit CaptionRecorder(Tool& tool) : m_tool(tool) { tool.caption->installEventFilter(this); }
    QList<Shown> shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A painted caption is one the user could see; repeated paints of the same text are
        // ignored, so each caption is noted once.
        if (event->type() == QEvent::Paint && m_tool.caption->text() != m_last) {
            m_last = m_tool.caption->text();
            shown.append({m_last, m_tool.gauge->value(), m_tool.indexedTables()});
        }
        // Returning false lets the label go on painting normally.
        return false;
    }

private:
    Tool& m_tool;
    QString m_last;
};

using Entry = ui::ScriptedDialogs::Entry;

// Every file and folder under `folder` with its mode, so a folder made or a mode changed shows as well.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Zero-initialised, so an entry that stat cannot read shows mode 0.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // Each entry reads as the relative path, a space and the octal permission bits; the folder
        // chmod'ed below shows as "Dados 755".
        out.append(QDir(folder).relativeFilePath(path) + u' ' + QString::number(st.st_mode & 07777, 8));
    }
    // Sorted so the comparison does not depend on iteration order.
    out.sort();
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestIndexTool : public QObject {
    Q_OBJECT

private slots:
    void windowAtStart();
    void eachStepShowsItsCaptionBeforeItsWork_data();
    void eachStepShowsItsCaptionBeforeItsWork();
    void runRestoresEveryIndex_data();
    void runRestoresEveryIndex();
    void engineErrorStopsAtItsStep_data();
    void engineErrorStopsAtItsStep();
    void noInputWhileRunning();
    void scriptedQuestionsWithoutAnswerAreRecorded();
    void missingDatabaseIsRefusedAndNothingMade_data();
    void missingDatabaseIsRefusedAndNothingMade();
    void databaseThatIsThereOpensQuietly();

private:
    void recordRun();

    // Empty until recordRun succeeds; because QtTest keeps one test object for all data rows, the
    // first row's run serves every later row.
    std::optional<QList<CaptionRecorder::Shown>> m_shown;
    // The tables indexed once the run ended; for the last step it stands in place of a following
    // caption.
    QSet<QString> m_indexedAtEnd;
};

void TestIndexTool::windowAtStart()
{
    Tool tool;
    QVERIFY(tool.show());
    QCOMPARE(tool.window.windowTitle(), QStringLiteral("Sacrium Index"));
    QStringList labels;
    for (const QLabel* label : tool.window.findChildren<QLabel*>())
        labels.append(label->text());
    // "10,0424" is taken as it stands, a label text that must be present.
    for (const char* text : {"Atualizar Indices do banco de dados", "Atualização do banco de dados", "10,0424"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    for (const QLabel* label : tool.window.findChildren<QLabel*>())
        QCOMPARE(label->font().bold(), label->text() == QStringLiteral("Atualizar Indices do banco de dados"));
    QCOMPARE(tool.caption->text(), QStringLiteral("Progresso"));
    QCOMPARE(tool.gauge->minimum(), 0);
    // 58 = 56 steps plus 2 extra units for step 23.
    QCOMPARE(tool.gauge->maximum(), 58);
    QCOMPARE(tool.gauge->value(), 0);
    QCOMPARE(tool.indexar->text(), QStringLiteral("Indexar"));
    QCOMPARE(tool.indexar->toolTip(), QStringLiteral("Restaura os indices do banco de dados"));
    QCOMPARE(tool.fechar->text(), QStringLiteral("Fechar"));

    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(tool.window.minimumSize(), tool.window.maximumSize());
    const Qt::WindowFlags flags = tool.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // The frame's centre must be within one pixel (Manhattan distance) of the screen's available
    // centre.
    const QPoint offCentre = tool.window.frameGeometry().center() - tool.window.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

// One recorded run over a database that lost its secondary indexes, shared by the rows below.
void TestIndexTool::recordRun()
{
    // Later data rows return at once; if the first run fails a check, m_shown stays empty and that
    // row's check on m_shown fails.
    if (m_shown)
        return;
    Tool tool;
    QVERIFY(tool.show());
    tool.dropAllIndexes();
    // Proves the drop worked, so every step with schema indexes has work to do.
    QVERIFY(tool.indexedTables().isEmpty());
    CaptionRecorder recorder(tool);
    tool.index();
    m_indexedAtEnd = tool.indexedTables();
    m_shown = recorder.shown;
}

void TestIndexTool::eachStepShowsItsCaptionBeforeItsWork_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    for (const Step& s : kSteps)
        QTest::addRow("%d %s", s.step, s.table) << s.step << QString::fromUtf8(s.table) << QString::fromUtf8(s.caption);
}

void TestIndexTool::eachStepShowsItsCaptionBeforeItsWork()
{
    QFETCH(int, step);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    recordRun();
    QVERIFY(m_shown);
    QVERIFY2(m_shown->size() >= step, qPrintable(QStringLiteral("%1 captions painted").arg(m_shown->size())));
    // Row step reads the step-th new caption, index step - 1.
    const CaptionRecorder::Shown& now = m_shown->at(step - 1);
    QCOMPARE(now.caption, caption);
    QCOMPARE(now.gauge, gaugeBefore(step));
    // A table with no schema indexes has nothing to build, so only its caption and gauge are
    // checked.
    if (schemaIndexes(table).isEmpty())
        return;
    QVERIFY2(!now.indexedTables.contains(table), "indexes made before the caption was shown");
    // The indexes must exist by the time the next caption is painted; for step 56, the state at
    // the end is used.
    const QSet<QString>& after = step < m_shown->size() ? m_shown->at(step).indexedTables : m_indexedAtEnd;
    QVERIFY2(after.contains(table), "indexes not made before the next caption");
}

void TestIndexTool::runRestoresEveryIndex_data()
{
    QTest::addColumn<bool>("dropFirst");
    QTest::newRow("secondary indexes removed") << true;
    QTest::newRow("indexes already there") << false;
}

void TestIndexTool::runRestoresEveryIndex()
{
    QFETCH(bool, dropFirst);
    Tool tool;
    QVERIFY(tool.show());
    // The TbMemb row count must be the same after the rebuild, so rebuilding does not add or lose
    // rows.
    const qint64 kinds = tool.db->count(QStringLiteral("TbMemb"));
    QVERIFY(kinds > 0);
    if (dropFirst)
        tool.dropAllIndexes();
    // Checks the starting point of each row: no table indexed after the drop, and some already
    // indexed otherwise.
    QCOMPARE(tool.indexedTables().isEmpty(), dropFirst);

    CaptionRecorder recorder(tool);
    tool.index();

    // One newly painted caption per step, in both rows.
    QCOMPARE(recorder.shown.size(), 56);
    for (const db::TableDef* t : datastore::schema().rebuildOrder())
        QCOMPARE(sorted(tool.db->storedIndexes(t->name)), schemaIndexes(t->name));
    QCOMPARE(tool.db->count(QStringLiteral("TbMemb")), kinds);
    QCOMPARE(tool.dialogs.transcript(), (QList<Entry>{{QStringLiteral("information"), kSuccess}}));
    QCOMPARE(tool.caption->text(), QStringLiteral("Atividade Concluida!"));
    QCOMPARE(tool.gauge->value(), tool.gauge->maximum());
    // After success, Indexar is hidden and only Fechar remains.
    QVERIFY(tool.indexar->isHidden());
    QVERIFY(tool.fechar->isVisible());
}

void TestIndexTool::engineErrorStopsAtItsStep_data()
{
    QTest::addColumn<int>("step");
    // The first, a late, and the last step, so the stop is checked at both ends of the order.
    QTest::newRow("first step") << 1;
    QTest::newRow("visit activities") << 52;
    QTest::newRow("last step") << 56;
}

void TestIndexTool::engineErrorStopsAtItsStep()
{
    QFETCH(int, step);
    const QString table = QString::fromUtf8(kSteps[step - 1].table);
    Tool tool;
    QVERIFY(tool.show());
    tool.dropAllIndexes();
    // Without its table the step fails, and the run must stop right there.
    db::RawAccess::execute(*tool.db, QStringLiteral("DROP TABLE \"%1\"").arg(table));

    tool.index();

    QCOMPARE(tool.dialogs.transcript().size(), 1);
    const Entry shown = tool.dialogs.transcript().first();
    QCOMPARE(shown.kind, QStringLiteral("error"));
    QVERIFY2(shown.text.contains(table), qPrintable(shown.text));
    // Caption and gauge stay where the failing step began; for step 52 the gauge is 51 + 2 = 53.
    QCOMPARE(tool.caption->text(), QString::fromUtf8(kSteps[step - 1].caption));
    QCOMPARE(tool.gauge->value(), gaugeBefore(step));
    // Indexar is shown and enabled again so the run can be retried.
    QVERIFY(tool.indexar->isVisible());
    QVERIFY(tool.indexar->isEnabled());
    for (const Step& s : kSteps) {
        const QStringList stored = sorted(tool.db->storedIndexes(QString::fromUtf8(s.table)));
        // Earlier steps have all their indexes and the failing and later steps have none, since
        // every index was dropped before the run.
        QCOMPARE(stored, s.step < step ? schemaIndexes(QString::fromUtf8(s.table)) : QStringList());
    }

    // With the table back, another attempt goes through.
    for (const QString& sql : tool.db->dialect().createTable(tool.db->table(table)))
        db::RawAccess::execute(*tool.db, sql);
    // Clears the failed run's entries so the check below sees only the retry's messages.
    tool.dialogs.clear();
    CaptionRecorder retry(tool);
    tool.index();
    QCOMPARE(tool.dialogs.transcript(), (QList<Entry>{{QStringLiteral("information"), kSuccess}}));
    QCOMPARE(retry.shown.size(), 56);
    // The retry restarts the gauge from 0 rather than from the failed step.
    QCOMPARE(retry.shown.first().gauge, 0);
    QCOMPARE(tool.gauge->value(), 58);
    for (const Step& s : kSteps)
        QCOMPARE(sorted(tool.db->storedIndexes(QString::fromUtf8(s.table))), schemaIndexes(QString::fromUtf8(s.table)));
}

void TestIndexTool::noInputWhileRunning()
{
    Tool tool;
    QVERIFY(tool.show());
    auto* rebuilder = tool.window.findChild<indextool::IndexRebuilder*>();
    QVERIFY(rebuilder);
    bool tried = false;
    bool closedMidRun = false;
    // At the start of step 10, and only once, the handler tries every way to act mid-run: Indexar,
    // Fechar, Escape, and close().
    connect(rebuilder, &indextool::IndexRebuilder::stepStarted, this, [&](int step, const QString&) {
        if (step != 10 || tried)
            return;
        tried = true;
        QTest::mouseClick(tool.indexar, Qt::LeftButton);
        QTest::mouseClick(tool.fechar, Qt::LeftButton);
        QTest::keyClick(&tool.window, Qt::Key_Escape);
        // close() returns whether the window accepted closing; it must refuse while running.
        closedMidRun = tool.window.close();
    });

    tool.index();

    QVERIFY(tried);
    QVERIFY(!closedMidRun);
    QVERIFY(tool.window.isVisible());
    // One success message only, so the extra Indexar click did not start a second run.
    QCOMPARE(tool.dialogs.transcript(), (QList<Entry>{{QStringLiteral("information"), kSuccess}}));
    QCOMPARE(tool.gauge->value(), 58);

    // Once the run is over, the same click closes the window.
    QTest::mouseClick(tool.fechar, Qt::LeftButton);
    QVERIFY(!tool.window.isVisible());
}

// Queued answers are used in order; a question with nothing queued returns false and is listed as
// unanswered; a beep is recorded with an empty text, giving 4 transcript entries in all.
void TestIndexTool::scriptedQuestionsWithoutAnswerAreRecorded()
{
    {
        ui::ScriptedDialogs scripted;
        ui::setDialogs(&scripted);
        scripted.queueAnswer(true);
        scripted.queueAnswer(false);
        QVERIFY(ui::dialogs().question(QStringLiteral("Primeira?")));
        QVERIFY(!ui::dialogs().question(QStringLiteral("Segunda?")));
        QVERIFY(scripted.unansweredQuestions().isEmpty());
        ui::dialogs().beep();
        QVERIFY(!ui::dialogs().question(QStringLiteral("Terceira?")));
        QCOMPARE(scripted.unansweredQuestions(), QStringList{QStringLiteral("Terceira?")});
        QCOMPARE(scripted.transcript().size(), 4);
        QCOMPARE(scripted.transcript().at(2), (Entry{QStringLiteral("beep"), QString()}));
        QCOMPARE(scripted.texts(), (QStringList{QStringLiteral("Primeira?"), QStringLiteral("Segunda?"), QString(),
                                                QStringLiteral("Terceira?")}));
    }
    // A scripted service that goes away no longer answers.
    QVERIFY(dynamic_cast<ui::ScriptedDialogs*>(&ui::dialogs()) == nullptr);
}

void TestIndexTool::missingDatabaseIsRefusedAndNothingMade_data()
{
    // before chooses the setup: "" leaves the home empty, "dataFolder" makes Dados with a text
    // file and mode 755, and "alias" writes Aliases.ini with a path whose folder does not exist.
    QTest::addColumn<QString>("before");
    // file is the path the expected error message names.
    QTest::addColumn<QString>("file"); // where the tool looks, under the installation folder
    QTest::newRow("empty installation") << ""
                                        << "Dados/Kel280.sqlite";
    QTest::newRow("data folder without the database") << "dataFolder"
                                                      << "Dados/Kel280.sqlite";
    QTest::newRow("alias to a folder that is not there") << "alias"
                                                         << "Servidor/Kel280.sqlite";
}

void TestIndexTool::missingDatabaseIsRefusedAndNothingMade()
{
    QFETCH(QString, before);
    QFETCH(QString, file);
    TempHome home;
    if (before == QLatin1String("dataFolder")) {
        writeFile(home.file(QStringLiteral("Dados/Leia-me.txt")), "dados da igreja");
        // Sets a known mode so that any mode change by the tool shows up in the snapshot.
        QVERIFY(::chmod(QFile::encodeName(home.file(QStringLiteral("Dados"))).constData(), 0755) == 0);
    } else if (before == QLatin1String("alias")) {
        writeFile(home.file(QStringLiteral("Aliases.ini")), "[Kel280]\nDriver=sqlite\nPath=Servidor/Kel280.sqlite\n");
    }
    // Taken after setup, so the final comparison proves the tool made and changed nothing.
    const QStringList was = snapshot(home.path());
    ui::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);

    const std::unique_ptr<db::Database> database = indextool::openToolDatabase();

    // Unset before any check, so that an early return from a failed check leaves no service
    // pointing at the local dialogs.
    ui::setDialogs(nullptr);
    QVERIFY(!database);
    // On a server the database is there but holds none of the register's tables.
    const db::Location where = db::Location::resolve(QStringLiteral("Kel280"));
    // A server location reports an empty database; a file location reports the missing file under
    // the home folder.
    const QString message = where.isServer()
                                ? QStringLiteral("O banco de dados %1 está vazio.").arg(where.describe())
                                : QStringLiteral("Não foi possível abrir o banco de dados %1: arquivo não encontrado.")
                                      .arg(home.file(file));
    QCOMPARE(dialogs.transcript(), (QList<Entry>{{QStringLiteral("error"), message}}));
    QCOMPARE(snapshot(home.path()), was);
}

void TestIndexTool::databaseThatIsThereOpensQuietly()
{
    TempHome home;
    // The temporary database is closed at the end of the statement, leaving a file with one TbCad
    // row for the tool to open.
    datastore::openDatabase()->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    ui::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);

    const std::unique_ptr<db::Database> database = indextool::openToolDatabase();

    ui::setDialogs(nullptr);
    QVERIFY(database);
    // The tool opened the existing file rather than creating one, and it showed no dialog.
    QVERIFY(!database->wasCreated());
    QCOMPARE(database->count(QStringLiteral("TbCad")), 1);
    QVERIFY(dialogs.transcript().isEmpty());
}

// Creates the application object the window tests need; the moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestIndexTool)
#include "tst_indextool.moc"
