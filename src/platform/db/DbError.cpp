/*
 * Turns engine failures into DbError values, each carrying a message for the user, a Kind and the
 * engine's code, and raises the layer's own unknown-name fault. engineError(QSqlError) takes the
 * driver's database text, or its generic text when that is empty, plus its numeric native code. It
 * then hands both to engineError(int, QString), which switches on the primary SQLite result code.
 * For constraint failures, the field names come from the engine text through fieldsOf. One
 * process-wide flag decides whether unknownName stops at an assertion before it throws.
 */
#include "DbError.h"

#include "SqlError.h"

#include <QSqlError>
#include <QStringList>
#include <QtGlobal>

#include <sqlite3.h>

namespace db {

namespace {
// Set through setAssertOnUnknownNames; when false, code can observe the Misuse throw instead of
// stopping at the assertion.
bool g_assertOnUnknownNames = true;

// Constraint texts name the fields as "Table.Field, Table.Field".
QString fieldsOf(const QString& engineText)
{
    // Takes the names after the last colon and keeps only the part after each dot: "UNIQUE
    // constraint failed: A.x, A.y" gives "x, y". Text without a colon gives an empty result, so
    // the callers fall back to their generic messages.
    const int colon = int(engineText.lastIndexOf(u':'));
    if (colon < 0)
        return {};
    QStringList names;
    for (const QString& item : engineText.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
        const QString field = item.trimmed();
        names.append(field.mid(field.lastIndexOf(u'.') + 1));
    }
    return names.join(QStringLiteral(", "));
}
} // namespace

void DbError::unknownName(const QString& message)
{
    // Q_ASSERT_X does nothing in release builds, so a release build always reaches the throw.
    if (g_assertOnUnknownNames)
        Q_ASSERT_X(false, "db", qPrintable(message));
    throw DbError(message, Kind::Misuse);
}

void setAssertOnUnknownNames(bool on)
{
    g_assertOnUnknownNames = on;
}

DbError engineError(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    bool ok = false;
    // The native code arrives as a string; if it does not parse as a number, it becomes 0, meaning
    // no code is known.
    const int code = error.nativeErrorCode().toInt(&ok);
    return engineError(ok ? code : 0, text);
}

DbError engineError(int code, const QString& text)
{
    const bool ok = code != 0;
    // Extended codes keep the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
    // and 2067 & 0xff is 19, SQLITE_CONSTRAINT. An unknown code (0) is treated as SQLITE_ERROR and
    // lands in the default branch.
    const int primary = ok ? (code & 0xff) : SQLITE_ERROR;
    using Kind = DbError::Kind;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(QStringLiteral("O banco de dados está em uso por outro programa. Tente novamente."), Kind::Busy,
                       code);
    case SQLITE_CONSTRAINT: {
        const QString fields = fieldsOf(text);
        // The full extended code is compared here, so a bare SQLITE_CONSTRAINT with no extended
        // part gets the generic refusal that quotes the engine text.
        if (code == SQLITE_CONSTRAINT_NOTNULL && !fields.isEmpty())
            return DbError(QStringLiteral("O campo '%1' precisa ter um valor.").arg(fields), Kind::Constraint, code);
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            return DbError(fields.isEmpty()
                               ? QStringLiteral("Já existe um registro com esta chave.")
                               : QStringLiteral("Já existe um registro com o mesmo valor em '%1'.").arg(fields),
                           Kind::Constraint, code);
        return DbError(QStringLiteral("O banco de dados recusou o registro: %1").arg(text), Kind::Constraint, code);
    }
    case SQLITE_FULL:
        return DbError(QStringLiteral("Não há espaço em disco para gravar os dados."), Kind::Storage, code);
    case SQLITE_IOERR:
        return DbError(QStringLiteral("Erro de leitura ou gravação no disco do banco de dados."), Kind::Storage, code);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbError(QStringLiteral("O arquivo do banco de dados está danificado."), Kind::Storage, code);
    case SQLITE_CANTOPEN:
        return DbError(QStringLiteral("Não foi possível abrir o arquivo do banco de dados."), Kind::Storage, code);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DbError(QStringLiteral("O banco de dados está somente para leitura: não é possível gravar."),
                       Kind::ReadOnly, code);
    default:
        // The code is kept only when one was known; otherwise it is reported as 0.
        return DbError(QStringLiteral("Erro do banco de dados: %1").arg(text), Kind::Misuse, ok ? code : 0);
    }
}

} // namespace db
