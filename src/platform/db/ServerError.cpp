/*
 * Turns a PostgreSQL error into a DbError with a Portuguese message and a Kind, chosen by the
 * SQLSTATE in nativeErrorCode. Field names for the message are taken from the server's text. Exact
 * codes are tested before the class prefixes that contain them.
 */
#include "SqlError.h"

#include <QRegularExpression>
#include <QSqlError>

// The server's errors by their SQLSTATE, told the way the file's errors are told.
namespace db {

namespace {

// "Key ("CodIgr", "Reg")=(1, 2) already exists." and "null value in column "Nome" of relation ...".
QString fieldsOf(const QString& text)
{
    // The key list wins over a column name: "Key ("CodIgr", "Reg")=(1, 2)" gives "CodIgr, Reg";
    // with neither, the result is an empty string.
    static const QRegularExpression key(QStringLiteral("Key \\(([^)]*)\\)="));
    static const QRegularExpression column(QStringLiteral("column \"([^\"]+)\""));
    QRegularExpressionMatch m = key.match(text);
    if (m.hasMatch()) {
        QStringList names;
        for (const QString& item : m.captured(1).split(u',', Qt::SkipEmptyParts))
            names.append(item.trimmed().remove(u'"'));
        return names.join(QStringLiteral(", "));
    }
    m = column.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

DbError serverError(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    // The server's own text, trimmed; Qt's combined text when the server gave none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text();
    using Kind = DbError::Kind;
    const QString fields = fieldsOf(text);
    // Checked ahead of the "23" prefix, so the named-field messages win; a 23502 whose text names
    // no column falls to the general refusal with the server text.
    if (state == QLatin1String("23505"))
        return DbError(fields.isEmpty()
                           ? QStringLiteral("Já existe um registro com esta chave.")
                           : QStringLiteral("Já existe um registro com o mesmo valor em '%1'.").arg(fields),
                       Kind::Constraint);
    if (state == QLatin1String("23502") && !fields.isEmpty())
        return DbError(QStringLiteral("O campo '%1' precisa ter um valor.").arg(fields), Kind::Constraint);
    if (state.startsWith(QLatin1String("23")))
        return DbError(QStringLiteral("O banco de dados recusou o registro: %1").arg(text), Kind::Constraint);
    // These three states share one Busy message, so a caller can treat them alike and try again.
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return DbError(QStringLiteral("O banco de dados está em uso por outro programa. Tente novamente."), Kind::Busy);
    if (state == QLatin1String("53100"))
        return DbError(QStringLiteral("Não há espaço em disco para gravar os dados."), Kind::Storage);
    if (state.startsWith(QLatin1String("58")) || state.startsWith(QLatin1String("XX")))
        return DbError(QStringLiteral("Erro de leitura ou gravação no disco do banco de dados."), Kind::Storage);
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01"))
        return DbError(QStringLiteral("A conexão com o servidor do banco de dados foi perdida."), Kind::Storage);
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        return DbError(QStringLiteral("O banco de dados está somente para leitura: não é possível gravar."),
                       Kind::ReadOnly);
    if (state == QLatin1String("22001"))
        return DbError(QStringLiteral("O texto é longo demais para o campo."), Kind::Constraint);
    // Any state not matched, an empty one included, is reported as Misuse with the server text.
    return DbError(QStringLiteral("Erro do banco de dados: %1").arg(text), Kind::Misuse);
}

} // namespace db
