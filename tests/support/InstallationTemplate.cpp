#include "InstallationTemplate.h"

#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/os/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Made in a home of its own, so that nothing of it (log files, folders) shows in a test's home. The copy stands
// alone, with no write-ahead log beside it, so a plain file copy of it is a whole database.
QString makeTemplate(const QString& folder)
{
    const TempHome home;
    const auto database = datastore::openDatabase();
    const QString file = QDir(folder).filePath(QStringLiteral("Kel280.sqlite"));
    database->copyTo(file);
    return file;
}

} // namespace

QString installationTemplateFile()
{
    static const QTemporaryDir folder;
    static const QString file = makeTemplate(folder.path());
    return file;
}

std::unique_ptr<db::Database> openInstalledCopy()
{
    const QString source = installationTemplateFile();
    const QString target = db::Location::resolve(QStringLiteral("Kel280")).path;
    if (!os::SafeFiles::makePrivateDir(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
        qFatal("could not copy the installation template to %s", qPrintable(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return datastore::openDatabase();
}
