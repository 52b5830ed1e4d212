/*
 * Times three kinds of save through the data layer against the same inserts sent through the raw
 * engine, and adds each pair of medians to the shared report. Each figure alternates our side and
 * the raw side inside one loop, so both run against the same database state. The raw SQL and bind
 * values come from m_sql, built from the layer's own table definitions. ratioTarget allows a ratio
 * of 3 when the raw engine is a server and the given embedded ratio otherwise. batch() deletes
 * TbAniv rows with Registro at or above 5000000 before each run and again at the end.
 */
#include "BenchSaves.h"

#include "RawMemberSave.h"

#include "SeedWords.h"
#include "platform/db/RowInserter.h"
#include "platform/db/Table.h"

#include <QDate>

namespace bench {

// Posts `count` members one by one through one open data set, and inserts the same field values
// raw with one transaction per member, so each side pays for a commit on every save.
void BenchSaves::posts()
{
    const int count = 50;
    db::Table table(m_db, QStringLiteral("TbCad"));
    // The filter and index are set before open(), and every append and post below goes through
    // this one opened data set.
    table.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), m_congregation) &&
                    db::Filter::ne(QStringLiteral("Membro"), 2));
    table.setIndexName(QStringLiteral("Is_CodIgr"));
    table.open();
    const QStringList names = seed::words::femaleNames() + seed::words::maleNames();
    const QStringList& surnames = seed::words::surnames();
    const QDate today(2024, 7, 1);
    // Builds the same values for both sides from i alone. For example, i = 2 gives the birth date
    // 1960-01-01 plus 194 days, 1960-07-13, and DiaAniv "07/13". Names cycle with steps of 7 and
    // surnames with steps of 13, so neighbouring members differ.
    const auto valuesFor = [&](int i) {
        const QDate birth = QDate(1960, 1, 1).addDays(i * 97);
        return QVariantMap{
            {QStringLiteral("Nome"), names[(i * 7) % names.size()] + u' ' + surnames[(i * 13) % surnames.size()]},
            {QStringLiteral("CodIgr"), m_congregation},
            {QStringLiteral("Membro"), 1},
            {QStringLiteral("Sx"), QStringLiteral("F")},
            {QStringLiteral("DataNascimento"), birth},
            {QStringLiteral("DiaAniv"), birth.toString(QStringLiteral("MM/dd"))},
            {QStringLiteral("Endereco"), QStringLiteral("Rua das Flores, %1").arg(100 + i)},
            {QStringLiteral("Fone"), QStringLiteral("(62) 3241-%1").arg(1000 + i)},
            {QStringLiteral("Celular"), QStringLiteral("(62) 98123-%1").arg(1000 + i)},
            {QStringLiteral("DataCad"), today},
            {QStringLiteral("Ativo"), true},
        };
    };
    const db::TableDef& def = m_db.table(QStringLiteral("TbCad"));
    const QStringList fields = RawStatements::postedFields(def);
    // The raw INSERT text is built once; only its bind values change from member to member.
    const std::string insertSql = m_sql.insert(def, fields);
    std::vector<double> o, r;
    for (int i = 0; i < count; ++i) {
        // The values are built outside the timed lambda, so neither side's time includes building
        // them.
        const QVariantMap values = valuesFor(i);
        o.push_back(timeMs([&] {
            table.append();
            for (auto it = values.begin(); it != values.end(); ++it)
                table.setValue(it.key(), it.value());
            table.post();
        }));
        // The bind values are converted before timing, so the raw time covers only the write and
        // its commit.
        const std::vector<RawValue> binds = m_sql.insertValues(def, fields, values);
        r.push_back(timeMs([&] {
            // beginWrite() supplies the statement that opens the write transaction, and the COMMIT
            // below closes it, once per member.
            m_raw.exec(m_raw.beginWrite());
            m_raw.write(insertSql, binds);
            m_raw.exec("COMMIT");
        }));
    }
    // The report compares medians. The ratio target is 2 on the embedded engine and 3 on a server,
    // and 0 means no time limit.
    m_report.addTimes(QStringLiteral("4. post of one member (11 fields), %1 each").arg(count), median(o), median(r),
                      ratioTarget(2), 0);
    // The 90th percentiles go only into a note and are never judged.
    m_report.note(QStringLiteral("figure 4: ours p90 %1 ms, raw p90 %2 ms")
                      .arg(percentile(o, 0.9), 0, 'f', 3)
                      .arg(percentile(r, 0.9), 0, 'f', 3));
}

