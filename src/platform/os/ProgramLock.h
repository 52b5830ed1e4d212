#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace os {

// A mark that a program is running on an installation, held for the life of the object: a lock file in the
// installation folder that the system lets go when the process ends, however it ends.
class ProgramLock {
public:
    ProgramLock(const QString& folder, const QString& program);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    bool isHeld() const;

    // Those of `programs` whose mark in `folder` is held by a live process now, in the order given.
    static QStringList running(const QString& folder, const QStringList& programs);
    static QString filePath(const QString& folder, const QString& program);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace os
