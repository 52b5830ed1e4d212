/*
 * Lists the archives of the backup folder, and any others picked, in a grid. Each archive is
 * verified against the database location when it is added; one that fails keeps its date and shows
 * the refusal under Situação. Restoring the selected row needs a sound row, a passing
 * administrator check and a confirmation. Restore::run then replaces the data, m_mustRestart is
 * set and the program restarts. m_current may be null: the location then comes from where(), and
 * the login is checked against the archive's own unpacked database.
 */
#include "TFRestauraBackup.h"

#include "Restore.h"
#include "Users.h"
#include "datastore/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace shell {

namespace {

db::Location where(db::Database* current)
{
    // With no current database, the location is resolved from a fixed name; verifying, checking
    // and restoring all use it.
    return current ? current->location() : db::Location::resolve(QStringLiteral("Kel280"));
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, Enter in the login boxes does not press Restaurar or any other button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFRestauraBackup::TFRestauraBackup(db::Database* current, QWidget* parent) : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("TFRestauraBackup"));
    setWindowTitle(QStringLiteral("Restaurar Backup"));

    auto* folder =
        new QLabel(QStringLiteral("Backups da pasta %1").arg(QDir::toNativeSeparators(os::Paths::backupDir())), this);
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("backupsGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Igreja"),
                                       QStringLiteral("Membros"), QStringLiteral("Congregações"),
                                       QStringLiteral("Situação")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    QHeaderView* header = m_grid->horizontalHeader();
    // The date, time and count columns fit their contents, the church column takes the remaining
    // width, and Situação starts at 200 px and can be resized by the user.
    for (int column : {0, 1, 3, 4})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(5, QHeaderView::Interactive);
    header->resizeSection(5, 200);

    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("usuarioEdit"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("senhaEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    auto* login = new QFormLayout;
    login->addRow(QStringLiteral("Usuário"), m_user);
    login->addRow(QStringLiteral("Senha"), m_password);

    m_restore = button(QStringLiteral("restaurarButton"), QStringLiteral("Restaurar"), this);
    auto* other = button(QStringLiteral("outroArquivoButton"), QStringLiteral("Outro Arquivo..."), this);
    auto* close = button(QStringLiteral("sairButton"), QStringLiteral("Sair"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(login);
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(other);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folder);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    setMinimumSize(820, 380);

    connect(m_restore, &QPushButton::clicked, this, &TFRestauraBackup::restoreSelected);
    connect(other, &QPushButton::clicked, this, &TFRestauraBackup::chooseOther);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    listFolder();
}

QString TFRestauraBackup::describe(const ArchiveSummary& summary)
{
    // For example, count(1, "membro", "membros") gives "1 membro" and count(0, ...) gives "0
    // membros".
    const auto count = [](qint64 n, const QString& one, const QString& many) {
        return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
    };
    return QStringLiteral("%1 às %2 (%3: %4, %5)")
        .arg(summary.takenAt.toString(QStringLiteral("dd/MM/yyyy")), summary.takenAt.toString(QStringLiteral("HH:mm")),
             summary.church.isEmpty() ? QStringLiteral("igreja sem nome") : summary.church,
             count(summary.members, QStringLiteral("membro"), QStringLiteral("membros")),
             count(summary.congregations, QStringLiteral("congregação"), QStringLiteral("congregações")));
}

void TFRestauraBackup::listFolder()
{
    // The row order follows archivesIn; the first row is selected when there is one.
    for (const QString& path : BackupArchive::archivesIn(os::Paths::backupDir()))
        addArchive(path);
    if (!m_rows.isEmpty())
        m_grid->selectRow(0);
}

void TFRestauraBackup::addArchive(const QString& path)
{
    // Paths are compared in absolute form, so the same file reached another way is not listed
    // twice; a repeat only selects the existing row.
    Row row{QFileInfo(path).absoluteFilePath(), {}, {}};
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).path == row.path)
            return selectArchive(path);
    try {
        row.summary = BackupArchive::verify(path, where(m_current));
    } catch (const ArchiveError& e) {
        // A failed archive still gets a row, with the date taken from its path and the error text
        // as its problem.
        row.summary.takenAt = BackupArchive::takenAt(path);
        row.problem = e.message;
    }
    m_rows.append(row);
    m_grid->setRowCount(int(m_rows.size()));
    showRow(int(m_rows.size() - 1));
}

void TFRestauraBackup::showRow(int index)
{
    const Row& row = m_rows.at(index);
    const auto cell = [this, index](int column, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        auto* item = new QTableWidgetItem(text);
        item->setToolTip(text); // a refusal is longer than its column
        item->setTextAlignment(align | Qt::AlignVCenter);
        m_grid->setItem(index, column, item);
    };
    // A sound row shows church, counts and "Verificado". A failed one shows its file name and the
    // refusal, with the counts left blank.
    const bool sound = row.problem.isEmpty();
    cell(0, row.summary.takenAt.toString(QStringLiteral("dd/MM/yyyy")));
    cell(1, row.summary.takenAt.toString(QStringLiteral("HH:mm")));
    cell(2, sound ? row.summary.church : QFileInfo(row.path).fileName());
    cell(3, sound ? QString::number(row.summary.members) : QString(), Qt::AlignRight);
    cell(4, sound ? QString::number(row.summary.congregations) : QString(), Qt::AlignRight);
    cell(5, sound ? QStringLiteral("Verificado") : row.problem);
}

void TFRestauraBackup::selectArchive(const QString& path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).path == wanted)
            m_grid->selectRow(int(i));
}

