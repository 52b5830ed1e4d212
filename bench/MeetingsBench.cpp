// Meetings on a seeded register: the attendance list of 5,000 workers from 20 ministries generated and released
// against the raw set-based statements doing the same work, a member card scanned on the presence screen (saved and
// on disk), and the presence grid of 5,000 rows opened and scrolled to its end. Not a test: it prints a table.
#include "BenchReport.h"
#include "BenchSetup.h"
#include "forms/TDm.h"
#include "meetings/MeetingStore.h"
#include "meetings/TFReuPres.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Workers caps how many active registers the seeding query takes, which bounds the list sizes
// printed in the report labels. Ministries is how many ministry rows get created and handed out
// over those registers.
constexpr int Workers = 5000;
constexpr int Ministries = 20;

// Twenty ministries of 250 active members each; returns their codes.
QVariantList prepareWorkers(db::Database& db)
{
    QVariantList codes;
    // Every ministry insert and every CdMin update runs inside one db.transaction call, so the
    // seeding is written as one unit.
    db.transaction([&] {
        for (int i = 0; i < Ministries; ++i)
            codes << db.insert(QStringLiteral("TbMinis1"),
                               {{QStringLiteral("Ministerio"), QStringLiteral("Obreiros %1").arg(i + 1)}});
        db::Query active(db);
        // Takes active registers with Registro at or below 32767, in ascending Registro order, at
        // most Workers of them. If fewer qualify, fewer members get a ministry and the generated
        // lists come out shorter.
        active.setDefinition({.from = QStringLiteral("TbCad"),
                              .select = {QStringLiteral("Registro")},
                              .where = db::Filter::eq(QStringLiteral("Ativo"), true) &&
                                       db::Filter::le(QStringLiteral("Registro"), 32767),
                              .order = {{QStringLiteral("Registro")}},
                              .limit = Workers});
        active.open();
        // Ministries are handed out round-robin: row r gets codes[r % 20], so row 0 goes to the
        // first ministry and row 21 to the second. With 5,000 rows, each ministry gets 250.
        for (int row = 0; row < active.recordCount(); ++row)
            db.update(QStringLiteral("TbCad"),
                      db::Filter::eq(QStringLiteral("Registro"), active.valueAt(row, QStringLiteral("Registro"))),
                      {{QStringLiteral("CdMin"), codes[row % Ministries]}});
    });
    // The codes stay in creation order, the same order the round-robin used, and every meeting
    // later links to all of them.
    return codes;
}

// Each call adds a new theme, a meeting with Lista false and one TbReuMin link per ministry, then
// returns the meeting key as an int. Every timed run therefore starts on a fresh, unlisted
// meeting.
int addMeeting(db::Database& db, const QVariantList& ministries)
{
    const qint64 theme = db.insert(QStringLiteral("TbReuTem"), {{QStringLiteral("Tema"), QStringLiteral("Bench")}});
    const int meeting =
        int(db.insert(QStringLiteral("TbReuniao"), {{QStringLiteral("CdTema"), theme},
                                                    {QStringLiteral("Objetivo"), QStringLiteral("Bench")},
                                                    {QStringLiteral("Data"), QDate(2026, 3, 14)},
                                                    {QStringLiteral("HoraIni"), QTime(19, 30)},
                                                    {QStringLiteral("Lista"), false}}));
    for (const QVariant& m : ministries)
        db.insert(QStringLiteral("TbReuMin"), {{QStringLiteral("CdReuniao"), meeting}, {QStringLiteral("CdMinis"), m}});
    return meeting;
}

