#include "BenchFigures.h"

#include "SeedWords.h"
#include "datastore/Schema.h"
#include "platform/db/Collation.h"
#include "platform/db/DataSetModel.h"

#include "indextool/IndexRebuilder.h"

#include <QSet>

#include <cmath>

namespace bench {

namespace {

const QString Members = QStringLiteral("TbCad");

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Reads a whole row as the layer would have to: every column, as text.
std::vector<std::string> readWholeRow(RawStatement& s)
{
    std::vector<std::string> values;
    for (int c = 0; c < s.columns(); ++c)
        values.push_back(s.text(c));
    return values;
}

std::vector<std::int64_t> rawKeys(RawDb& raw, const std::string& sql, const std::vector<std::int64_t>& binds)
{
    RawStatement keys(raw.handle(), sql);
    for (size_t i = 0; i < binds.size(); ++i)
        keys.bind(int(i) + 1, binds[i]);
    std::vector<std::int64_t> ids;
    while (keys.step())
        ids.push_back(keys.integer(0));
    return ids;
}

QStringList allColumns(const db::TableDef& def)
{
    QStringList cols;
    for (const db::FieldDef& f : def.fields)
        cols.append(f.name);
    return cols;
}

} // namespace

BenchFigures::BenchFigures(db::Database& db, RawDb& raw, int repeats, BenchReport& report)
    : m_db(db), m_raw(raw), m_repeats(repeats), m_report(report)
{
    // The biggest congregation is the worst case the member registry opens on.
    RawStatement s(raw.handle(), "SELECT CodIgr, COUNT(*) AS n FROM TbCad GROUP BY CodIgr ORDER BY n DESC LIMIT 1");
    if (s.step())
        m_bigCongregation = int(s.integer(0));
}

void BenchFigures::filteredLast()
{
    const db::Filter filter =
        db::Filter::eq(QStringLiteral("CodIgr"), m_bigCongregation) && db::Filter::ne(QStringLiteral("Membro"), 2);
    int rows = 0;
    QString lastName;
    const auto ours = [&] {
        db::Table table(m_db, Members);
        table.setFilter(filter);
        table.setIndexName(QStringLiteral("Is_CodIgr"));
        table.open();
        table.last();
        lastName = table.asString(QStringLiteral("Nome"));
        rows = table.recordCount();
    };
    const std::string keysSql = "SELECT rowid FROM TbCad WHERE CodIgr = ? AND Membro <> ? "
                                "ORDER BY CodIgr, Nome COLLATE PTBR, rowid";
    const std::string rowSql = "SELECT rowid, " + utf8(allColumns(m_db.table(Members)).join(QStringLiteral(", "))) +
                               " FROM TbCad WHERE rowid = ?";
    std::string rawLast;
    const auto raw = [&] {
        const std::vector<std::int64_t> ids = rawKeys(m_raw, keysSql, {m_bigCongregation, 2});
        RawStatement row(m_raw.handle(), rowSql);
        row.bind(1, ids.back());
        if (row.step())
            rawLast = readWholeRow(row).at(2);
    };
    ours();
    raw();
    std::vector<double> o, r;
    for (int i = 0; i < m_repeats; ++i) {
        o.push_back(timeMs(ours));
        r.push_back(timeMs(raw));
    }
    m_report.addTimes(QStringLiteral("1. congregation %1 (%2 rows), last row").arg(m_bigCongregation).arg(rows),
                      median(o), median(r), 3, 0);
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
    const auto openGrid = [&](std::unique_ptr<db::Table>& table, std::unique_ptr<db::DataSetModel>& model) {
        table = std::make_unique<db::Table>(m_db, Members);
        table->setIndexName(QStringLiteral("Is_Nome"));
        table->open();
        model = std::make_unique<db::DataSetModel>(table.get(), columns);
        for (int r = 0; r < 40 && r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                model->data(model->index(r, c)).toString();
    };
    QStringList rawCols;
    for (const auto& c : columns)
        rawCols.append(c.field);
    const std::string rowSql = "SELECT " + utf8(rawCols.join(QStringLiteral(", "))) + " FROM TbCad WHERE rowid = ?";
    const auto raw = [&] {
        const std::vector<std::int64_t> ids =
            rawKeys(m_raw, "SELECT rowid FROM TbCad ORDER BY Nome COLLATE PTBR, rowid", {});
        RawStatement row(m_raw.handle(), rowSql);
        for (size_t i = 0; i < 40 && i < ids.size(); ++i) {
            row.bind(1, ids[i]);
            if (row.step())
                readWholeRow(row);
            row.reset();
        }
    };

    // Memory first, on the first open of this table, and that table stays open for the incremental search.
    std::unique_ptr<db::DataSetModel> keptModel;
    const double before = residentMegabytes();
    const double firstMs = timeMs([&] { openGrid(m_grid, keptModel); });
    const double growth = residentMegabytes() - before;
    keptModel.reset();

    raw();
    std::vector<double> o, r;
    for (int i = 0; i < m_repeats; ++i) {
        o.push_back(timeMs([&] {
            std::unique_ptr<db::Table> table;
            std::unique_ptr<db::DataSetModel> model;
            openGrid(table, model);
        }));
        r.push_back(timeMs(raw));
    }
    m_report.addTimes(QStringLiteral("2. all %1 members by name, grid's first 40 rows").arg(m_grid->recordCount()),
                      median(o), median(r), 3, 150);
    m_report.addValue(QStringLiteral("2m. memory growth, that table open"),
                      QStringLiteral("%1 MB").arg(growth, 0, 'f', 1), QStringLiteral("< 50 MB"), growth < 50);
    m_report.note(QStringLiteral("figure 2: first open (cold caches) %1 ms; raw includes reading the 40 rows' columns")
                      .arg(firstMs, 0, 'f', 1));
}

void BenchFigures::nearest()
{
    QStringList prefixes;
    QSet<QString> seen;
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
    for (int stride = 0; stride < 7; ++stride)
        for (int i = stride; i < prefixes.size(); i += 7)
            order.append(prefixes[i]);

    std::vector<double> o, r;
    RawStatement seek(m_raw.handle(), "SELECT rowid FROM TbCad WHERE Nome >= ? COLLATE PTBR "
                                      "ORDER BY Nome COLLATE PTBR, rowid LIMIT 1");
    int mismatches = 0;
    for (const QString& prefix : order) {
        o.push_back(timeMs([&] { m_grid->findNearest({prefix}); }));
        std::int64_t rawId = -1;
        r.push_back(timeMs([&] {
            seek.bind(1, utf8(prefix));
            if (seek.step())
                rawId = seek.integer(0);
            seek.reset();
        }));
        if (rawId >= 0 && m_grid->currentRowId() != rawId)
            ++mismatches;
    }
    m_report.addTimes(QStringLiteral("3. findNearest, %1 prefixes, per call").arg(order.size()), median(o), median(r),
                      0, 1);
    m_report.note(QStringLiteral("figure 3: ours p90 %1 ms, max %2 ms; raw is an index seek (LIMIT 1); %3 answers "
                                 "differ from raw; RSS now %4 MB")
                      .arg(percentile(o, 0.9), 0, 'f', 3)
                      .arg(percentile(o, 1.0), 0, 'f', 3)
                      .arg(mismatches)
                      .arg(residentMegabytes(), 0, 'f', 1));
    m_grid.reset();
}

void BenchFigures::posts()
{
    const int count = 50;
    db::Table table(m_db, Members);
    table.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), m_bigCongregation) &&
                    db::Filter::ne(QStringLiteral("Membro"), 2));
    table.setIndexName(QStringLiteral("Is_CodIgr"));
    table.open();
    const QStringList names = seed::words::femaleNames() + seed::words::maleNames();
    const QStringList& surnames = seed::words::surnames();
    struct Values {
        QString name, address, phone, mobile;
        QDate birth;
    };
    const auto valuesFor = [&](int i) {
        return Values{names[(i * 7) % names.size()] + u' ' + surnames[(i * 13) % surnames.size()],
                      QStringLiteral("Rua das Flores, %1").arg(100 + i), QStringLiteral("(62) 3241-%1").arg(1000 + i),
                      QStringLiteral("(62) 98123-%1").arg(1000 + i), QDate(1960, 1, 1).addDays(i * 97)};
    };
    const char* insertSql = "INSERT INTO TbCad (Nome, CodIgr, Membro, Sx, DataNascimento, DiaAniv, Endereco, Fone, "
                            "Celular, DataCad, Ativo) VALUES (?,?,?,?,?,?,?,?,?,?,?)";
    RawStatement insert(m_raw.handle(), insertSql);
    const QDate today(2024, 7, 1);
    std::vector<double> o, r;
    for (int i = 0; i < count; ++i) {
        const Values v = valuesFor(i);
        o.push_back(timeMs([&] {
            table.append();
            table.setValue(QStringLiteral("Nome"), v.name);
            table.setValue(QStringLiteral("CodIgr"), m_bigCongregation);
            table.setValue(QStringLiteral("Membro"), 1);
            table.setValue(QStringLiteral("Sx"), QStringLiteral("F"));
            table.setValue(QStringLiteral("DataNascimento"), v.birth);
            table.setValue(QStringLiteral("DiaAniv"), v.birth.toString(QStringLiteral("MM/dd")));
            table.setValue(QStringLiteral("Endereco"), v.address);
            table.setValue(QStringLiteral("Fone"), v.phone);
            table.setValue(QStringLiteral("Celular"), v.mobile);
            table.setValue(QStringLiteral("DataCad"), today);
            table.setValue(QStringLiteral("Ativo"), true);
            table.post();
        }));
        r.push_back(timeMs([&] {
            insert.bind(1, utf8(v.name)).bind(2, m_bigCongregation).bind(3, 1).bind(4, "F");
            insert.bind(5, utf8(v.birth.toString(Qt::ISODate)))
                .bind(6, utf8(v.birth.toString(QStringLiteral("MM/dd"))));
            insert.bind(7, utf8(v.address)).bind(8, utf8(v.phone)).bind(9, utf8(v.mobile));
            insert.bind(10, utf8(today.toString(Qt::ISODate))).bind(11, 1);
            insert.step();
            insert.reset();
        }));
    }
    m_report.addTimes(QStringLiteral("4. post of one member (11 fields), %1 each").arg(count), median(o), median(r), 2,
                      0);
    m_report.note(QStringLiteral("figure 4: ours p90 %1 ms, raw p90 %2 ms")
                      .arg(percentile(o, 0.9), 0, 'f', 3)
                      .arg(percentile(r, 0.9), 0, 'f', 3));
}

