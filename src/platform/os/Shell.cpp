/*
 * Sends desktop requests to one replaceable Shell: shell() answers with the installed one, or with
 * a file-level desktop implementation built on Qt when none is installed. The recording double
 * logs each request and returns the answer it was set to give.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace os {

namespace {

class DesktopShell : public Shell {
public:
    // StrictMode keeps QUrl from repairing malformed input.
    bool openUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)); }
    bool openPath(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

DesktopShell desktopShell;
Shell* installed = nullptr;

} // namespace

Shell::~Shell() = default;

RecordingShell::~RecordingShell()
{
    // A destroyed double uninstalls itself, so shell() falls back to the desktop one instead of a
    // dangling object.
    if (installed == this)
        installed = nullptr;
}

Shell& shell()
{
    return installed ? *installed : desktopShell;
}

void setShell(Shell* s)
{
    installed = s;
}

bool RecordingShell::openUrl(const QString& url)
{
    m_requests.append({QStringLiteral("url"), url, {}});
    return m_succeeds;
}

bool RecordingShell::openPath(const QString& path)
{
    m_requests.append({QStringLiteral("path"), path, {}});
    return m_succeeds;
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments)
{
    m_requests.append({QStringLiteral("program"), program, arguments});
    return m_succeeds;
}

} // namespace os