// Joins the values' text with commas, so keys 7, 8 and 9 give "7,8,9". The raw statement puts this
// straight into its IN list instead of binding it.
std::string numbers(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out.join(u',').toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    // This must be set before QApplication is built, so Qt picks the offscreen platform and the
    // screen can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium benchmarks: meetings and attendance."));
    bench::BenchSetup::addOptions(parser, 200);
    parser.process(app);

    QTextStream out(stdout);
    // The scripted dialogs are installed before any form runs, so message boxes are recorded
    // instead of waiting for a user; their texts are reported at the end.
    ui::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    return bench::runFigures(out, [&](bench::BenchReport& report) {
        bench::BenchSetup setup(parser, out);
        db::Database& db = setup.db();
        bench::RawEngine& raw = setup.raw();
        const QVariantList ministries = prepareWorkers(db);
        // At least one repeat is forced, so every median below has a sample.
        const int repeats = std::max(1, setup.repeats());

        // 1 and 2: ours (the list rows reused after the first run, as on a live register) against the set-based
        // statements a hand-written program would send.
        std::vector<double> oursGen, rawGen, oursRel, rawRel;
        int listed = 0;
        // Each repeat makes two separate meetings, one for our layer and one for the raw
        // statements, so neither path touches rows the other one listed.
        for (int r = 0; r < repeats; ++r) {
            const int meeting = addMeeting(db, ministries);
            // listed keeps the count returned by the last generateList and goes into both report
            // labels.
            oursGen.push_back(bench::timeMs([&] { listed = meetings::MeetingStore::generateList(db, meeting); }));
            oursRel.push_back(bench::timeMs([&] { meetings::MeetingStore::releaseList(db, meeting); }));
            const int rawMeeting = addMeeting(db, ministries);
            const auto p = [&](int n) { return raw.placeholder(n); };
            // The raw generation copies the active members of the listed ministries into TbReuPres
            // with one INSERT ... SELECT. The meeting key, date and start time are bound as
            // placeholders 1 to 3, then the meeting is flagged as listed, all in one write
            // transaction.
            rawGen.push_back(bench::timeMs([&] {
                raw.exec(raw.beginWrite());
                raw.write("INSERT INTO \"TbReuPres\" (\"CdReuniao\", \"CdIgreja\", \"CdMem\", \"CdMin\", \"Data\", "
                          "\"HoraIni\", \"HoraFim\", \"CdControle\") SELECT " +
                              p(1) + ", \"CodIgr\", \"Registro\", \"CdMin\", " + p(2) + ", " + p(3) +
                              ", NULL, 3 FROM \"TbCad\" WHERE \"Ativo\" = 1 AND \"CdMin\" IN (" + numbers(ministries) +
                              ") ORDER BY \"Nome_Ordem\", \"Registro\"",
                          {std::int64_t(rawMeeting), std::string("2026-03-14"), std::string("19:30:00")});
                raw.write("UPDATE \"TbReuniao\" SET \"Lista\" = 1 WHERE \"Cod\" = " + p(1), {std::int64_t(rawMeeting)});
                raw.exec("COMMIT");
            }));
            // The raw release blanks the rows instead of deleting them: CdReuniao becomes 0 and
            // the other columns NULL. Lista then goes back to 0 in the same transaction.
            rawRel.push_back(bench::timeMs([&] {
                raw.exec(raw.beginWrite());
                raw.write(
                    "UPDATE \"TbReuPres\" SET \"CdReuniao\" = 0, \"CdIgreja\" = NULL, \"CdMem\" = NULL, \"CdAss\" "
                    "= NULL, \"CdMin\" = NULL, \"Data\" = NULL, \"HoraIni\" = NULL, \"HoraFim\" = NULL, "
                    "\"CdControle\" = NULL, \"Obs\" = NULL WHERE \"CdReuniao\" = " +
                        p(1),
                    {std::int64_t(rawMeeting)});
                raw.write("UPDATE \"TbReuniao\" SET \"Lista\" = 0 WHERE \"Cod\" = " + p(1), {std::int64_t(rawMeeting)});
                raw.exec("COMMIT");
            }));
        }
        // Medians of the repeats are compared, so a single slow run does not move the figure.
        report.addTimes(QStringLiteral("1 gerar lista de %1 participantes (20 ministérios)").arg(listed),
                        bench::median(oursGen), bench::median(rawGen), 2.0, 1000);
        report.addTimes(QStringLiteral("2 limpar a lista de %1 participantes").arg(listed), bench::median(oursRel),
                        bench::median(rawRel), 2.0, 1000);

        // 3 and 4: the presence screen on a list of 5,000.
        const int meeting = addMeeting(db, ministries);
        // This list is generated before the timer starts, so the measurement covers only opening
        // and scrolling a screen on an already listed meeting.
        meetings::MeetingStore::generateList(db, meeting);
        forms::TDm dm(db);
        std::unique_ptr<meetings::TFReuPres> screen;
        // The timing covers building the screen, showing it, running pending events, scrolling the
        // grid to the bottom and running events again, so drawing the last page is included.
        const double opened = bench::timeMs([&] {
            screen = std::make_unique<meetings::TFReuPres>(dm, meeting, false);
            screen->show();
            QApplication::processEvents();
            screen->grid()->scrollToBottom();
            QApplication::processEvents();
        });
        // The row count in the label is read from the screen's participants query. The entry
        // passes when the whole open and scroll took under 1000 ms.
        report.addValue(QStringLiteral("4 tela de presença de %1 linhas: abrir e rolar até o fim")
                            .arg(screen->participants().recordCount()),
                        QStringLiteral("%1 ms").arg(opened, 0, 'f', 1),
                        QStringLiteral("< 1000 ms (linhas lidas por página)"), opened < 1000);
        // These are this meeting's CdMem values in Cod order, the pool of codes typed into the
        // search field.
        db::Query sample(db);
        sample.setDefinition({.from = QStringLiteral("TbReuPres"),
                              .select = {QStringLiteral("CdMem")},
                              .where = db::Filter::eq(QStringLiteral("CdReuniao"), meeting),
                              .order = {{QStringLiteral("Cod")}}});
        sample.open();
        // The code entry is found by its object name and limited to 13 characters before codes are
        // typed into it.
        auto* entry = screen->findChild<QLineEdit*>(QStringLiteral("pesquisaCodigoEdit"));
        entry->setMaxLength(13);
        std::vector<double> ours, rawMark;
        // Samples every 97th row, at most 40 of them: with 5,000 rows the indexes run 0, 97 and so
        // on up to 3783. A shorter list stops once i*97 reaches its row count.
        for (int i = 0; i < 40 && i * 97 < sample.recordCount(); ++i) {
            const QString code = sample.valueAt(i * 97, QStringLiteral("CdMem")).toString();
            entry->setText(code);
            // Our side times searchCode on the typed code. The raw side times one UPDATE that sets
            // CdControle for that meeting and member, with no explicit transaction around it.
            ours.push_back(bench::timeMs([&] { screen->searchCode(); }));
            rawMark.push_back(bench::timeMs([&] {
                raw.write("UPDATE \"TbReuPres\" SET \"CdControle\" = 2 WHERE \"CdReuniao\" = " + raw.placeholder(1) +
                              " AND \"CdMem\" = " + raw.placeholder(2),
                          {std::int64_t(meeting), std::int64_t(code.toLongLong())});
            }));
        }
        report.addTimes(QStringLiteral("3 marcar presença por código lido (salvo em disco)"), bench::median(ours),
                        bench::median(rawMark), 0, 10);
        // Any messages the scripted dialogs recorded are added as a note, joined with " | ".
        if (!dialogs.transcript().isEmpty())
            report.note(QStringLiteral("messages shown: %1").arg(dialogs.texts().join(QStringLiteral(" | "))));
    });
}
