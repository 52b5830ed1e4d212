/*
 * Drives the real member registry and member lookup forms and times what a user would wait for.
 * Keystrokes go in as key events, while combo and checkbox changes are made directly, and after
 * each action pending events are processed so the time includes the form's reaction and painting.
 * The constructor makes the data module and orders congregations by member count, biggest first;
 * openRegistry opens the registry once, and later figures reuse that form until m_form is reset.
 * Most figures have only a millisecond limit, while the save is also set against RawMemberSave's
 * raw statements. Controls are found by object name, and a missing one throws and ends the run.
 */
#include "BenchRegistry.h"

#include "RawMemberSave.h"

#include "forms/TDm.h"
#include "members/TFCadMem.h"
#include "members/TFConsulta.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace bench {

namespace {

// Searches all of parent's descendants for a control of type W with that object name.
template <typename W> W* find(QObject* parent, const char* name)
{
    auto* w = parent->findChild<W*>(QLatin1String(name));
    if (!w)
        throw std::runtime_error(std::string("no control named ") + name);
    return w;
}

// Lets the form answer and paint what the action changed, as the event loop would before the next keystroke.
void settle()
{
    QApplication::processEvents();
}

// Milliseconds of each keystroke typing `text` into `box`, from an empty box, painted.
std::vector<double> typeTimes(QLineEdit* box, const QString& text)
{
    std::vector<double> times;
    // Starts from an empty, settled box, so the clearing's work is not in the first keystroke's
    // time.
    box->clear();
    settle();
    for (const QChar c : text)
        times.push_back(timeMs([&] {
            // Accented letters too, which the test library's key table lacks.
            const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
            settle();
        }));
    return times;
}

QString timeText(double ms)
{
    // Two decimals below 10 ms, one from there up: 3.456 gives "3.46 ms" and 12.34 gives "12.3
    // ms".
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 10 ? 2 : 1);
}

} // namespace

BenchRegistry::BenchRegistry(db::Database& db, RawEngine& raw, int repeats, BenchReport& report)
    : m_db(db), m_raw(raw), m_sql(raw, db.dialect()), m_repeats(repeats), m_report(report)
{
    m_dm = std::make_unique<forms::TDm>(m_db);
    m_bySize = congregationsBySize();
}

BenchRegistry::~BenchRegistry() = default;

QList<int> BenchRegistry::congregationsBySize() const
{
    db::Table churches(m_db, QStringLiteral("TbIgr2"));
    churches.setReadOnly(true);
    churches.open();
    QList<QPair<qint64, int>> sizes;
    // One count query per church, counting that church's members.
    for (int row = 0; row < churches.recordCount(); ++row) {
        const int reg2 = churches.valueAt(row, QStringLiteral("Reg2")).toInt();
        sizes.append({m_db.count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("CodIgr"), reg2)), reg2});
    }
    // Descending by member count, so at(0) is the biggest congregation; ties are left in no set
    // order.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<int> codes;
    for (const auto& size : sizes)
        codes.append(size.second);
    return codes;
}

members::TFCadMem& BenchRegistry::openRegistry(int reg2)
{
    // Only the first call opens the form; later calls return it as it is, whatever reg2 they pass,
    // until m_form is reset.
    if (!m_form) {
        // A reg2 of 0 means the biggest congregation.
        m_dm->setCurrentCongregation(reg2 ? reg2 : m_bySize.at(0));
        m_form = std::make_unique<members::TFCadMem>(*m_dm);
        m_form->show();
        settle();
    }
    return *m_form;
}

