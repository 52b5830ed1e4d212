#include "FileTesting.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "datastore/SystemSettings.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

QByteArray contentsHash(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each test that needs an installation gets a copy of one made once per test executable.
class TestInstallationTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCopyIsANewInstallation();
    void copiesShareNothing();
    void theCopyIsPrivateAndKeepsItsOwnLog();
    void theTemplateStandsAloneAndStaysUntouched();
};

void TestInstallationTemplate::everyCopyIsANewInstallation()
{
    // The second copy does not see what the first one was given.
    for (int run = 0; run < 2; ++run) {
        const TempHome home;
        const auto db = openInstalledCopy();
        db->registerPassword(datastore::SystemSettings::tablePassword());
        QCOMPARE(db->count(QStringLiteral("TbMemb")), 4);
        QCOMPARE(db->count(QStringLiteral("TbEstCiv")), 5);
        QCOMPARE(db->count(QStringLiteral("TbIgr")), 1);
        QCOMPARE(db->count(QStringLiteral("TbCidade")), 0);
        for (const QString& user : {QStringLiteral("Kelma"), QStringLiteral("sacrium")}) {
            const QString hash =
                db->lookup(QStringLiteral("TbLogin"), QStringLiteral("Usuario"), user, QStringLiteral("Senha"))
                    .toString();
            QVERIFY2(crypto::PasswordHash::verify(QStringLiteral("864"), hash), qPrintable(user));
        }
        db->insert(QStringLiteral("TbCidade"), {{QStringLiteral("Cidade"), QStringLiteral("Recife")},
                                                {QStringLiteral("UF"), QStringLiteral("PE")}});
        db->update(QStringLiteral("TbLogin"), {}, {{QStringLiteral("Senha"), QStringLiteral("trocada")}});
    }
}

void TestInstallationTemplate::copiesShareNothing()
{
    const TempHome first;
    const auto one = openInstalledCopy();
    const TempHome second;
    const auto other = openInstalledCopy();
    QVERIFY(one->location().path != other->location().path);
    one->insert(QStringLiteral("TbCidade"),
                {{QStringLiteral("Cidade"), QStringLiteral("Natal")}, {QStringLiteral("UF"), QStringLiteral("RN")}});
    QCOMPARE(one->count(QStringLiteral("TbCidade")), 1);
    QCOMPARE(other->count(QStringLiteral("TbCidade")), 0);
}

void TestInstallationTemplate::theCopyIsPrivateAndKeepsItsOwnLog()
{
    const TempHome home;
    const auto db = openInstalledCopy();
    QCOMPARE(db->location().path, home.file(QStringLiteral("Dados/Kel280.sqlite")));
    db->insert(QStringLiteral("TbCidade"),
               {{QStringLiteral("Cidade"), QStringLiteral("Natal")}, {QStringLiteral("UF"), QStringLiteral("RN")}});
    QCOMPARE(entriesUnder(home.path()),
             (QStringList{"Dados", "Dados/Kel280.sqlite", "Dados/Kel280.sqlite-shm", "Dados/Kel280.sqlite-wal"}));
    QCOMPARE(fileMode(home.file(QStringLiteral("Dados"))), 0700);
    QCOMPARE(fileMode(home.file(QStringLiteral("Dados/Kel280.sqlite"))), 0600);
    QCOMPARE(fileMode(home.file(QStringLiteral("Dados/Kel280.sqlite-wal"))), 0600);
}

void TestInstallationTemplate::theTemplateStandsAloneAndStaysUntouched()
{
    const QString file = installationTemplateFile();
    const QByteArray before = contentsHash(file);
    QVERIFY(!before.isEmpty());
    {
        const TempHome home;
        const auto db = openInstalledCopy();
        db->insert(QStringLiteral("TbCidade"),
                   {{QStringLiteral("Cidade"), QStringLiteral("Natal")}, {QStringLiteral("UF"), QStringLiteral("RN")}});
    }
    QCOMPARE(contentsHash(file), before);
    for (const char* log : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFileInfo::exists(file + QLatin1String(log)), log);
}

QTEST_MAIN(TestInstallationTemplate)
#include "tst_installationtemplate.moc"
