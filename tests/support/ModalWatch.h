#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <source_location>

// Watches for a modal form while the code under test runs its modal loop, and runs a test's steps on it from a
// timer. It lives until the end of the scope that opens the form; made by onModal() and ifModal() below.
//
// Nothing it meets is left waiting: a form the steps leave open is closed (rejected) after them, and another modal
// window that blocks for the whole timeout is closed too. The running test fails, naming the form, when a required
// form never opens (by the timeout, or by the end of the scope when the code that should open it simply returned),
// when the steps leave it open, or when something else blocks in its place.
class ModalWatch {
public:
    using Match = std::function<bool(QWidget*)>;
    using Steps = std::function<void(QWidget*)>;
    enum class Need { Required, Optional };

    ModalWatch(QString expected, Match match, Steps steps, Need need, int timeoutMs, std::source_location where);
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    bool seen() const { return m_state == State::Seen; }

private:
    enum class State { Waiting, Seen, GaveUp };

    void poll();
    void runSteps(QWidget* form);
    void fail(const QString& message) const;

    QString m_expected;
    Match m_match;
    Steps m_steps;
    Need m_need;
    int m_timeoutMs;
    std::source_location m_where;
    State m_state = State::Waiting;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// Closes a modal window the way its Escape key would: a dialog is rejected, anything else closed.
void closeModal(QWidget* window);

// The steps run on the first modal form of class Form (or one derived from it) that becomes the active modal
// widget; the running test fails when none does. Keep the result until the form has been opened:
//     const auto cities = onModal<TFCidades>([&](TFCidades& f) { ...; f.reject(); });
//     QTest::keyClick(combo, Qt::Key_F5);
template <class Form, class Steps>
[[nodiscard]] ModalWatch onModal(Steps&& steps, int timeoutMs = 5000,
                                 std::source_location where = std::source_location::current())
{
    return ModalWatch(
        QString::fromLatin1(Form::staticMetaObject.className()),
        [](QWidget* w) { return qobject_cast<Form*>(w) != nullptr; },
        [steps = std::forward<Steps>(steps)](QWidget* w) mutable { steps(*qobject_cast<Form*>(w)); },
        ModalWatch::Need::Required, timeoutMs, where);
}

// The same for the modal window whose object name is `objectName` ("TFCadAdm"), whatever its class.
[[nodiscard]] ModalWatch onModal(const QString& objectName, std::function<void(QWidget&)> steps, int timeoutMs = 5000,
                                 std::source_location where = std::source_location::current());

// For code that may or may not open a modal form: the steps run on one of class Form if it opens, and it is closed
// afterwards; no failure when none opens.
template <class Form, class Steps>
[[nodiscard]] ModalWatch ifModal(Steps&& steps, int timeoutMs = 5000,
                                 std::source_location where = std::source_location::current())
{
    return ModalWatch(
        QString::fromLatin1(Form::staticMetaObject.className()),
        [](QWidget* w) { return qobject_cast<Form*>(w) != nullptr; },
        [steps = std::forward<Steps>(steps)](QWidget* w) mutable { steps(*qobject_cast<Form*>(w)); },
        ModalWatch::Need::Optional, timeoutMs, where);
}