void BenchFigures::indexRebuild()
{
    const QString how = QStringLiteral("IndexRebuilder::run");
    const auto ours = [&] {
        indextool::IndexRebuilder rebuilder(m_db);
        if (!rebuilder.run())
            throw std::runtime_error(utf8(rebuilder.errorText()));
    };
    // The same statements, one transaction per table, straight through sqlite3_exec.
    struct Step {
        std::string table, reindex;
        std::vector<std::string> creates;
    };
    std::vector<Step> steps;
    for (const db::TableDef* t : datastore::schema().rebuildOrder()) {
        Step step{utf8(t->name), utf8(m_db.dialect().rebuildPrimaryIndex(*t)), {}};
        for (const db::IndexDef& index : t->indexes)
            step.creates.push_back(utf8(m_db.dialect().createIndex(*t, index)));
        steps.push_back(step);
    }
    const auto raw = [&] {
        for (const Step& step : steps) {
            m_raw.exec("BEGIN IMMEDIATE");
            for (const std::string& name : m_raw.strings("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                         "tbl_name = ? AND sql IS NOT NULL ORDER BY name",
                                                         step.table))
                m_raw.exec(utf8(m_db.dialect().dropIndex(QString::fromStdString(name))));
            if (m_raw.strings("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", step.table)
                    .at(0) == "0")
                throw std::runtime_error("no table " + step.table);
            m_raw.exec(step.reindex);
            for (const std::string& sql : step.creates)
                m_raw.exec(sql);
            m_raw.exec("COMMIT");
        }
    };
    const int repeats = std::max(3, m_repeats / 2);
    std::vector<double> o, r;
    for (int i = 0; i < repeats; ++i) {
        o.push_back(timeMs(ours));
        r.push_back(timeMs(raw));
    }
    m_report.addTimes(QStringLiteral("5. index tool, %1 steps (%2)").arg(steps.size()).arg(how), median(o), median(r),
                      2, 0);
}

} // namespace bench
