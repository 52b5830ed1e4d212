/*
 * Copies a chosen picture into the configured photograph folder, under a name built from the
 * member's number and a SHA-256 digest of its bytes. The bytes are read once, written to a
 * ".parcial" file, flushed and synced, then put in place with SafeFiles::replace. Each failure
 * returns an empty string with a Portuguese reason in `error`.
 */
#include "PhotoStore.h"

#include "datastore/SystemSettings.h"
#include "platform/os/SafeFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace members {

QString PhotoStore::store(const QString& picture, qint64 registro, QString* error)
{
    // Fills `error` only when the caller passed one, and gives the empty path that every failure
    // returns.
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    QFile source(picture);
    if (!source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("A foto %1 não pôde ser lida.").arg(QDir::toNativeSeparators(picture)));
    const QByteArray bytes = source.readAll();
    const QString folder = datastore::SystemSettings::photoDir();
    if (!os::SafeFiles::makePrivateDir(folder))
        return failed(QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(folder)));

    // Only our own characters in the name: the member's number, the contents' digest and a plain extension.
    QString suffix = QFileInfo(picture).suffix().toLower();
    static const QStringList pictures{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    // Any other extension, or none at all, is saved as "img".
    if (!pictures.contains(suffix))
        suffix = QStringLiteral("img");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // A saved member gets its number and 12 hex digits of the digest; an unsaved one (registro 0
    // or less) gets 20 hex digits. Registro 37 with a JPEG gives "37-" plus 12 hex digits plus
    // ".jpeg".
    const QString name =
        (registro > 0 ? QString::number(registro) + u'-' + digest.left(12) : digest.left(20)) + u'.' + suffix;
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target))
        return target; // the same picture of the same member
    const QString partial = target + QStringLiteral(".parcial");
    // Removes any leftover partial file before writing a new one.
    QFile::remove(partial);
    QFile out(partial);
    // A failed open, short write or failed flush deletes the partial file, so nothing half-written
    // stays under the temporary name.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        out.remove();
        return failed(QStringLiteral("A foto não pôde ser gravada em %1.").arg(QDir::toNativeSeparators(folder)));
    }
    out.close();
    if (!os::SafeFiles::syncFile(partial) || !os::SafeFiles::replace(partial, target)) {
        QFile::remove(partial);
        return failed(QStringLiteral("A foto não pôde ser gravada em %1.").arg(QDir::toNativeSeparators(folder)));
    }
    return target;
}

} // namespace members