// Times a member post whose before-post hook fills a derived field and whose after-post hook posts
// a birthday row, against RawMemberSave doing the equivalent raw.
void BenchSaves::memberWithBirthday()
{
    const int count = 50;
    db::Table members(m_db, QStringLiteral("TbCad"));
    members.setIndexName(QStringLiteral("Is_Nome"));
    members.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 1));
    db::Table birthdays(m_db, QStringLiteral("TbAniv"));
    // As the member registry saves: derived fields before, the birthday row after, all in the post's transaction.
    members.onBeforePost([](db::DataSet& ds) {
        // DiaAniv is derived from DataNascimento as month/day. For example, 1970-04-12 is stored
        // as "04/12".
        ds.setValue(QStringLiteral("DiaAniv"),
                    ds.asDate(QStringLiteral("DataNascimento")).toString(QStringLiteral("MM/dd")));
    });
    // The hook holds `birthdays` by reference. Both tables are locals of this method, so the
    // reference is valid for every post made here.
    members.onAfterPost([&birthdays](db::DataSet& ds) {
        birthdays.append();
        birthdays.setValue(QStringLiteral("Registro"), ds.value(QStringLiteral("Registro")));
        birthdays.setValue(QStringLiteral("DatAniv"), ds.value(QStringLiteral("DiaAniv")));
        birthdays.setValue(QStringLiteral("CdIgr2"), ds.value(QStringLiteral("CodIgr")));
        // Memb is written as text, read from Membro with asString.
        birthdays.setValue(QStringLiteral("Memb"), ds.asString(QStringLiteral("Membro")));
        birthdays.post();
    });
    // Both hooks are installed before members is opened.
    members.open();
    birthdays.open();
    RawMemberSave raw(m_db, m_raw, m_sql);
    std::vector<double> o, r;
    for (int i = 0; i < count; ++i) {
        // Birth dates are 101 days apart. For example, i = 1 gives 1970-04-12.
        const QDate birth = QDate(1970, 1, 1).addDays(i * 101);
        // The name is unique per i, and the raw side adds " bruto" to it, so the two sides never
        // insert the same name.
        const QString name = QStringLiteral("Bancada Aniversário %1").arg(i);
        o.push_back(timeMs([&] {
            members.append();
            members.setValue(QStringLiteral("Nome"), name);
            members.setValue(QStringLiteral("CodIgr"), 1);
            members.setValue(QStringLiteral("Membro"), 1);
            members.setValue(QStringLiteral("DataNascimento"), birth);
            members.post();
        }));
        // RawMemberSave::timed returns its own elapsed milliseconds, so the call is not wrapped in
        // timeMs.
        r.push_back(raw.timed(name + QStringLiteral(" bruto"), 1, birth));
    }
    m_report.addTimes(QStringLiteral("6. member + birthday row with hooks, one transaction, %1 each").arg(count),
                      median(o), median(r), ratioTarget(2), 0);
}

// Inserts `count` TbAniv rows in one transaction through RowInserter, against the same prepared
// INSERT run raw, over five alternating runs. It then times one pass through a data set for
// reference.
void BenchSaves::batch()
{
    const int count = 5000;
    const QStringList fields{QStringLiteral("Registro"), QStringLiteral("DatAniv"), QStringLiteral("CdIgr2")};
    const auto insertMany = [&](const QString& tag) {
        // A new RowInserter is made for each run, inside the timed work.
        db::RowInserter rows(m_db, QStringLiteral("TbAniv"), fields);
        m_db.transaction([&] {
            for (int i = 0; i < count; ++i)
                rows.insert({5000000 + i, tag, 1});
        });
    };
    const db::TableDef& def = m_db.table(QStringLiteral("TbAniv"));
    const std::string insertSql = m_sql.insert(def, fields);
    // All 5000 bind vectors are prepared before any run, so the raw time covers only the
    // statements.
    std::vector<std::vector<RawValue>> binds;
    for (int i = 0; i < count; ++i)
        binds.push_back(m_sql.insertValues(
            def, fields, {{fields[0], 5000000 + i}, {fields[1], QStringLiteral("01/02")}, {fields[2], 1}}));
    const auto clear = [&] { m_raw.exec("DELETE FROM \"TbAniv\" WHERE \"Registro\" >= 5000000"); };
    // Alternating runs, medians: the first batch of a run pays for warming the caches.
    std::vector<double> o, r;
    // Each run deletes the range first, so both sides insert the same keys into an empty range.
    for (int run = 0; run < 5; ++run) {
        clear();
        o.push_back(timeMs([&] { insertMany(QStringLiteral("01/02")); }));
        clear();
        r.push_back(timeMs([&] {
            m_raw.exec(m_raw.beginWrite());
            for (const std::vector<RawValue>& row : binds)
                m_raw.write(insertSql, row);
            m_raw.exec("COMMIT");
        }));
    }
    clear();
    // These are medians of five runs each, which leaves out the odd slow run.
    const double ours = median(o), raw = median(r);
    m_report.addTimes(QStringLiteral("7. %1 rows in one transaction").arg(count), ours, raw, ratioTarget(1.5), 0);

    // The same batch through a data set, which keeps its list in order after every post: no target, for reference.
    db::Table table(m_db, QStringLiteral("TbAniv"));
    // The last raw run's rows were deleted just above, so this pass inserts the same keys again
    // into an empty range.
    table.open();
    const double dataSet = timeMs([&] {
        m_db.transaction([&] {
            for (int i = 0; i < count; ++i) {
                table.append();
                table.setValue(QStringLiteral("Registro"), 5000000 + i);
                table.setValue(QStringLiteral("DatAniv"), QStringLiteral("01/02"));
                table.setValue(QStringLiteral("CdIgr2"), 1);
                table.post();
            }
        });
    });
    // The rows from the data-set pass are removed, leaving the key range empty.
    clear();
    // The ratio is against the raw median. For example, 300 ms against a raw median of 100 ms
    // prints "3.00x".
    m_report.note(QStringLiteral("figure 7: the same batch posted through a data set took %1 ms (%2x raw)")
                      .arg(dataSet, 0, 'f', 1)
                      .arg(dataSet / raw, 0, 'f', 2));
}

} // namespace bench
