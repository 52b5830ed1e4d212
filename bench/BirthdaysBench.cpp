// The birthday table's rebuild, the age update and the spreadsheet export of every member against the same work
// sent straight to the engine (and to libxlsxwriter), and a month's birthday search, on a seeded register. Not a
// test: it prints a table.
#include "BenchReport.h"
#include "BenchSetup.h"
#include "platform/db/Database.h"
#include "platform/db/RawAccess.h"
#include "reports/AgeSearch.h"
#include "reports/BirthdayTable.h"
#include "reports/MemberWorkbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// A fixed "today" keeps the ages reproducible. ageSql uses the same date as the literal 20260315.
const QDate kToday(2026, 3, 15);

// Upserts one TbAniv row per member, keyed on Registro. The month and day come from to_char on the
// server, or from the text at positions 6 and 9 on SQLite. For example, "1985-04-23" becomes
// "04/23". SQLite needs the WHERE clause in an INSERT…SELECT that has an ON CONFLICT clause, so
// that the upsert parses.
std::string rebuildSql(bool server)
{
    const std::string monthDay = server ? "to_char(\"DataNascimento\", 'MM/DD')"
                                        : "substr(\"DataNascimento\", 6, 2) || '/' || substr(\"DataNascimento\", 9, 2)";
    return "INSERT INTO \"TbAniv\" (\"Registro\",\"DatAniv\",\"Memb\",\"CdIgr2\") SELECT \"Registro\", " + monthDay +
           ", CAST(\"Membro\" AS TEXT), \"CodIgr\" FROM \"TbCad\" WHERE 1=1 ON CONFLICT (\"Registro\") DO UPDATE SET "
           "\"DatAniv\" = excluded.\"DatAniv\", \"Memb\" = excluded.\"Memb\", \"CdIgr2\" = excluded.\"CdIgr2\"";
}

// Age is the whole number of years between two YYYYMMDD integers. For example, (20260315 -
// 19850423) / 10000 = 409892 / 10000 = 40. The CASE has no ELSE, so an age under 1 year, or a
// missing birth date, sets Idade to NULL.
std::string ageSql(bool server)
{
    const std::string digits = server ? "CAST(to_char(\"DataNascimento\", 'YYYYMMDD') AS INTEGER)"
                                      : "CAST(replace(\"DataNascimento\", '-', '') AS INTEGER)";
    const std::string years = "((20260315 - " + digits + ") / 10000)";
    return "UPDATE \"TbCad\" SET \"Idade\" = CASE WHEN " + years + " >= 1 THEN " + years + " END";
}

