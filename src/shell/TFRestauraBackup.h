#pragma once

#include "BackupArchive.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Database;
}

namespace shell {

// "Restaurar Backup": the archives of the backup folder, newest first, each already read back and checked, with what
// it holds; the administrator's name and password; the restore itself. Without a database (it could not be opened at
// start) the password is checked against the chosen archive's own users.
class TFRestauraBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFRestauraBackup(db::Database* current, QWidget* parent = nullptr);

    // Adds an archive from elsewhere (also "Outro Arquivo") and selects it.
    void addArchive(const QString& path);
    void selectArchive(const QString& path);
    // True once the data was replaced (or the database closed on the way): this run must end, a new one was started.
    bool mustRestart() const { return m_mustRestart; }

    struct Row {
        QString path;
        ArchiveSummary summary;
        QString problem; // empty when the archive passed its checks
    };
    const QList<Row>& rows() const { return m_rows; }

    static QString describe(const ArchiveSummary& summary); // date, church and counts, for questions

private:
    void listFolder();
    void showRow(int index);
    void chooseOther();
    void restoreSelected();
    QString checkAdministrator(const Row& row);

    db::Database* m_current;
    QList<Row> m_rows;
    QTableWidget* m_grid;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_restore;
    bool m_mustRestart = false;
};

} // namespace shell