void TFRestauraBackup::chooseOther()
{
    const QString path = ui::dialogs().openFileName(QStringLiteral("Restaurar Backup"), os::Paths::backupDir(),
                                                    QStringLiteral("Backups (*.zip)"));
    if (path.isEmpty())
        return;
    addArchive(path);
    // addArchive selects only on a repeat, so a newly added row is selected here.
    selectArchive(path);
}

// Kelma with the current password; without a database, the password the archive's own data gives Kelma.
QString TFRestauraBackup::checkAdministrator(const Row& row)
{
    // With an open database, the check runs against it.
    if (m_current && m_current->isOpen())
        return Users::checkAdd(*m_current, m_user->text(), m_password->text());
    // Without one, only the administrator's name gets past this point.
    if (m_user->text() != Users::administrator())
        return QString::fromUtf8(Users::InvalidAdministrator);
    try {
        // The temporary folder and its unpacked copy are removed when work leaves scope, after the
        // check. Archive and database errors become the refusal text.
        QTemporaryDir work;
        BackupArchive::unpack(row.path, work.path());
        db::Location copy = where(m_current);
        copy.path = QDir(work.path()).filePath(BackupArchive::databaseEntry(copy));
        db::Database archived(copy, datastore::schema());
        archived.open({}, {}, db::OpenMode::MustExist);
        return Users::checkAdd(archived, m_user->text(), m_password->text());
    } catch (const ArchiveError& e) {
        return e.message;
    } catch (const db::DbError& e) {
        return e.message();
    }
}

void TFRestauraBackup::restoreSelected()
{
    // currentRow is -1 when nothing is selected.
    const int index = m_grid->currentRow();
    if (index < 0 || index >= m_rows.size()) {
        ui::dialogs().warning(QStringLiteral("Escolha o backup a restaurar."));
        return;
    }
    const Row row = m_rows.at(index);
    if (!row.problem.isEmpty()) {
        ui::dialogs().warning(QStringLiteral("Este backup não pode ser restaurado: %1").arg(row.problem));
        return;
    }
    // The refusal is shown and focus goes back to the password box; nothing has been touched yet.
    if (const QString refused = checkAdministrator(row); !refused.isEmpty()) {
        ui::dialogs().warning(refused);
        m_password->setFocus();
        return;
    }
    if (!ui::dialogs().question(
            QStringLiteral("Restaurar o backup de %1?\nOs dados atuais serão substituídos; antes, uma cópia de "
                           "segurança deles será gravada na pasta de backup. O programa será reiniciado.")
                .arg(describe(row.summary))))
        return;
    try {
        const RestoreResult result = Restore::run(row.path, m_current);
        // Set before the restart; accept then closes the dialog as Accepted.
        m_mustRestart = true;
        ui::dialogs().information(
            QStringLiteral("Backup de %1 restaurado.\nOs dados anteriores foram guardados em %2\nO programa será "
                           "reiniciado.")
                .arg(describe(result.restored), QDir::toNativeSeparators(result.safetyArchive)));
        Restore::restartProgram();
        accept();
    } catch (const ArchiveError& e) {
        ui::dialogs().error(e.message);
        // Nothing was replaced, but the database may have been closed on the way: start again on it.
        if (m_current && !m_current->isOpen()) {
            m_mustRestart = true;
            Restore::restartProgram();
            accept();
        }
    }
}

} // namespace shell
