/*
 * Command-line entry for copying one database into an empty one. It reads exactly two positional
 * arguments, source then destination, each a SQLite file path or a PostgreSQL address. It hands
 * them to runCopy, whose result becomes the exit code.
 */
#include "CopyCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dbcopy"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Copia um banco de dados do Sacrium para outro vazio, entre o arquivo SQLite e um servidor "
                       "PostgreSQL, e confere a cópia tabela por tabela (registros e soma de verificação)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("origem"),
                                 QStringLiteral("Arquivo .sqlite ou endereço postgresql://usuario@servidor/banco."));
    parser.addPositionalArgument(QStringLiteral("destino"), QStringLiteral("Banco vazio, no mesmo formato."));
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // Anything other than exactly two arguments prints the help text and exits with 2. The --help
    // option is handled inside process(), which exits on its own.
    if (args.size() != 2) {
        err << parser.helpText();
        return 2;
    }
    return runCopy(args.at(0), args.at(1), out, err);
}