void BenchRegistry::opening()
{
    // A congregation of the usual size, and the head church that holds a quarter of the register.
    const QList<int> congregations{m_bySize.at(m_bySize.size() / 2), m_bySize.at(0)};
    for (int c = 0; c < congregations.size(); ++c) {
        const int reg2 = congregations.at(c);
        const db::Filter listed =
            db::Filter::eq(QStringLiteral("CodIgr"), reg2) && db::Filter::ne(QStringLiteral("Membro"), 2);
        std::vector<double> form, dataSet;
        int count = 0;
        for (int i = 0; i < m_repeats; ++i) {
            // Reset first so each round times a freshly built form.
            m_form.reset();
            form.push_back(timeMs([&] { openRegistry(reg2); }));
            count = m_form->members().recordCount();
            // The list itself without a window: the congregation's members by name, one of them current.
            dataSet.push_back(timeMs([&] {
                db::Table members(m_db, QStringLiteral("TbCad"));
                members.setOrder({QStringLiteral("Nome")});
                members.setFilter(listed);
                members.open();
                // Moving to the middle row gives the list a current row, as the form has one.
                members.moveTo(members.recordCount() / 2);
            }));
        }
        m_form.reset();
        const double ours = median(form), alone = median(dataSet);
        m_report.addValue(
            QStringLiteral("1%1. registry opening on congregation %2 (%3 listed), beyond its list's data set")
                .arg(c == 0 ? QStringLiteral("a") : QStringLiteral("b"))
                .arg(reg2)
                .arg(count),
            QStringLiteral("%1 (data set %2)").arg(timeText(ours), timeText(alone)),
            QStringLiteral("< data set + 100 ms"), ours - alone < 100);
    }
}

void BenchRegistry::switching()
{
    members::TFCadMem& form = openRegistry(0);
    auto* selector = find<QComboBox>(&form, "igrejaCombo");
    std::vector<double> times;
    for (int i = 0; i < m_repeats * 2; ++i) {
        // Alternates between the second-biggest and the biggest congregation: i=0 picks entry 1,
        // i=1 picks entry 0, and the form was opened on the biggest.
        const int index = selector->findData(m_bySize.at((i + 1) % 2));
        times.push_back(timeMs([&] {
            selector->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated, which Qt emits only for user choices,
            // so it is emitted here for the form to react.
            Q_EMIT selector->activated(index);
            settle();
        }));
    }
    // No raw counterpart: a rawMs of 0 leaves only the 100 ms limit.
    m_report.addTimes(QStringLiteral("2. registry: another congregation picked (list, count, estimates)"),
                      median(times), 0, 0, 100);
}

void BenchRegistry::nameSearch()
{
    members::TFCadMem& form = openRegistry(0);
    find<QTabWidget>(&form, "pages")->setCurrentIndex(members::TFCadMem::Lista);
    auto* box = find<QLineEdit>(&form, "pesquisaNomeEdit");
    box->setFocus();
    settle();
    std::vector<double> times;
    db::DataSet& list = form.members();
    for (int i = 0; i < m_repeats; ++i) {
        // Rows spread evenly through the list: with 5 repeats and 1000 rows they are 166, 333,
        // 500, 666 and 833.
        const int row = int((i + 1) * list.recordCount() / (m_repeats + 1));
        // Types at most the first 10 characters of that row's name; each keystroke is one sample.
        const auto keys = typeTimes(box, list.valueAt(row, QStringLiteral("Nome")).toString().left(10));
        times.insert(times.end(), keys.begin(), keys.end());
    }
    m_report.addTimes(QStringLiteral("3. registry: a keystroke in \"Pesquisa Nome\" (%1 keys; p90 %2)")
                          .arg(times.size())
                          .arg(timeText(percentile(times, 0.9))),
                      median(times), 0, 0, 5);
}

