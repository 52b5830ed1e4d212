#pragma once

#include <QString>
#include <QTemporaryDir>

// Points SACRIUM_HOME at a fresh temporary folder for the lifetime of the object, so every file the
// programs write (database, settings, backups) lands there.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
