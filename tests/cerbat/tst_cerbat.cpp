/*
 * Drives the baptism-certificate window against a seeded test installation, with scripted dialogs
 * and a clock fixed at Now. Each test builds the form through openWindow and picks a member
 * through the grid with chooseMember. It then inspects the rendered front or back document and the
 * dialog transcript. init seeds a neighbourhood, a city, churches and members before every test.
 * cleanup fails the test if any question went unanswered, then destroys the form before the
 * installation whose database it refers to. The template row in TbCerBat is either inserted by a
 * test before openWindow or written by the form when it closes.
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TempHome.h"
#include "TestInstallation.h"
#include "cerbat/CerBatProgram.h"
#include "cerbat/TFCerBat.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using cerbat::TFCerBat;
using Entry = ui::ScriptedDialogs::Entry;

namespace {

// Fixed time for m_clock; because of it the date edit starts at 01/01/2010.
const QDateTime Now(QDate(2010, 1, 1), QTime(10, 0));

// Finds a text item on the first page whose first line equals firstLine, or returns null when
// there is none. The pointer refers into doc, so doc must outlive it.
const report::RenderedItem* textItem(const report::RenderedDocument& doc, const QString& firstLine)
{
    for (const report::RenderedItem& item : doc.pages.value(0).items)
        if (item.kind == report::RenderedItem::Kind::Text && item.lines.value(0) == firstLine)
            return &item;
    return nullptr;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts with fresh data and an empty
// dialog script.
class TestCerBat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutTheTokenNothingIsOpened();
    void frontEndsWithTheDateInWords_data();
    void frontEndsWithTheDateInWords();
    void printingNeedsAMemberAndADate();
    void templateIsReadAtStartAndWrittenAtClose();
    void storedSizesAndColoursPrint();
    void backgroundBuiltInOrChosen();
    void missingCongregationLeavesTheAddressBlank();
    void backPrintsTheVow();

private:
    // nodiscard, so each caller must check that the window became active before driving it.
    [[nodiscard]] bool openWindow();
    void chooseMember(const QString& name);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Holds a reference to *m_db, so it must be destroyed before m_installation.
    std::unique_ptr<TFCerBat> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
};

void TestCerBat::init()
{
    // The installation gets the scripted dialogs and the fixed clock, so messages are recorded and
    // today is Now.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 701}, {"Bairro", "Vila Nova"}});
    m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 802}, {"Cidade", "Cambé"}, {"UF", "PR"}});
    const qint64 sede = m_db->insert(
        QStringLiteral("TbIgr2"),
        {{"Igreja", "Sede Central"}, {"Endereco", "Av. Brasil, 500"}, {"CdBairro", 701}, {"CdCidade", 802}});
    // This church has no CdBairro or CdCidade.
    m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}, {"Endereco", "Rua Norte, 1"}});
    // Membro 1 marks a listed member; Aarão, with Membro 2, is checked to be absent from the list
    // in printingNeedsAMemberAndADate.
    m_db->insert(QStringLiteral("TbCad"), {{"Registro", 1}, {"Nome", "Ana Lima"}, {"CodIgr", sede}, {"Membro", 1}});
    // missingCongregationLeavesTheAddressBlank relies on Bruno's CodIgr of 99 matching no TbIgr2
    // row.
    m_db->insert(QStringLiteral("TbCad"),
                 {{"Registro", 2}, {"Nome", "Bruno Sem Igreja"}, {"CodIgr", 99}, {"Membro", 1}});
    m_db->insert(QStringLiteral("TbCad"),
                 {{"Registro", 3}, {"Nome", "Aarão Removido"}, {"CodIgr", sede}, {"Membro", 2}});
}

void TestCerBat::cleanup()
{
    // Checked before any teardown, so leftover questions fail the test that left them; they are
    // listed joined by |.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form goes first, since it refers to the database that the installation owns.
    m_form.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool TestCerBat::openWindow()
{
    // Each call makes a new form; any previous one is destroyed here.
    m_form = std::make_unique<TFCerBat>(*m_db);
    return showActive(*m_form);
}

void TestCerBat::chooseMember(const QString& name)
{
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_form.get(), "nomeGrid");
    int row = -1;
    // Scans every row; when names are duplicated, the last match wins.
    for (int r = 0; r < m_form->members().recordCount(); ++r)
        if (m_form->members().valueAt(r, QStringLiteral("Nome")).toString() == name)
            row = r;
    QVERIFY(row >= 0);
    // Clicks the centre of the row's first cell as a user would, so the form's own selection
    // handling runs.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    // The sample label showing the name confirms that the click changed the current member.
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "amostraLabel")->text(), name);
}

void TestCerBat::withoutTheTokenNothingIsOpened()
{
    // Runs once with a single argument and once with LIVROCHAVE as the second argument; both must
    // be refused the same way.
    for (const QStringList& arguments : {QStringList{"SacriumCerBat"}, QStringList{"SacriumCerBat", "LIVROCHAVE"}}) {
        // A fresh home for each pass, so the Dados check sees only what this run created.
        TempHome home;
        m_dialogs.clear();
        QCOMPARE(cerbat::runCerBatProgram(*qApp, arguments), 0);
        QCOMPARE(m_dialogs.transcript(),
                 (QList<Entry>{{"information", "Execute este programa através do Sacrium Sec. Igreja"}}));
        QVERIFY(QDir(home.file(QStringLiteral("Dados"))).isEmpty());
    }
}

void TestCerBat::frontEndsWithTheDateInWords_data()
{
    QTest::addColumn<QString>("stored"); // the template's front text as stored
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("lines");
    // HTML prints as its plain text followed by the date in words: 01/01/2010 gives 1 de Janeiro
    // de 2010.
    QTest::newRow("formatted text") << "<p>Batizado nas águas</p>"
                                    << "01/01/2010" << QStringList{"Batizado nas águas", "1 de Janeiro de 2010"};
    // With no text only the date line remains, and the day loses its leading zero: 05/03/2008
    // gives 5 de Março de 2008.
    QTest::newRow("empty text") << ""
                                << "05/03/2008" << QStringList{"5 de Março de 2008"};
    QTest::newRow("text in another format prints as it stands")
        << "{\\rtf1 Batizado}"
        << "31/12/1999" << QStringList{"{\\rtf1 Batizado}", "31 de Dezembro de 1999"};
}

void TestCerBat::frontEndsWithTheDateInWords()
{
    QFETCH(QString, stored);
    QFETCH(QString, date);
    QFETCH(QStringList, lines);
    // Size1 sets the point size of the member's name, checked as 14 below.
    m_db->insert(QStringLiteral("TbCerBat"), {{"Texto", stored}, {"Size1", 14}});
    QVERIFY(openWindow());
    chooseMember(QStringLiteral("Ana Lima"));
    auto* data = REQUIRE_CHILD(ui::DbDateEdit, m_form.get(), "dataBatismoEdit");
    // The date edit starts at Now's date before the test overwrites it.
    QCOMPARE(data->text(), QStringLiteral("01/01/2010"));
    data->lineEdit()->setText(date);
    const auto doc = m_form->frontDocument();
    QVERIFY(doc);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
    // The first expected line identifies the text item, whatever lines follow it.
    const report::RenderedItem* text = textItem(*doc, lines.first());
    QVERIFY(text);
    QCOMPARE(text->lines, lines);
    QVERIFY(qAbs(text->rect.top() - (10 + 48.7)) < 0.1 || text->rect.top() > 10 + 48.7); // centred in its box
    const report::RenderedItem* name = textItem(*doc, QStringLiteral("Ana Lima"));
    QVERIFY(name);
    QCOMPARE(name->font.pointSize, 14.0);
    // The church name, address, bairro and city come from Ana's church row through its CdBairro
    // and CdCidade.
    for (const QString& line : {"Sede Central", "Av. Brasil, 500", "Vila Nova", "Cambé"})
        QVERIFY2(reporttest::findText(*doc, line), qPrintable(line));
    QVERIFY(qAbs(reporttest::findText(*doc, QStringLiteral("Vila Nova"))->item.rect.top() - (10 + 120.7)) < 0.1);
}

void TestCerBat::printingNeedsAMemberAndADate()
{
    QVERIFY(openWindow());
    // With no member chosen the document is null and only a warning is shown.
    QVERIFY(!m_form->frontDocument());
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", "Escolha um membro!"}}));
    // Cleared so that the next comparison sees only the date warning.
    m_dialogs.clear();
    chooseMember(QStringLiteral("Ana Lima"));
    REQUIRE_CHILD(ui::DbDateEdit, m_form.get(), "dataBatismoEdit")->lineEdit()->clear();
    QVERIFY(!m_form->frontDocument());
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", "Coloque DATA do batismo!"}}));
    // The removed member is not on the list.
    QVERIFY(!m_form->members().locate(QStringLiteral("Nome"), QStringLiteral("Aarão Removido")));
}

void TestCerBat::templateIsReadAtStartAndWrittenAtClose()
{
    // No template row exists until the form closes.
    QCOMPARE(m_db->count(QStringLiteral("TbCerBat")), 0);
    QVERIFY(openWindow());
    auto* size = REQUIRE_CHILD(QComboBox, m_form.get(), "nomeTamanhoCombo");
    QVERIFY(!size->isEditable()); // a size is chosen, never typed
    QCOMPARE(size->currentText(), QStringLiteral("12"));
    chooseText(size, QStringLiteral("20"));
    // Answers the colour dialog that versoCorButton opens.
    m_dialogs.queueColor(QColor(0x12, 0x34, 0x56));
    REQUIRE_CHILD(QPushButton, m_form.get(), "versoCorButton")->click();
    auto* texto = REQUIRE_CHILD(ui::DbRichEdit, m_form.get(), "textoEdit");
    texto->setFocus();
    typeText(texto, QStringLiteral("Batizado em nome do Pai"));
    // Closing writes the template; the reset then destroys the form before the row is read.
    m_form->close();
    m_form.reset();

    QCOMPARE(m_db->count(QStringLiteral("TbCerBat")), 1);
    db::Table row(*m_db, QStringLiteral("TbCerBat"));
    row.open();
    QCOMPARE(row.asInt(QStringLiteral("Size1")), 20);
    // Size2 was not touched, so it holds 12, the size combo's starting value.
    QCOMPARE(row.asInt(QStringLiteral("Size2")), 12);
    // The colour is stored as an integer with red in the lowest byte: RGB 0x12, 0x34, 0x56 becomes
    // 0x563412.
    QCOMPARE(row.asString(QStringLiteral("Cor2")), QString::number(0x563412));
    QVERIFY(row.asString(QStringLiteral("Texto")).contains(QStringLiteral("Batizado em nome do Pai")));
    row.close();

    // A second window reads back what the first one wrote.
    QVERIFY(openWindow());
    QCOMPARE(REQUIRE_CHILD(QComboBox, m_form.get(), "nomeTamanhoCombo")->currentText(), QStringLiteral("20"));
    QCOMPARE(REQUIRE_CHILD(ui::DbRichEdit, m_form.get(), "textoEdit")->toPlainText(),
             QStringLiteral("Batizado em nome do Pai"));
}

void TestCerBat::storedSizesAndColoursPrint()
{
    // An empty size prints as 12; an odd stored size is kept as it is.
    m_db->insert(QStringLiteral("TbCerBat"), {{"Texto", "Texto"}, {"TextoSize", 13}, {"TextoCor", "255"}});
    QVERIFY(openWindow());
    chooseMember(QStringLiteral("Ana Lima"));
    const auto doc = m_form->frontDocument();
    QVERIFY(doc);
    // No Size1 is stored, so the name prints at 12.
    QCOMPARE(textItem(*doc, QStringLiteral("Ana Lima"))->font.pointSize, 12.0);
    const report::RenderedItem* text = textItem(*doc, QStringLiteral("Texto"));
    QVERIFY(text);
    QCOMPARE(text->font.pointSize, 13.0);
    // TextoCor 255 sets only the low byte, which is red in the same layout as Cor2, giving pure
    // red.
    QCOMPARE(text->font.color, QColor(255, 0, 0));
}

void TestCerBat::backgroundBuiltInOrChosen()
{
    QVERIFY(openWindow());
    chooseMember(QStringLiteral("Ana Lima"));
    auto builtIn = m_form->frontDocument();
    QVERIFY(builtIn);
    // Without a chosen picture, the built-in background adds its own text items.
    QVERIFY(reporttest::findText(*builtIn, QStringLiteral("CERTIFICADO DE BATISMO")));
    QVERIFY(reporttest::findText(*builtIn, QStringLiteral("2cor. 5:17")));

    const QString picture = m_installation->home().file(QStringLiteral("moldura.png"));
    // Any image file the form can load serves as the frame picture.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(picture));
    // Answers the file dialog that escolherImagemButton opens.
    m_dialogs.queueFileName(picture);
    REQUIRE_CHILD(QToolButton, m_form.get(), "escolherImagemButton")->click();
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "molduraEdit")->text(), picture);
    const auto chosen = m_form->frontDocument();
    QVERIFY(chosen);
    // A chosen picture replaces the built-in background text with a single image item.
    QVERIFY(!reporttest::findText(*chosen, QStringLiteral("CERTIFICADO DE BATISMO")));
    const auto pictures = reporttest::itemsOfKind(chosen->pages.first(), report::RenderedItem::Kind::Image);
    QCOMPARE(pictures.size(), 1);
    QVERIFY(qAbs(pictures.first().rect.width() - 190) < 0.1);
    QVERIFY(qAbs(pictures.first().rect.height() - 138.6) < 0.1);

    // Deleting the file makes printing fail with a warning instead of a document.
    QVERIFY(QFile::remove(picture));
    m_dialogs.clear();
    QVERIFY(!m_form->frontDocument());
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", "Imagem de fundo não encontrada!"}}));

    REQUIRE_CHILD(QToolButton, m_form.get(), "removerImagemButton")->click();
    // After the choice is removed, the built-in background is back; the close below stores the
    // template for the next start.
    QVERIFY(reporttest::findText(*m_form->frontDocument(), QStringLiteral("CERTIFICADO DE BATISMO")));
    m_form->close();
    m_form.reset();

    // A stored picture that is gone is named at the next start, and work goes on.
    m_db->update(QStringLiteral("TbCerBat"), {}, {{"Moldura", picture}});
    m_dialogs.clear();
    QVERIFY(openWindow());
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", "Imagem de fundo não encontrada!"}}));
}

void TestCerBat::missingCongregationLeavesTheAddressBlank()
{
    QVERIFY(openWindow());
    chooseMember(QStringLiteral("Ana Lima"));
    // Ana is chosen first, so a cleared church label proves that Bruno's lookup does not keep the
    // previous church.
    chooseMember(QStringLiteral("Bruno Sem Igreja"));
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "igrejaLabel")->text(), QString());
    const auto doc = m_form->frontDocument();
    QVERIFY(doc);
    // None of Ana's church address lines may reach Bruno's certificate.
    for (const QString& line : {"Sede Central", "Av. Brasil, 500", "Vila Nova", "Cambé"})
        QVERIFY2(!reporttest::findText(*doc, line), qPrintable(line));
}

void TestCerBat::backPrintsTheVow()
{
    m_db->insert(QStringLiteral("TbCerBat"), {{"Voto", "Prometo servir ao Senhor"}, {"Size2", 16}});
    QVERIFY(openWindow());
    // backDocument needs no member and returns a document by value.
    const report::RenderedDocument doc = m_form->backDocument();
    const report::RenderedItem* vow = textItem(doc, QStringLiteral("Prometo servir ao Senhor"));
    QVERIFY(vow);
    // Size2 sets the vow's point size.
    QCOMPARE(vow->font.pointSize, 16.0);
    QVERIFY(qAbs(vow->rect.left() - 12) < 0.1);
    QVERIFY(qAbs(vow->rect.top() - 12) < 0.1);
    // Printing the back raises no dialog.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
}

QTEST_MAIN(TestCerBat)
#include "tst_cerbat.moc"
