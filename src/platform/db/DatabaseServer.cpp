#include "Database.h"
#include "DbError.h"

#include <QRegularExpression>
#include <QSqlError>

// A database on a PostgreSQL server: the connection takes no password from us (libpq reads its own password or
// service file), and a new, empty database gets our tables like a new file does.
namespace db {

namespace {

QString connectOptions(const Location& where)
{
    QStringList options{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=Sacrium")};
    if (!where.service.isEmpty()) {
        // The options are one libpq text: a service name with spaces or quotes could add options of its own.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        if (!plain.match(where.service).hasMatch())
            throw DbError(QStringLiteral("Nome de serviço inválido: %1").arg(where.service));
        options.append(QStringLiteral("service=") + where.service);
    }
    return options.join(u';');
}

} // namespace

bool Database::openServer(OpenMode mode)
{
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    c.setHostName(m_location.host);
    if (m_location.port > 0)
        c.setPort(m_location.port);
    c.setDatabaseName(m_location.database);
    c.setUserName(m_location.user);
    try {
        c.setConnectOptions(connectOptions(m_location));
    } catch (const DbError&) {
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
    if (!c.open()) {
        const QString msg = c.lastError().databaseText().trimmed();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(m_location.describe(), msg));
    }
    c = QSqlDatabase(); // the connection stays registered by name; a handle kept here would outlive close()
    for (const QString& p : m_dialect->openPragmas())
        execute(p);
    setBusyTimeout(10000);
    const bool isNew = !tableExists(m_dialect->schemaVersionTable());
    if (isNew && mode == OpenMode::MustExist) {
        close();
        throw DbError(QStringLiteral("O banco de dados %1 está vazio.").arg(m_location.describe()));
    }
    return isNew;
}

} // namespace db
