/*
 * Reads zip archives through libzip. open() swaps in a new read-only archive opened with
 * consistency checks, and count() and name() query it. read() streams one entry through a 64 KiB
 * stack buffer to an optional device, sorting failures into the Read outcomes and keeping the
 * reason in m_error. The libzip handle lives in Archive, whose destructor discards it.
 */
#include "ZipReader.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

#include <zip.h>

namespace os {

struct ZipReader::Archive {
    zip_t* zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;

bool ZipReader::open(const QString& path)
{
    // Dropped first, so a failed open leaves no archive and count() returns 0.
    m_archive.reset();
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened) {
        zip_error_t error;
        // zip_open gives only an error code; a temporary zip_error_t turns it into text.
        zip_error_init_with_code(&error, code);
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    m_archive = std::make_unique<Archive>();
    m_archive->zip = opened;
    return true;
}

qint64 ZipReader::count() const
{
    return m_archive ? zip_get_num_entries(m_archive->zip, 0) : 0;
}

QString ZipReader::name(qint64 index) const
{
    return m_archive ? QString::fromUtf8(zip_get_name(m_archive->zip, index, ZIP_FL_ENC_GUESS)) : QString();
}

ZipReader::Read ZipReader::read(qint64 index, QIODevice* out)
{
    if (!m_archive)
        return Read::Unreadable;
    zip_file_t* file = zip_fopen_index(m_archive->zip, index, 0);
    if (!file) {
        m_error = QString::fromUtf8(zip_strerror(m_archive->zip));
        return Read::Unreadable;
    }
    char buffer[65536];
    zip_int64_t n;
    bool written = true;
    // Reading continues after a write fails, because only reading to the end checks the entry.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        written = written && (!out || out->write(buffer, n) == n);
    m_error = QString::fromUtf8(zip_file_strerror(file));
    // A negative last read or a failed close counts as corrupt, which outranks a write failure.
    if (zip_fclose(file) != 0 || n != 0)
        return Read::Corrupt;
    if (!written) {
        m_error = out->errorString();
        return Read::NotWritten;
    }
    return Read::Done;
}

bool ZipReader::isPlainRelativeName(const QString& name)
{
    if (name.isEmpty() || name.contains(u'\\') || name.contains(QChar(0)) || name.startsWith(u'/'))
        return false;
    const QStringList parts = name.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // An empty part is accepted only in last place: "dir/" passes, "a//b" does not.
        if (part == QLatin1String(".") || part == QLatin1String("..") || (part.isEmpty() && i + 1 < parts.size()))
            return false;
    }
    return true;
}

} // namespace os
