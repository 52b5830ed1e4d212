#include "ProgramLock.h"

#include "SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

ProgramLock::ProgramLock(const QString& folder, const QString& program)
    : m_lock(std::make_unique<QLockFile>(filePath(folder, program)))
{
    // A program started again by the copy that is ending waits a moment for it to let go. A second copy of the same
    // program may run; only the first holds the mark, which is enough to be seen.
    m_held = SafeFiles::makePrivateDir(folder) && m_lock->tryLock(3000);
}

ProgramLock::~ProgramLock() = default;

bool ProgramLock::isHeld() const
{
    return m_held;
}

QStringList ProgramLock::running(const QString& folder, const QStringList& programs)
{
    QStringList found;
    for (const QString& program : programs) {
        // The holder keeps a lock on the file that the system drops when its process ends, however it ends; a file
        // left by a process that died is not in the way, whatever name its recycled process number now carries.
        const int fd = ::open(QFile::encodeName(filePath(folder, program)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) == -1 && errno == EWOULDBLOCK;
        ::close(fd);
        if (held)
            found.append(program);
    }
    return found;
}

QString ProgramLock::filePath(const QString& folder, const QString& program)
{
    return QDir(folder).filePath(program + QStringLiteral(".em-uso"));
}

} // namespace os
