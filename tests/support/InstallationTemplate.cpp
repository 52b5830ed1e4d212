#include "InstallationTemplate.h"

#include "TempHome.h"
#include "TestDatabase.h"
#include "datastore/Installation.h"
#include "platform/os/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Made in a home of its own, so that nothing of it (log files, folders) shows in a test's home. The file copy stands
// alone, with no write-ahead log beside it, so a plain file copy of it is a whole database; the server's copy is a
// database the server copies for each test, which no connection may stay on.
db::Location makeTemplate(const QString& folder)
{
    const TempHome home;
    auto database = datastore::openDatabase();
    if (testdb::onServer()) {
        const db::Location made = database->location();
        database.reset();
        return testdb::copyOf(made, QStringLiteral("Modelo"));
    }
    db::Location where = database->location();
    where.path = QDir(folder).filePath(QStringLiteral("Kel280.sqlite"));
    database->copyTo(where.path);
    return where;
}

const db::Location& installationTemplate()
{
    static const QTemporaryDir folder;
    static const db::Location where = makeTemplate(folder.path());
    return where;
}

} // namespace

QString installationTemplateFile()
{
    return installationTemplate().path;
}

std::unique_ptr<db::Database> openInstalledCopy()
{
    if (testdb::onServer()) {
        testdb::pointAlias(testdb::copyOf(installationTemplate(), QStringLiteral("Kel280")));
        return datastore::openDatabase();
    }
    const QString source = installationTemplateFile();
    const QString target = db::Location::resolve(QStringLiteral("Kel280")).path;
    if (!os::SafeFiles::makePrivateDir(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
        qFatal("could not copy the installation template to %s", qPrintable(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return datastore::openDatabase();
}
