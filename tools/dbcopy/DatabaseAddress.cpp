/*
 * Turns the copy tool's command-line addresses into db::Location values. Text starting with
 * postgresql: or postgres: is read as a server URL, and anything else as a file path made
 * absolute. Each invalid input throws DbError with a message for the user. same decides whether
 * two locations name one database, comparing canonical file paths or server coordinates.
 */
#include "DatabaseAddress.h"

#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString Alias = QStringLiteral("Kel280");

// Accepts only whole numbers from 1 to 65535, so "0", "70000" or "x" throw an error that names the
// address.
int portNumber(const QString& text, const QString& address)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw db::DbError(QStringLiteral("Porta inválida em %1: %2").arg(address, text));
    return port;
}

db::Location serverAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw db::DbError(QStringLiteral("Endereço inválido: %1").arg(text));
    // A password in the URL's user part is refused, just as one in the query is.
    if (!url.password().isEmpty())
        throw db::DbError(QStringLiteral("A senha não vai no endereço: o PostgreSQL a lê do arquivo ~/.pgpass."));
    db::Location where;
    where.alias = Alias;
    where.driver = QStringLiteral("postgresql");
    where.user = url.userName();
    where.host = url.host();
    // QUrl::port() gives -1 when the URL has no port, and in that case the Location keeps its
    // default.
    if (url.port() > 0)
        where.port = url.port();
    where.database = url.path().mid(1);
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            where.host = value;
        else if (key == QLatin1String("port"))
            where.port = portNumber(value, text);
        else if (key == QLatin1String("user"))
            where.user = value;
        else if (key == QLatin1String("dbname"))
            where.database = value;
        else if (key == QLatin1String("service"))
            where.service = value;
        else if (key == QLatin1String("password"))
            throw db::DbError(QStringLiteral("A senha não vai no endereço: o PostgreSQL a lê do arquivo ~/.pgpass."));
        else
            throw db::DbError(QStringLiteral("Opção desconhecida em %1: %2").arg(text, key));
    }
    // Either a database name or a service must be given.
    if (where.database.isEmpty() && where.service.isEmpty())
        throw db::DbError(QStringLiteral("Falta o nome do banco de dados em %1.").arg(text));
    return where;
}

} // namespace

db::Location DatabaseAddress::parse(const QString& text)
{
    if (text.startsWith(QLatin1String("postgresql:")) || text.startsWith(QLatin1String("postgres:")))
        return serverAddress(text);
    // Only file paths reach this point. Whitespace alone is refused, while a path that does not
    // exist yet is accepted and made absolute.
    if (text.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Falta o caminho do arquivo do banco de dados."));
    if (QFileInfo(text).isDir())
        throw db::DbError(QStringLiteral("%1 é uma pasta, não um arquivo de banco de dados.").arg(text));
    db::Location where;
    where.alias = Alias;
    where.path = QFileInfo(text).absoluteFilePath();
    return where;
}

bool DatabaseAddress::same(const db::Location& a, const db::Location& b)
{
    // A server and a file are never the same database.
    if (a.isServer() != b.isServer())
        return false;
    if (!a.isServer()) {
        const QFileInfo fa(a.path), fb(b.path);
        // When both files exist, canonical paths resolve links and dots. Otherwise the absolute
        // paths are compared as text.
        return fa.exists() && fb.exists() ? fa.canonicalFilePath() == fb.canonicalFilePath() : a.path == b.path;
    }
    // The user is not compared: the same host, port, database and service count as one database.
    return a.host == b.host && a.port == b.port && a.database == b.database && a.service == b.service;
}
