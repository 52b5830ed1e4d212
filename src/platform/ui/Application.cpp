/*
 * Catches exceptions that escape event delivery and queues their messages for the error dialog.
 * report skips a message already waiting or showing. The first message queued schedules
 * showPending on a zero timer. showPending drains the queue, so messages added while one is
 * showing are shown in the same run.
 */
#include "Application.h"

#include "Dialogs.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/DbError.h"

#include <QTimer>

#include <exception>

namespace ui {

namespace {
Application* g_app = nullptr;
constexpr qint64 RepeatQuietMs = 2000; // a grid failing on every repaint must not bring the box back at once
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    g_app = this;
    // Grid read errors use quiet repeats; the destructor removes the handler again.
    db::DataSetModel::setReadErrorHandler([](const QString& message) { report(message, true); });
}

Application::~Application()
{
    db::DataSetModel::setReadErrorHandler({});
    g_app = nullptr;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Abort&) {
        // A hook already told the user why.
    } catch (const db::DbError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QStringLiteral("Erro inesperado: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(QStringLiteral("Erro inesperado."));
    }
    // false: the event counts as unhandled.
    return false;
}

void Application::report(const QString& message, bool quietRepeats)
{
    if (!g_app)
        return;
    Application& app = *g_app;
    const bool justShown = quietRepeats && message == app.m_lastShown && app.m_sinceShown.isValid() &&
                           app.m_sinceShown.elapsed() < RepeatQuietMs;
    if (justShown || message == app.m_showing || app.m_queue.contains(message))
        return;
    app.m_queue.append(message);
    if (app.m_queue.size() == 1 && app.m_showing.isEmpty())
        QTimer::singleShot(0, &app, [&app] { app.showPending(); });
}

void Application::showPending()
{
    while (!m_queue.isEmpty()) {
        m_showing = m_queue.takeFirst();
        dialogs().error(m_showing);
        m_lastShown = m_showing;
        m_showing.clear();
        m_sinceShown.start();
    }
}

} // namespace ui
