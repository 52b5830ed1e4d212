#include "BenchSaves.h"

#include "platform/db/RowInserter.h"
#include "platform/db/Table.h"

#include <QDate>

namespace bench {

namespace {
std::string utf8(const QString& s)
{
    return s.toStdString();
}
} // namespace

void BenchSaves::memberWithBirthday()
{
    const int count = 50;
    db::Table members(m_db, QStringLiteral("TbCad"));
    members.setIndexName(QStringLiteral("Is_Nome"));
    members.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 1));
    db::Table birthdays(m_db, QStringLiteral("TbAniv"));
    // As the member registry saves: derived fields before, the birthday row after, all in the post's transaction.
    members.onBeforePost([](db::DataSet& ds) {
        ds.setValue(QStringLiteral("DiaAniv"),
                    ds.asDate(QStringLiteral("DataNascimento")).toString(QStringLiteral("MM/dd")));
    });
    members.onAfterPost([&birthdays](db::DataSet& ds) {
        birthdays.append();
        birthdays.setValue(QStringLiteral("Registro"), ds.value(QStringLiteral("Registro")));
        birthdays.setValue(QStringLiteral("DatAniv"), ds.value(QStringLiteral("DiaAniv")));
        birthdays.setValue(QStringLiteral("CdIgr2"), ds.value(QStringLiteral("CodIgr")));
        birthdays.post();
    });
    members.open();
    birthdays.open();
    RawStatement member(m_raw.handle(),
                        "INSERT INTO TbCad (Nome, CodIgr, Membro, DataNascimento, DiaAniv) VALUES (?,?,?,?,?)");
    RawStatement birthday(m_raw.handle(), "INSERT INTO TbAniv (Registro, DatAniv, CdIgr2) VALUES (?,?,?)");
    std::vector<double> o, r;
    for (int i = 0; i < count; ++i) {
        const QDate birth = QDate(1970, 1, 1).addDays(i * 101);
        const QString name = QStringLiteral("Bancada Aniversário %1").arg(i);
        o.push_back(timeMs([&] {
            members.append();
            members.setValue(QStringLiteral("Nome"), name);
            members.setValue(QStringLiteral("CodIgr"), 1);
            members.setValue(QStringLiteral("Membro"), 1);
            members.setValue(QStringLiteral("DataNascimento"), birth);
            members.post();
        }));
        const std::string day = utf8(birth.toString(QStringLiteral("MM/dd")));
        r.push_back(timeMs([&] {
            m_raw.exec("BEGIN IMMEDIATE");
            member.bind(1, utf8(name + QStringLiteral(" bruto"))).bind(2, 1).bind(3, 1);
            member.bind(4, utf8(birth.toString(Qt::ISODate))).bind(5, day);
            member.step();
            member.reset();
            birthday.bind(1, sqlite3_last_insert_rowid(m_raw.handle())).bind(2, day).bind(3, 1);
            birthday.step();
            birthday.reset();
            m_raw.exec("COMMIT");
        }));
    }
    m_report.addTimes(QStringLiteral("6. member + birthday row with hooks, one transaction, %1 each").arg(count),
                      median(o), median(r), 2, 0);
}

void BenchSaves::batch()
{
    const int count = 5000;
    const auto insertMany = [&](const QString& tag) {
        db::RowInserter rows(m_db, QStringLiteral("TbAniv"),
                             {QStringLiteral("Registro"), QStringLiteral("DatAniv"), QStringLiteral("CdIgr2")});
        m_db.transaction([&] {
            for (int i = 0; i < count; ++i)
                rows.insert({5000000 + i, tag, 1});
        });
    };
    RawStatement insert(m_raw.handle(), "INSERT INTO TbAniv (Registro, DatAniv, CdIgr2) VALUES (?,?,?)");
    const auto clear = [&] { m_raw.exec("DELETE FROM TbAniv WHERE Registro >= 5000000"); };
    // Alternating runs, medians: the first batch of a run pays for warming the caches.
    std::vector<double> o, r;
    for (int run = 0; run < 5; ++run) {
        clear();
        o.push_back(timeMs([&] { insertMany(QStringLiteral("01/02")); }));
        clear();
        r.push_back(timeMs([&] {
            m_raw.exec("BEGIN IMMEDIATE");
            for (int i = 0; i < count; ++i) {
                insert.bind(1, 5000000 + i).bind(2, "01/02").bind(3, 1);
                insert.step();
                insert.reset();
            }
            m_raw.exec("COMMIT");
        }));
    }
    clear();
    const double ours = median(o), raw = median(r);
    m_report.addTimes(QStringLiteral("7. %1 rows in one transaction").arg(count), ours, raw, 1.5, 0);

    // The same batch through a data set, which keeps its list in order after every post: no target, for reference.
    db::Table table(m_db, QStringLiteral("TbAniv"));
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
    clear();
    m_report.note(QStringLiteral("figure 7: the same batch posted through a data set took %1 ms (%2x raw)")
                      .arg(dataSet, 0, 'f', 1)
                      .arg(dataSet / raw, 0, 'f', 2));
}

} // namespace bench
