#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace os {

// Reads a zip archive entry by entry. Reading an entry whole is what checks its checksum, so it also serves to verify
// an archive without keeping what it holds.
class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool open(const QString& path); // false with the reason in errorString()
    qint64 count() const;
    QString name(qint64 index) const;

    enum class Read {
        Done,
        Unreadable, // the entry cannot be opened
        Corrupt,    // its contents or checksum are wrong
        NotWritten, // `out` refused what was read
    };
    // Reads entry `index` to its end, writing it to `out` when one is given.
    Read read(qint64 index, QIODevice* out);
    QString errorString() const { return m_error; }

    // A name that stays below whatever folder it is unpacked into: relative, no "." or ".." part, no backslash.
    static bool isPlainRelativeName(const QString& name);

private:
    struct Archive;
    std::unique_ptr<Archive> m_archive;
    QString m_error;
};

} // namespace os
