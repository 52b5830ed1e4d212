#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace os {

// Every document, folder, web or "mailto:" address and every program start goes through the installed service,
// so tests record them instead of opening anything.
class Shell {
public:
    virtual ~Shell();
    virtual bool openUrl(const QString& url) = 0;   // web address or "mailto:" (already encoded)
    virtual bool openPath(const QString& path) = 0; // a file or a folder, with its default handler
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
};

Shell& shell();
// Installs `shell` (not owned); nullptr goes back to the desktop's.
void setShell(Shell* shell);

// Records every request and answers as told: the test double.
class RecordingShell : public Shell {
public:
    struct Request {
        QString kind; // "url", "path", "program"
        QString target;
        QStringList arguments;
    };
    ~RecordingShell() override;
    bool openUrl(const QString& url) override;
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QVector<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QVector<Request> m_requests;
    bool m_succeeds = true;
};

} // namespace os
