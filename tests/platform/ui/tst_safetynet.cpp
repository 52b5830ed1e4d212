#include "../db/DbTestSupport.h"
#include "TempHome.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QPushButton>
#include <QtTest>

using Entry = ui::ScriptedDialogs::Entry;

// An error nobody caught reaches the secretary as a message, and the program goes on with nothing half-written.
class TestSafetyNet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void errorFromASlot_data();
    void errorFromASlot();
    void errorWhileAGridPaints();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
};

void TestSafetyNet::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = dbtest::openTiny();
    dbtest::addPeople(*m_db, {"Ana", "Beto", "Caio"});
    m_dialogs.clear();
    ui::setDialogs(&m_dialogs);
}

void TestSafetyNet::cleanup()
{
    ui::setDialogs(nullptr);
    m_db.reset();
    m_home.reset();
}

void TestSafetyNet::errorFromASlot_data()
{
    QTest::addColumn<int>("thrown"); // 0 database error, 1 other exception, 2 abandoned by a hook
    QTest::addColumn<QString>("shown");
    QTest::newRow("database error") << 0 << "O banco de dados está em uso por outro programa. Tente novamente.";
    QTest::newRow("other exception") << 1 << "Erro inesperado: vetor fora do limite";
    QTest::newRow("abandoned") << 2 << QString();
}

void TestSafetyNet::errorFromASlot()
{
    QFETCH(int, thrown);
    QFETCH(QString, shown);
    QPushButton button(QStringLiteral("Gravar"));
    // The slot saves a row inside a batch and fails before the batch ends.
    QObject::connect(&button, &QPushButton::clicked, [&] {
        m_db->transaction([&] {
            m_db->insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Nome"), QStringLiteral("Meio gravado")}});
            if (thrown == 0)
                throw db::DbError(QStringLiteral("O banco de dados está em uso por outro programa. Tente novamente."),
                                  db::DbError::Kind::Busy);
            if (thrown == 1)
                throw std::out_of_range("vetor fora do limite");
            throw db::Abort();
        });
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    if (shown.isEmpty())
        QTest::qWait(50);
    else
        QTRY_COMPARE(m_dialogs.transcript(), (QList<Entry>{{QStringLiteral("error"), shown}}));
    QCOMPARE(m_dialogs.transcript().size(), shown.isEmpty() ? 0 : 1);
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(m_db->count(QStringLiteral("TbPessoa")), 3);
    // The program goes on: the next click runs again.
    m_dialogs.clear();
    QTest::mouseClick(&button, Qt::LeftButton);
    if (!shown.isEmpty())
        QTRY_COMPARE(m_dialogs.transcript().size(), 1);
}

void TestSafetyNet::errorWhileAGridPaints()
{
    db::Table people(*m_db, QStringLiteral("TbPessoa"));
    people.setIndexName(QStringLiteral("Is_Nome"));
    people.open(); // the row list is read; the values come page by page as the grid paints
    ui::DbGrid grid(&people, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 120}});
    // Another program broke the table under the open list.
    auto other = dbtest::openTiny();
    db::RawAccess::execute(*other, QStringLiteral("DROP TABLE \"TbPessoa\""));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.viewport()->repaint();
    QTRY_COMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs.transcript().first().text.contains(QStringLiteral("TbPessoa")));
    // Painting again right away does not bring the same box back over and over.
    grid.viewport()->repaint();
    QTest::qWait(50);
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QVERIFY(grid.isVisible());
}

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    TestSafetyNet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_safetynet.moc"