void BenchRegistry::lookupSearch()
{
    // One pass for the current congregation, one with every church ticked, each on a freshly built
    // lookup.
    for (const bool all : {false, true}) {
        m_dm->setCurrentCongregation(m_bySize.at(0));
        members::TFConsulta lookup(*m_dm, nullptr, members::TFConsulta::Opening::Registry);
        lookup.show();
        settle();
        if (all) {
            // The tick is settled before typing, so reloading the list is not counted in the
            // keystroke times.
            find<QCheckBox>(&lookup, "todasIgrejasCheck")->setChecked(true);
            settle();
        }
        auto* box = find<QLineEdit>(&lookup, "pesquisaEdit");
        db::DataSet& list = lookup.members();
        std::vector<double> times;
        for (int i = 0; i < m_repeats; ++i) {
            const int row = int((i + 1) * list.recordCount() / (m_repeats + 1));
            const auto keys = typeTimes(box, list.valueAt(row, QStringLiteral("Nome")).toString().left(10));
            times.insert(times.end(), keys.begin(), keys.end());
        }
        m_report.addTimes(QStringLiteral("4%1. lookup: a keystroke in the search, %2 (%3 listed; p90 %4)")
                              .arg(all ? QStringLiteral("b") : QStringLiteral("a"))
                              .arg(all ? QStringLiteral("\"Todas Igrejas\"") : QStringLiteral("one congregation"))
                              .arg(list.recordCount())
                              .arg(timeText(percentile(times, 0.9))),
                          median(times), 0, 0, 5);
    }
}

void BenchRegistry::save()
{
    RawMemberSave rawSave(m_db, m_raw, m_sql);
    // "Salvar" whole: the durable save, then the new member placed in the list by name and painted.
    const QList<int> congregations{m_bySize.at(m_bySize.size() / 2), m_bySize.at(0)};
    for (int c = 0; c < congregations.size(); ++c) {
        const int reg2 = congregations.at(c);
        m_form.reset();
        members::TFCadMem& form = openRegistry(reg2);
        db::DataSet& members = form.members();
        std::vector<double> ours, painted, raw;
        // Three times the repeats per congregation, each adding a new member.
        for (int i = 0; i < m_repeats * 3; ++i) {
            // Birth dates step by 173 days so each new member differs: i=1 is 1960-06-22.
            const QDate birth = QDate(1960, 1, 1).addDays(i * 173);
            const QString name = QStringLiteral("Bancada Cadastro %1").arg(i);
            form.newMember();
            members.setValue(QStringLiteral("Nome"), name);
            members.setValue(QStringLiteral("Membro"), 1);
            members.setValue(QStringLiteral("DataNascimento"), birth);
            // The new member's fields are settled before timing, so only the save is measured.
            settle();
            ours.push_back(timeMs([&] {
                if (!form.save())
                    throw std::runtime_error("the registry did not save");
            }));
            // Adds the paint after the save; this is only noted, not judged.
            painted.push_back(ours.back() + timeMs([&] { settle(); }));
            // The raw save gets its own name with the same congregation and birth date.
            raw.push_back(rawSave.timed(name + QStringLiteral(" bruto"), reg2, birth));
        }
        // Target is both 2x raw and under 20 ms.
        m_report.addTimes(QStringLiteral("5%1. registry: \"Salvar\" on a new member with its birthday row, durable "
                                         "and listed, congregation %2 (%3 listed)")
                              .arg(c == 0 ? QStringLiteral("a") : QStringLiteral("b"))
                              .arg(reg2)
                              .arg(members.recordCount()),
                          median(ours), median(raw), 2, 20);
        m_report.note(QStringLiteral("figure 5%1: with the form painted afterwards %2")
                          .arg(c == 0 ? QStringLiteral("a") : QStringLiteral("b"), timeText(median(painted))));
    }
    m_form.reset();
}

void BenchRegistry::lookupAllChurches()
{
    std::vector<double> times;
    int listed = 0;
    for (int i = 0; i < m_repeats; ++i) {
        // Each round builds a new lookup on the biggest congregation; only the tick and its settle
        // are timed.
        m_dm->setCurrentCongregation(m_bySize.at(0));
        members::TFConsulta lookup(*m_dm, nullptr, members::TFConsulta::Opening::Registry);
        lookup.show();
        settle();
        auto* all = find<QCheckBox>(&lookup, "todasIgrejasCheck");
        times.push_back(timeMs([&] {
            all->setChecked(true);
            settle();
        }));
        listed = lookup.members().recordCount();
    }
    // Only a 150 ms limit, with no raw counterpart.
    m_report.addTimes(QStringLiteral("6. lookup: \"Todas Igrejas\" ticked, first screen (%1 listed)").arg(listed),
                      median(times), 0, 0, 150);
}

} // namespace bench
