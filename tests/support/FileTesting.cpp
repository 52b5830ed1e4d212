/*
 * Filesystem helpers for tests: POSIX stat for permission bits, and a recursive sorted listing of
 * a folder.
 */
#include "FileTesting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

int fileMode(const QString& path)
{
    struct stat st {};
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type;
    // a failed stat gives -1.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList entriesUnder(const QString& folder)
{
    QStringList out;
    // Hidden entries are included, "." and ".." are excluded, and subfolders are descended into.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}
