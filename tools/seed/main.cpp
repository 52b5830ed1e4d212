/*
 * Command-line tool that fills the default database with demonstration data and then reports what
 * was written. Three optional numeric options are checked against fixed ranges and narrowed into
 * seed::SeedOptions, whose defaults stand when an option is absent. The database is opened,
 * seed::seedDatabase runs on it under a timer, and the tool prints the row count of each table, a
 * count per member type and the number of members with a photo. Exit code 2 means a bad option, 1
 * a db::DbError, and 0 success.
 */
#include "SeedData.h"

#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/os/Paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Writes out only when the option is set and parses as an integer within [low, high], so an absent
// option keeps the caller's default; for example "--members 2000000" prints the allowed range and
// returns false.
bool readNumber(const QCommandLineParser& parser, const QString& option, qint64 low, qint64 high, qint64& out)
{
    // An absent option counts as success and leaves out unchanged.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const qint64 n = parser.value(option).toLongLong(&ok);
    // toLongLong clears ok for non-numeric text such as "abc", so that case gets the same message
    // as an out-of-range value.
    if (!ok || n < low || n > high) {
        QTextStream(stderr) << QStringLiteral("Valor inválido para --%1: %2 (de %3 a %4).\n")
                                   .arg(option, parser.value(option))
                                   .arg(low)
                                   .arg(high);
        return false;
    }
    out = n;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("seed"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Grava dados de demonstração (membros, congregações e tabelas de códigos) no banco de dados "
                       "padrão, num cadastro ainda sem membros. SACRIUM_HOME indica a pasta da instalação."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("members"), QStringLiteral("Número de membros (padrão 2000)."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("congregations"), QStringLiteral("Número de congregações (padrão 8)."), QStringLiteral("K")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Semente dos dados (padrão 1)."), QStringLiteral("S")});
    parser.process(app);

    seed::SeedOptions options;
    // The defaults are held as qint64 so every option can be range-checked before it is narrowed.
    qint64 members = options.members, congregations = options.congregations, seedValue = options.seed;
    // Evaluation stops at the first invalid option, so at most one message is printed.
    if (!readNumber(parser, QStringLiteral("members"), 0, 1000000, members) ||
        !readNumber(parser, QStringLiteral("congregations"), 1, 999, congregations) ||
        !readNumber(parser, QStringLiteral("seed"), 0, 0xFFFFFFFFll, seedValue))
        return 2;
    // The ranges above ensure these narrowings fit: at most 1000000 in an int and at most
    // 0xFFFFFFFF in a quint32.
    options.members = int(members);
    options.congregations = int(congregations);
    options.seed = quint32(seedValue);

    try {
        const auto db = datastore::openDatabase();
        // Flushing makes the database path appear even if seeding later throws.
        out << QStringLiteral("Banco de dados: %1\n").arg(db->location().path) << Qt::flush;
        QElapsedTimer timer;
        timer.start();
        seed::seedDatabase(*db, options);
        // The time covers only seeding, not opening the database.
        const qint64 ms = timer.elapsed();
        // Milliseconds become seconds with one decimal, so 2345 ms prints as 2.3.
        out << QStringLiteral("Dados de demonstração gravados em %1 s (semente %2):\n")
                   .arg(ms / 1000.0, 0, 'f', 1)
                   .arg(options.seed);
        const QList<QPair<QString, QString>> tables{
            {QStringLiteral("TbCad"), QStringLiteral("membros")},
            {QStringLiteral("TbAniv"), QStringLiteral("aniversários")},
            {QStringLiteral("TbEclesi"), QStringLiteral("participações em ministérios")},
            {QStringLiteral("TbIgr2"), QStringLiteral("congregações")},
            {QStringLiteral("TbCampo"), QStringLiteral("campos")},
            {QStringLiteral("TbCidade"), QStringLiteral("cidades")},
            {QStringLiteral("TbBairro"), QStringLiteral("bairros")},
            {QStringLiteral("TbProfs"), QStringLiteral("profissões")},
            {QStringLiteral("TbInstr"), QStringLiteral("graus de instrução")},
            {QStringLiteral("TbAdm"), QStringLiteral("tipos de admissão")},
            {QStringLiteral("TbRem"), QStringLiteral("tipos de remoção")},
            {QStringLiteral("TbSituc"), QStringLiteral("situações")},
            {QStringLiteral("TbNacion"), QStringLiteral("nacionalidades")},
            {QStringLiteral("TbSangue"), QStringLiteral("grupos sanguíneos")},
            {QStringLiteral("TbMinis1"), QStringLiteral("ministérios")},
            {QStringLiteral("TbMinis2"), QStringLiteral("funções")},
            {QStringLiteral("TbCredencial"), QStringLiteral("tipos de credencial")},
            {QStringLiteral("TbFam"), QStringLiteral("famílias")},
            {QStringLiteral("TbGrFam"), QStringLiteral("familiares")},
        };
        for (const auto& [table, caption] : tables)
            out << QStringLiteral("  %1  %2 (%3)\n").arg(db->count(table), 8).arg(caption, table);
        const QStringList kinds{QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Criança"),
                                QStringLiteral("Congregado")};
        // The Membro values 1 to 4 map to kinds[kind - 1], so 1 is "Ativo" and 4 is "Congregado".
        for (int kind = 1; kind <= 4; ++kind)
            out << QStringLiteral("  %1  membros do tipo %2 \"%3\"\n")
                       .arg(db->count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Membro"), kind)), 8)
                       .arg(kind)
                       .arg(kinds[kind - 1]);
        // Counts members whose Foto is not null, next to the install directory's Fotos folder.
        out << QStringLiteral("  %1  membros com foto (%2)\n")
                   .arg(db->count(QStringLiteral("TbCad"), db::Filter::notNull(QStringLiteral("Foto"))), 8)
                   .arg(os::Paths::installDir() + QStringLiteral("/Fotos"));
    } catch (const db::DbError& e) {
        // Only db::DbError is caught here; any other exception leaves main.
        err << e.message() << u'\n';
        return 1;
    }
    return 0;
}