// The same 26 cells per member written by hand: the rows read straight from SQLite, the workbook in constant memory.
int rawExport(sqlite3* handle, const QString& path)
{
    // In constant-memory mode, libxlsxwriter writes each row as it goes, so rows have to arrive in
    // order. The query's ORDER BY and the rising row counter keep them in order.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Membros");
    lxw_format* head = workbook_add_format(book);
    format_set_font_color(head, LXW_COLOR_WHITE);
    format_set_bg_color(head, LXW_COLOR_BLACK);
    // Row 0 holds the 26 captions, in white on black.
    for (int c = 0; c < 26; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), reports::MemberWorkbook::captions()[c].toUtf8().constData(),
                               head);
    // Every join is a LEFT JOIN, so a member without a neighbourhood, city or other lookup still
    // produces a row, with empty cells.
    const char* sql =
        "SELECT c.Registro, c.Nome, c.Endereco, b.Bairro, d.Cidade, d.UF, c.Cep, c.Email, c.Fone, c.Celular, "
        "m.Membro, s.Situacao, e.EstadoCivil, p.Profissao, c.DataNascimento, c.Pai, c.Mae, c.DataBatismo, c.Conjuge, "
        "c.CPF, c.RGI, c.TemFilho, c.Avo, i.Igreja, k.Nome, substr(n.Ministerio, 1, 20) FROM TbCad c "
        "LEFT JOIN TbBairro b ON c.CdBai = b.CodBairr LEFT JOIN TbCidade d ON c.CdCidade = d.CdCidade "
        "LEFT JOIN TbMemb m ON c.Membro = m.CdMem LEFT JOIN TbSituc s ON c.CdSitu = s.CodSitu "
        "LEFT JOIN TbEstCiv e ON c.CdEstCiv = e.CdEstCiv LEFT JOIN TbProfs p ON c.CdProfs = p.CodProfs "
        "LEFT JOIN TbIgr2 i ON c.CodIgr = i.Reg2 LEFT JOIN TbCredencial k ON c.CdCredencial = k.Cod "
        "LEFT JOIN TbMinis1 n ON c.CdMin = n.CodMnt ORDER BY c.Registro";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &st, nullptr);
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++row;
        // Column 0 is written as a number. The other columns are written only when their text is
        // non-null and non-empty, so NULL and "" both leave the cell blank.
        worksheet_write_number(sheet, lxw_row_t(row), 0, sqlite3_column_double(st, 0), nullptr);
        for (int c = 1; c < 26; ++c)
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c)); text && *text)
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), text, nullptr);
    }
    sqlite3_finalize(st);
    workbook_close(book);
    // The return value counts data rows only, not the caption row.
    return row;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium birthdays, age update and export benchmark."));
    bench::BenchSetup::addOptions(parser, 200);
    parser.process(app);
    QTextStream out(stdout);
    // The temporary folder holds both workbooks. It is declared outside the lambda, so the files
    // still exist when their sizes are read.
    QTemporaryDir temp;

    return bench::runFigures(out, [&](bench::BenchReport& report) {
        // The setup is built inside runFigures, so a failure to open or seed the database is
        // printed and returns exit code 2.
        bench::BenchSetup setup(parser, out);
        db::Database& db = setup.db();
        bench::RawEngine& raw = setup.raw();
        const bool server = raw.isServer();
        const int repeats = std::max(1, setup.repeats());
        // Returns the median of `repeats` timings of `work`, not the fastest one.
        const auto best = [&](const std::function<void()>& work) {
            std::vector<double> times;
            for (int i = 0; i < repeats; ++i)
                times.push_back(bench::timeMs(work));
            return bench::median(times);
        };

        // 1. The birthday table rebuilt from every member, against the one statement sent raw.
        reports::BirthdayTable::rebuild(db); // the first run adds the rows; both sides then update them
        if (setup.wanted(1)) {
            // Both sides repeat the same upsert, each in its own transaction. The allowed ratio is
            // 3, with no time limit.
            const double rebuildMs = best([&] { reports::BirthdayTable::rebuild(db); });
            const double rawRebuildMs = best([&] {
                raw.exec(raw.beginWrite());
                raw.exec(rebuildSql(server));
                raw.exec("COMMIT");
            });
            report.addTimes(QStringLiteral("Atualizar (TbAniv rebuilt from every member)"), rebuildMs, rawRebuildMs, 3,
                            0);
        }

        // 2. A month's birthdays, every congregation and kind, and of one congregation.
        if (setup.wanted(2)) {
            reports::BirthdayList list(db);
            // The second argument -1 selects every congregation and 1 selects one. The row count
            // shown is read after each select.
            const double monthMs = best([&] { list.select(reports::BirthdayTable::monthCondition(4), -1); });
            // These are absolute targets of 50 ms, with no raw counterpart.
            report.addValue(QStringLiteral("Birthdays of May, every congregation (%1 rows)").arg(list.recordCount()),
                            QStringLiteral("%1 ms").arg(monthMs, 0, 'f', 1), QStringLiteral("< 50 ms"), monthMs < 50);
            const double oneMs = best([&] { list.select(reports::BirthdayTable::monthCondition(4), 1); });
            report.addValue(QStringLiteral("Birthdays of May, one congregation (%1 rows)").arg(list.recordCount()),
                            QStringLiteral("%1 ms").arg(oneMs, 0, 'f', 1), QStringLiteral("< 50 ms"), oneMs < 50);
            list.close();
        }

        // 3. The age update against the raw UPDATE.
        if (setup.wanted(3)) {
            // The age update is allowed 1.5 times the raw UPDATE.
            const double ageMs = best([&] { reports::AgeSearch::updateAges(db, kToday); });
            const double rawAgeMs = best([&] {
                raw.exec(raw.beginWrite());
                raw.exec(ageSql(server));
                raw.exec("COMMIT");
            });
            report.addTimes(QStringLiteral("Atualização da Idade (every member)"), ageMs, rawAgeMs, 1.5, 0);
        }
        // Figure 4 comes last, so returning here skips only that figure.
        if (!setup.wanted(4))
            return;

        // 4. Every member exported, against libxlsxwriter fed straight from SQLite; and the memory it takes.
        if (server) {
            // The raw export reads through the SQLite API, so on a server the figure is replaced
            // by a note.
            report.note(QStringLiteral("the export's raw yardstick reads SQLite only: run it on the embedded engine"));
            return;
        }
        // The native handle is used only on the embedded engine, where it is an sqlite3
        // connection.
        auto* handle = static_cast<sqlite3*>(db::RawAccess::nativeHandle(db));
        const QString ours = temp.filePath(QStringLiteral("ours.xlsx")),
                      rawPath = temp.filePath(QStringLiteral("raw.xlsx"));
        int rawRows = 0, ourRows = 0;
        // Memory growth is the change in resident size across all repeats. The second baseline is
        // taken after the raw export, so whatever the process kept from that export is not counted
        // in ours.
        const double rawBefore = bench::residentMegabytes();
        const double rawExportMs = best([&] { rawRows = rawExport(handle, rawPath); });
        const double rawGrowth = bench::residentMegabytes() - rawBefore;
        const double before = bench::residentMegabytes();
        const double exportMs = best([&] {
            // A default Filter and ordering on TbCad.Registro. The returned count names the
            // figure.
            ourRows = reports::MemberWorkbook::write(db, ours, db::Filter(), {{QStringLiteral("TbCad.Registro")}});
        });
        const double growth = bench::residentMegabytes() - before;
        report.addTimes(QStringLiteral("Exportar para Excel (%1 members)").arg(ourRows), exportMs, rawExportMs, 1.5, 0);
        // The memory figure is judged against 32 MB.
        report.addValue(QStringLiteral("  memory taken by the export"), QStringLiteral("%1 MB").arg(growth, 0, 'f', 1),
                        QStringLiteral("< 32 MB"), growth < 32);
        // File sizes are printed as bytes / 1e6. For example, 12,400,000 bytes prints "12.4".
        report.note(QStringLiteral("raw export: %1 rows, %2 MB more memory; files %3 MB and %4 MB by hand")
                        .arg(rawRows)
                        .arg(rawGrowth, 0, 'f', 1)
                        .arg(QFile(ours).size() / 1e6, 0, 'f', 1)
                        .arg(QFile(rawPath).size() / 1e6, 0, 'f', 1));
    });
}
