#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

namespace ui {

// The program's application object and its one safety net: an exception that escapes a slot, an event handler
// or a grid's read is shown through the dialogs service and the program goes on. Data operations roll their own
// transactions back as the exception leaves them, so nothing half-written remains.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows `message` once the current event is over (never inside a paint); the same message again while it
    // is waiting or showing is not repeated, nor, with `quietRepeats` (a grid failing on every repaint), right
    // after it was shown.
    static void report(const QString& message, bool quietRepeats = false);

private:
    void showPending();

    QStringList m_queue;
    QString m_showing;
    QString m_lastShown;
    QElapsedTimer m_sinceShown;
};

} // namespace ui
