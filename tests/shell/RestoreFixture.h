#pragma once

#include "TempHome.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

// What the restore tests compare and build: a fingerprint of every table, and zip archives written entry by entry.
namespace restorefixture {

using Entries = QList<QPair<QString, QByteArray>>; // name inside the archive, contents

// Per table of the schema: its row count and a checksum of its rows, whatever their order.
QMap<QString, QString> tableChecksums(db::Database& database);

// The files under `folder`, relative to it, with their contents.
QMap<QString, QByteArray> filesWithContents(const QString& folder);

Entries readZip(const QString& archive);
void writeZip(const QString& archive, const Entries& entries);

void writeFile(const QString& path, const QByteArray& bytes);

inline const QDateTime kBackupTime(QDate(2026, 1, 5), QTime(9, 7, 42));
inline const QDateTime kRestoreTime(QDate(2026, 2, 10), QTime(14, 30));
inline const QString kPassword = QStringLiteral("s3nh@-da-secretaria");

} // namespace restorefixture

// A new installation per test with the test's doubles as the services, and the data the restore tests work on: four
// members, two congregations, the church's name, the administrator's own password, photographs and a loose file.
class RestoreTestBase : public QObject {
protected:
    void setUpInstallation();    // from each test's init()
    void tearDownInstallation(); // from each test's cleanup()

    QString takeBackup(const QDateTime& at); // the archive's path
    void fillData();
    void changeData(); // what a mistaken afternoon does: rows gone and added, photographs replaced and added
    void reopen();
    QString installState() const; // the installation's files, without the live database's log files
    QMap<QString, QByteArray> photos() const;

    std::optional<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    os::FixedClock m_clock{restorefixture::kBackupTime};
};
