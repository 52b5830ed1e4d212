/*
 * Times three reading figures, each done twice on the same database: once through the data layer's
 * Table and DataSetModel, and once as the equivalent raw statements that RawStatements builds from
 * the same table definition and RawEngine runs. Each figure first runs both paths once untimed,
 * then alternates them for m_repeats rounds and hands the medians to BenchReport with a target
 * ratio, a millisecond limit, or both. Figure 2 leaves its name-ordered table open in m_grid, and
 * figure 3 searches that table and then releases it, so gridFirstScreen must run before nearest.
 * The constructor picks the congregation with the most members for figure 1.
 */
#include "BenchFigures.h"

#include "SeedWords.h"
#include "platform/db/Collation.h"
#include "platform/db/DataSetModel.h"

#include <QSet>

namespace bench {

namespace {

const QString Members = QStringLiteral("TbCad");
constexpr int PageSize = 64; // the rows a table reads at once (db::Table::PageSize)

// The page of `ids` that holds `row`, padded as the layer pads its last page.
std::vector<RawValue> pageBinds(const std::vector<std::int64_t>& ids, size_t row)
{
    std::vector<RawValue> binds;
    // Rounds down to the page's first row: row 130 with pages of 64 starts at 128.
    const size_t start = row / PageSize * PageSize;
    for (size_t i = start; i < start + PageSize; ++i)
        binds.emplace_back(i < ids.size() ? ids[i] : std::int64_t(-1));
    return binds;
}

} // namespace

BenchFigures::BenchFigures(db::Database& db, RawEngine& raw, int repeats, BenchReport& report)
    : m_db(db), m_raw(raw), m_sql(raw, db.dialect()), m_repeats(repeats), m_report(report)
{
    // The biggest congregation is the worst case the member registry opens on.
    const auto rows = raw.rows("SELECT \"CodIgr\", COUNT(*) AS n FROM \"TbCad\" GROUP BY \"CodIgr\" "
                               "ORDER BY n DESC LIMIT 1",
                               {});
    // On an empty member table the query returns no row and m_bigCongregation stays 0.
    if (!rows.empty())
        m_bigCongregation = std::stoi(rows.front().at(0));
}

void BenchFigures::filteredLast()
{
    const db::Filter filter =
        db::Filter::eq(QStringLiteral("CodIgr"), m_bigCongregation) && db::Filter::ne(QStringLiteral("Membro"), 2);
    int rows = 0;
    QString lastName;
    // The layer's side: a filtered table in congregation-index order, moved to its last row; the
    // name and count read there are what the raw run is checked against.
    const auto ours = [&] {
        db::Table table(m_db, Members);
        table.setFilter(filter);
        table.setIndexName(QStringLiteral("Is_CodIgr"));
        table.open();
        table.last();
        lastName = table.asString(QStringLiteral("Nome"));
        rows = table.recordCount();
    };
    const db::TableDef& def = m_db.table(Members);
    const std::string keysSql =
        m_sql.keys(def, "(\"CodIgr\" = " + m_raw.placeholder(1) + " AND \"Membro\" <> " + m_raw.placeholder(2) + ")",
                   QStringLiteral("Is_CodIgr"));
    const std::string pageSql = m_sql.page(def, PageSize);
    // Position of Nome in a raw row: the page's rows carry the row id first, as the comparison
    // with row.at(0) below relies on, and then the fields in definition order, hence the 1 +.
    const int nameColumn = 1 + int(std::find_if(def.fields.begin(), def.fields.end(),
                                                [](const db::FieldDef& f) { return f.name == QLatin1String("Nome"); }) -
                                   def.fields.begin());
    std::string rawLast;
    const auto raw = [&] {
        // Every matching id in index order first, then only the page holding the last one, the
        // same two reads the layer's last() needs.
        const std::vector<std::int64_t> ids = m_raw.keys(keysSql, {std::int64_t(m_bigCongregation), std::int64_t(2)});
        const std::string last = std::to_string(ids.back());
        for (const RawRow& row : m_raw.rows(pageSql, pageBinds(ids, ids.size() - 1)))
            if (row.at(0) == last)
                rawLast = row.at(size_t(nameColumn));
    };
    // One untimed run of each warms the caches and fills lastName and rawLast for the comparison
    // below.
    ours();
    raw();
    std::vector<double> o, r;
    for (int i = 0; i < m_repeats; ++i) {
        o.push_back(timeMs(ours));
        r.push_back(timeMs(raw));
    }
    // Judged only against 3x raw; a maxMs of 0 sets no time limit.
    m_report.addTimes(QStringLiteral("1. congregation %1 (%2 rows), last row").arg(m_bigCongregation).arg(rows),
                      median(o), median(r), 3, 0);
    // A differing name is only noted; it does not fail the figure.
    if (lastName != QString::fromStdString(rawLast))
        m_report.note(
            QStringLiteral("figure 1: last names differ: %1 / %2").arg(lastName, QString::fromStdString(rawLast)));
}

void BenchFigures::gridFirstScreen()
{
    const QVector<db::DataSetModel::Column> columns{
        {QStringLiteral("Registro"), QStringLiteral("Registro")},
        {QStringLiteral("Nome"), QStringLiteral("Nome")},
        {QStringLiteral("CodGeral"), QStringLiteral("Código")},
        {QStringLiteral("Endereco"), QStringLiteral("Endereço")},
        {QStringLiteral("Fone"), QStringLiteral("Fone")},
        {QStringLiteral("DataNascimento"), QStringLiteral("Nascimento")},
        {QStringLiteral("Membro"), QStringLiteral("Membro")},
    };
    // Opens the table in name order and reads every cell of the first 40 rows through the model,
    // as a grid's first screen asks for them.
    const auto openGrid = [&](std::unique_ptr<db::Table>& table, std::unique_ptr<db::DataSetModel>& model) {
        table = std::make_unique<db::Table>(m_db, Members);
        table->setIndexName(QStringLiteral("Is_Nome"));
        table->open();
        model = std::make_unique<db::DataSetModel>(table.get(), columns);
        for (int r = 0; r < 40 && r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                model->data(model->index(r, c)).toString();
    };
    const db::TableDef& def = m_db.table(Members);
    const std::string keysSql = m_sql.keys(def, {}, QStringLiteral("Is_Nome"));
    const std::string pageSql = m_sql.page(def, PageSize);
    // The same two statements: every row id in order, then the first page's rows, every column.
    const auto raw = [&] {
        const std::vector<std::int64_t> ids = m_raw.keys(keysSql, {});
        m_raw.rows(pageSql, pageBinds(ids, 0));
    };

    // Memory first, on the first open of this table, and that table stays open for the incremental search.
    std::unique_ptr<db::DataSetModel> keptModel;
    const double before = residentMegabytes();
    // The first, cold open is timed apart from the loop and its table is kept in m_grid for figure
    // 3; only the model is dropped.
    const double firstMs = timeMs([&] { openGrid(m_grid, keptModel); });
    // Resident size before and after; if /proc/self/status cannot be read the growth is NaN and
    // the 50 MB check fails.
    const double growth = residentMegabytes() - before;
    keptModel.reset();

    raw();
    std::vector<double> o, r;
    for (int i = 0; i < m_repeats; ++i) {
        // Each timed round uses its own table and model, so the kept m_grid is left in place.
        o.push_back(timeMs([&] {
            std::unique_ptr<db::Table> table;
            std::unique_ptr<db::DataSetModel> model;
            openGrid(table, model);
        }));
        r.push_back(timeMs(raw));
    }
    // Target is both 3x raw and under 150 ms; the member count comes from the kept table.
    m_report.addTimes(QStringLiteral("2. all %1 members by name, grid's first 40 rows").arg(m_grid->recordCount()),
                      median(o), median(r), 3, 150);
    m_report.addValue(QStringLiteral("2m. memory growth, that table open"),
                      QStringLiteral("%1 MB").arg(growth, 0, 'f', 1), QStringLiteral("< 50 MB"), growth < 50);
    m_report.note(QStringLiteral("figure 2: first open (cold caches) %1 ms; raw runs the same key list and first "
                                 "page (%2 rows, every column)")
                      .arg(firstMs, 0, 'f', 1)
                      .arg(PageSize));
}

void BenchFigures::nearest()
{
    QStringList prefixes;
    QSet<QString> seen;
    // Prefixes of 2 and 3 letters from every seed name, each as written, lower-cased, upper-cased
    // and folded, each distinct string kept once in first-seen order.
    const QStringList sources = seed::words::maleNames() + seed::words::femaleNames() + seed::words::surnames();
    for (const QString& name : sources)
        for (int length : {2, 3})
            for (const QString& p : {name.left(length), name.left(length).toLower(), name.left(length).toUpper(),
                                     db::Collation::fold(name.left(length))})
                if (!seen.contains(p)) {
                    seen.insert(p);
                    prefixes.append(p);
                }
    // Interleave so consecutive searches land far apart, as typing different names would.
    QStringList order;
    // Stride 7 takes items 0, 7, 14, … then 1, 8, 15, … and so on, so every prefix appears exactly
    // once.
    for (int stride = 0; stride < 7; ++stride)
        for (int i = stride; i < prefixes.size(); i += 7)
            order.append(prefixes[i]);

    // The layer searches its list of row ids, reading one row's name per probe; raw does the same probes, and for
    // reference the single index seek that answers the same question.
    const db::TableDef& def = m_db.table(Members);
    // The whole register's row ids in name order, read once outside the timing.
    const std::vector<std::int64_t> ids = m_raw.keys(m_sql.keys(def, {}, QStringLiteral("Is_Nome")), {});
    const std::string probeSql = m_sql.oneRow(def, {QStringLiteral("Nome")});
    const std::string seekSql = "SELECT rowid FROM \"TbCad\" WHERE \"Nome_Ordem\" >= " + m_raw.placeholder(1) +
                                m_sql.orderBy(def, QStringLiteral("Is_Nome")) + " LIMIT 1";
    std::vector<double> o, r, seeks;
    int mismatches = 0;
    for (const QString& prefix : order) {
        o.push_back(timeMs([&] { m_grid->findNearest({prefix}); }));
        std::int64_t rawId = -1;
        r.push_back(timeMs([&] {
            // Lower-bound binary search over ids: lo ends on the first id whose name is not below
            // the prefix under the primary collation, reading one row per probe.
            size_t lo = 0, hi = ids.size();
            while (lo < hi) {
                const size_t mid = lo + (hi - lo) / 2;
                const std::vector<RawRow> row = m_raw.rows(probeSql, {ids[mid]});
                const QString name = row.empty() ? QString() : QString::fromStdString(row[0].at(1));
                if (db::Collation::comparePrimary(name, prefix) < 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // When every name sorts below the prefix, lo equals ids.size() and the last id is
            // taken instead.
            rawId = ids.empty() ? -1 : ids[std::min(lo, ids.size() - 1)];
        }));
        std::int64_t seekId = -1;
        seeks.push_back(timeMs([&] {
            // The seek is bound with the folded prefix, so it compares with the folded name column
            // rather than Nome.
            const std::vector<std::int64_t> found = m_raw.keys(seekSql, {db::Collation::fold(prefix).toStdString()});
            seekId = found.empty() ? -1 : found.front();
        }));
        // Counted as different when the layer's current row differs from the probes' answer, or
        // when the seek found a row that differs; a seek that finds nothing is not counted.
        if (m_grid->currentRowId() != rawId || (seekId >= 0 && seekId != rawId))
            ++mismatches;
    }
    const double oursMs = median(o), rawMs = median(r);
    const QString figure = QStringLiteral("3. findNearest, %1 prefixes, per call").arg(order.size());
    // On the server the figure is judged against 3x raw; on the embedded engine only against 1 ms.
    if (onServer())
        m_report.addTimes(figure, oursMs, rawMs, 3, 0);
    else
        m_report.addTimes(figure, oursMs, rawMs, 0, 1);
    m_report.note(QStringLiteral("figure 3: ours p90 %1 ms, max %2 ms; raw probes as the layer does, the index seek "
                                 "(LIMIT 1) takes %3 ms; %4 answers differ; RSS now %5 MB")
                      .arg(percentile(o, 0.9), 0, 'f', 3)
                      .arg(percentile(o, 1.0), 0, 'f', 3)
                      .arg(median(seeks), 0, 'f', 3)
                      .arg(mismatches)
                      .arg(residentMegabytes(), 0, 'f', 1));
    // Releases the table figure 2 kept, so another nearest needs gridFirstScreen to run again
    // first.
    m_grid.reset();
}

} // namespace bench
