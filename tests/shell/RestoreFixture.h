#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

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

} // namespace restorefixture
