/*
 * Polls from a timer for the active modal widget. The first one the match accepts gets the steps,
 * and the timer stops for good. A form the steps leave open is closed after them. Once the timeout
 * has passed, any other modal still blocking is closed, so the modal loop returns. Every failure
 * is reported at the source location where the watch was made, so it points at the test's own
 * line.
 */
#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QtTest>

namespace {

// Often enough that a modal loop is hardly slowed, seldom enough not to spin while the form is busy.
constexpr int kPollMs = 5;

// Gives the class name alone when the object name is empty or equals the class name without its
// namespace. Otherwise the quoted name follows the class: a QDialog named outroDialog reads
// QDialog "outroDialog".
QString describe(const QWidget* w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() || w->objectName() == cls.section(QStringLiteral("::"), -1)
               ? cls
               : QStringLiteral("%1 \"%2\"").arg(cls, w->objectName());
}

} // namespace

void closeModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

ModalWatch::ModalWatch(QString expected, Match match, Steps steps, Need need, int timeoutMs, std::source_location where)
    : m_expected(std::move(expected)), m_match(std::move(match)), m_steps(std::move(steps)), m_need(need),
      m_timeoutMs(timeoutMs), m_where(where)
{
    m_clock.start();
    m_timer.setInterval(kPollMs);
    // The lambda holds `this`, so the timer calls back into this very object. With copying
    // deleted, the watch reaches its caller only by value through guaranteed elision.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalWatch::~ModalWatch()
{
    m_timer.stop();
    // Still Waiting at the end of the scope means no match ever came: the code under test returned
    // without opening the form. GaveUp was already reported in poll(), so nothing more is said
    // here.
    if (m_state == State::Waiting && m_need == Need::Required)
        fail(QStringLiteral("%1 never opened").arg(m_expected));
}

void ModalWatch::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The timer stops before the steps run, so the nested event loops the steps start cannot poll
    // this watch again; the steps therefore run at most once.
    if (modal && m_match(modal)) {
        m_timer.stop();
        m_state = State::Seen;
        runSteps(modal);
        return;
    }
    // Before the timeout, a modal that does not match is left alone, because it may be the one
    // that opens the expected form.
    if (m_clock.elapsed() < m_timeoutMs)
        return;
    m_timer.stop();
    m_state = State::GaveUp;
    // Closing the blocker lets the code under test go on instead of hanging. This branch fails
    // even for an optional watch.
    if (modal) {
        fail(QStringLiteral("%1 did not open within %2 ms; %3 was blocking instead and was closed")
                 .arg(m_expected)
                 .arg(m_timeoutMs)
                 .arg(describe(modal)));
        closeModal(modal);
    } else if (m_need == Need::Required) {
        fail(QStringLiteral("%1 did not open within %2 ms").arg(m_expected).arg(m_timeoutMs));
    }
}

void ModalWatch::runSteps(QWidget* form)
{
    QPointer<QWidget> guard(form);
    m_steps(form);
    // When the steps closed or deleted the form, there is nothing left to do.
    if (!guard || !guard->isVisible())
        return;
    // A check that failed inside the steps already says why; an optional form is closed as a matter of course.
    if (m_need == Need::Required && !QTest::currentTestFailed())
        fail(QStringLiteral("the steps left %1 open; it was closed").arg(m_expected));
    closeModal(guard);
}

void ModalWatch::fail(const QString& message) const
{
    QTest::qFail(qPrintable(message), m_where.file_name(), int(m_where.line()));
}

ModalWatch onModal(const QString& objectName, std::function<void(QWidget&)> steps, int timeoutMs,
                   std::source_location where)
{
    // Matches by object name whatever the class, and hands the steps a reference.
    return ModalWatch(
        objectName, [objectName](QWidget* w) { return w->objectName() == objectName; },
        [steps = std::move(steps)](QWidget* w) { steps(*w); }, ModalWatch::Need::Required, timeoutMs, where);
}
