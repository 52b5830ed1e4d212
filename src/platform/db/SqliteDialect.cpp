#include "SqliteDialect.h"

#include "Collation.h"
#include "DbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db {

static QString sqlType(FieldType t)
{
    switch (t) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Picture:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QStringList SqliteDialect::createTable(const TableDef& table) const
{
    QStringList cols;
    const bool rowidKey = table.hasAutoIncKey();
    for (const FieldDef& f : table.fields) {
        // Only the row identity can be numbered by the engine.
        if (f.type == FieldType::AutoInc && !rowidKey)
            throw DbError(
                QStringLiteral("O campo autoincremento %1.%2 precisa ser a chave da tabela.").arg(table.name, f.name));
        QString c = ident(f.name) + u' ' + sqlType(f.type);
        if (rowidKey && f.name.compare(table.primaryKey.first(), Qt::CaseInsensitive) == 0)
            c += QStringLiteral(" PRIMARY KEY AUTOINCREMENT"); // AUTOINCREMENT: a deleted key is never handed out again
        else if (f.required || table.primaryKey.contains(f.name, Qt::CaseInsensitive))
            c += QStringLiteral(" NOT NULL");
        cols.append(c);
    }
    if (!rowidKey && !table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : table.primaryKey)
            keys.append(ident(k));
        cols.append(QStringLiteral("PRIMARY KEY (") + keys.join(u',') + u')');
    }
    return {QStringLiteral("CREATE TABLE ") + ident(table.name) + QStringLiteral(" (") +
            cols.join(QStringLiteral(", ")) + u')'};
}

QString SqliteDialect::createIndex(const TableDef& table, const IndexDef& index) const
{
    QStringList cols;
    for (const QString& name : index.fields) {
        const FieldDef* f = table.field(name);
        if (!f)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(name));
        cols.append(ident(f->name) + (index.caseInsensitive && f->isText() ? collate(Compare::Portuguese) : QString()));
    }
    return QStringLiteral("CREATE INDEX ") + ident(table.storedIndexName(index)) + QStringLiteral(" ON ") +
           ident(table.name) + QStringLiteral(" (") + cols.join(u',') + u')';
}

QString SqliteDialect::dropIndex(const QString& storedName) const
{
    return QStringLiteral("DROP INDEX IF EXISTS ") + ident(storedName);
}

SqlText SqliteDialect::listIndexes(const QString& table) const
{
    return {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL "
                           "ORDER BY name"),
            {table}};
}

SqlText SqliteDialect::tableExists(const QString& table) const
{
    return {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}};
}

QString SqliteDialect::rebuildPrimaryIndex(const TableDef& table) const
{
    // An integer key is the row identity itself and has no index to rebuild; REINDEX covers the others.
    return QStringLiteral("REINDEX ") + ident(table.name);
}

QStringList SqliteDialect::openPragmas() const
{
    // FULL makes every commit durable when it returns.
    return {QStringLiteral("PRAGMA synchronous=FULL"), QStringLiteral("PRAGMA foreign_keys=OFF")};
}

QString SqliteDialect::journalModeQuery() const
{
    // WAL lets the four programs read while one writes; the answer is the mode the engine really took.
    return QStringLiteral("PRAGMA journal_mode=WAL");
}

QString SqliteDialect::busyTimeout(int milliseconds) const
{
    return QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds);
}

QString SqliteDialect::fallbackJournalMode() const
{
    return QStringLiteral("PRAGMA journal_mode=DELETE");
}

QString SqliteDialect::beginTransaction(int depth) const
{
    // IMMEDIATE takes the write lock at once, so two programs never deadlock upgrading a read to a write.
    return depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT sp%1").arg(depth);
}

QString SqliteDialect::commitTransaction(int depth) const
{
    return depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(depth);
}

QStringList SqliteDialect::rollbackTransaction(int depth) const
{
    if (depth == 0)
        return {QStringLiteral("ROLLBACK")};
    return {QStringLiteral("ROLLBACK TO sp%1").arg(depth), QStringLiteral("RELEASE sp%1").arg(depth)};
}

QString SqliteDialect::writeSchemaVersion(int version) const
{
    return QStringLiteral("PRAGMA user_version = %1").arg(version);
}

QString SqliteDialect::collate(Compare c) const
{
    return c == Compare::Portuguese ? QStringLiteral(" COLLATE ") + QLatin1String(Collation::Name) : QString();
}

QString SqliteDialect::foldFunction() const
{
    return QLatin1String(Collation::FoldFn);
}

QVariant SqliteDialect::toStorage(const FieldDef& field, const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // An emptied date or time edit hands over a null QDate/QTime: the field is cleared, not refused.
    if ((value.typeId() == QMetaType::QDate && value.toDate().isNull()) ||
        (value.typeId() == QMetaType::QTime && value.toTime().isNull()) ||
        (value.typeId() == QMetaType::QDateTime && value.toDateTime().isNull()))
        return QVariant();
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (ok && d == double(qlonglong(d)))
                return qlonglong(d);
            throw DbError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2.")
                              .arg(value.toString(), field.name));
        }
        return n;
    }
    case FieldType::Float: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const double d = value.toString().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw DbError(
                QStringLiteral("'%1' não é um número válido para o campo %2.").arg(value.toString(), field.name));
        return d;
    }
    case FieldType::Logical:
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toUpper();
            if (t.isEmpty())
                return QVariant();
            if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("1"))
                return 1;
            if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("0"))
                return 0;
            throw DbError(
                QStringLiteral("'%1' não é um valor lógico válido para o campo %2.").arg(value.toString(), field.name));
        }
        return value.toBool() ? 1 : 0;
    case FieldType::Date: {
        QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        }
        if (!d.isValid())
            throw DbError(QStringLiteral("'%1' não é uma data válida.").arg(value.toString()));
        return d.toString(Qt::ISODate);
    }
    case FieldType::Time: {
        QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return QVariant();
            t = QTime::fromString(value.toString().trimmed(), Qt::ISODate);
        }
        if (!t.isValid())
            throw DbError(QStringLiteral("'%1' não é uma hora válida.").arg(value.toString()));
        return t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            throw DbError(QStringLiteral("'%1' não é uma data e hora válida.").arg(value.toString()));
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    case FieldType::Picture:
        return value.toByteArray();
    case FieldType::Text:
    case FieldType::Memo: {
        const QString t = value.toString();
        return t.isEmpty() ? QVariant() : QVariant(t); // an empty text is a field never set
    }
    }
    return value;
}

QVariant SqliteDialect::fromStorage(const FieldDef& field, const QVariant& stored) const
{
    if (stored.isNull())
        return QVariant();
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt: {
        // Kept whole when it does not fit an int, so the range check before a post sees the real value.
        const qlonglong n = stored.toLongLong();
        return n == qlonglong(int(n)) ? QVariant(int(n)) : QVariant(n);
    }
    case FieldType::Float:
        return stored.toDouble();
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    case FieldType::Date:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Time:
        return QTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Picture:
        return stored.toByteArray();
    case FieldType::Text:
    case FieldType::Memo:
        return stored.toString();
    }
    return stored;
}

} // namespace db
