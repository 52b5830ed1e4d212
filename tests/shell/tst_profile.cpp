/*
 * Tests the church profile form TFIgrejaMatriz on a fresh test installation. In init, the single
 * TbIgr row is overwritten with kStored before a new data module and form are built on it. Each
 * test drives the form through its edit boxes, its save, cancel and close buttons, the Escape key
 * and its logo buttons. It then compares up to three views of the row: the widgets, the data
 * module's TbIgr dataset, and a Table opened afresh by storedValue. ScriptedDialogs answers
 * file-name requests from a queue and records every dialog, and cleanup fails the test if a
 * question went unanswered.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TFIgrejaMatriz.h"
#include "shell/TFMenu.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using shell::TFIgrejaMatriz;
using State = db::DataSet::State;

namespace {

// The row the installation would carry after the secretary filled it once.
const QList<QPair<QString, QString>> kStored{
    {"Igreja", "Igreja Evangélica Central"},
    {"Missao", "Missão Batista"},
    {"Endereco", "Rua das Flores, 10"},
    {"Bairro", "Centro"},
    {"Cidade", "Campinas"},
    {"Uf", "SP"},
    {"Cep", "13010-000"},
    {"Pastor", "João da Silva"},
    {"FunPst", "Pastor Presidente"},
    {"FonePst", "1932221111"},
    {"CelularPst", "19988887777"},
    {"Secretario", "Maria Souza"},
    {"FoneSecr", "1932222222"},
    {"CelularSecr", "19977776666"},
    {"Tesoureiro", "Pedro Lima"},
    {"FoneTes", "1932223333"},
    {"CelularTes", "19966665555"},
    {"CNPJ", "12.345.678/0001-90"},
    {"IgrFone", "1932224444"},
    {"IgrMail", "igreja@exemplo.org"},
    {"IgrSite", "www.exemplo.org"},
    {"TelaFundo", "C:/Fotos/fundo.bmp"},
};

// Maps a field name to the object name of its bound edit box, so tests can look boxes up by field
// instead of by widget name.
QString editName(const QString& field)
{
    return ui::controlName(field, QStringLiteral("Edit"));
}

} // namespace

// Each test slot runs on its own installation and form, built in init and torn down in cleanup.
// The form depends on the data module, which depends on the database that the installation owns.
class TestProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void boxesShowTheStoredRow_data();
    void boxesShowTheStoredRow();
    void typingAndSavingWritesTheRow_data();
    void typingAndSavingWritesTheRow();
    void backgroundPathStopsAtTheFieldLength();
    void identityIsNotEditable_data();
    void identityIsNotEditable();
    void buttonsFollowTheEditState();
    void cancelDiscardsTheChange();
    void enterWalksTheBoxes();
    void closingAbandonsTheChange();
    void insertedLogoIsStoredAsBytes();
    void cancelledOrUnreadablePictureLeavesTheLogo_data();
    void cancelledOrUnreadablePictureLeavesTheLogo();
    void clearedLogoIsSavedEmpty();
    void menuEntryOpensTheProfileOnceRegistered();

private:
    // Opens a new Table on TbIgr on every call, so it reads what was posted to the database rather
    // than the data module's buffered row. It returns a null QVariant when the table has no row.
    QVariant storedValue(const QString& field) const;
    QPushButton* button(const char* name) const { return require<QPushButton>(m_form.get(), name); }
    ui::DbEdit* edit(const QString& field) const { return require<ui::DbEdit>(m_form.get(), editName(field)); }
    // Fills an RGB32 image of the given size with one colour and saves it as PNG in the
    // installation's home folder. It returns that path, or an empty string if the save failed,
    // which callers check with isEmpty.
    QString writePng(const QString& name, const QSize& size) const;

    // Owns the database that m_db points into; cleanup nulls m_db before resetting this.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFIgrejaMatriz> m_form;
    // The installation is built with references to this, the shell and the clock, and cleanup
    // resets it each test so it never outlives them.
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    // A fixed time keeps anything the installation stamps with the clock the same on every run.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

void TestProfile::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_installation->db();

    // The fresh installation must already hold exactly one profile row. It is edited in place and
    // posted, then the Table is closed, so the data module created next loads the kStored values.
    db::Table profile(*m_db, QStringLiteral("TbIgr"));
    profile.open();
    QCOMPARE(profile.recordCount(), 1);
    profile.edit();
    for (const auto& [field, value] : kStored)
        profile.setValue(field, value);
    QVERIFY(profile.post());
    profile.close();

    // The order matters: the data module is built after the row is written, and the form is built
    // on the data module. The form is shown so that focus and key events reach its boxes.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_form = std::make_unique<TFIgrejaMatriz>(*m_dm);
    m_form->show();
}

void TestProfile::cleanup()
{
    // Checked before teardown; the failure message joins the leftover questions with '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Teardown runs in reverse of init: the form before the data module, and both before the
    // installation that owns the database.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

QVariant TestProfile::storedValue(const QString& field) const
{
    db::Table profile(*m_db, QStringLiteral("TbIgr"));
    profile.open();
    return profile.isEmpty() ? QVariant() : profile.value(field);
}

QString TestProfile::writePng(const QString& name, const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 160));
    const QString path = m_installation->home().file(name);
    return image.save(path, "PNG") ? path : QString();
}

// One row per stored field, named after the field, so a failure names the box that showed the
// wrong text.
void TestProfile::boxesShowTheStoredRow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    for (const auto& [field, value] : kStored)
        QTest::newRow(qPrintable(field)) << field << value;
}

void TestProfile::boxesShowTheStoredRow()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    ui::DbEdit* box = edit(field);
    QVERIFY2(box, qPrintable(field));
    QCOMPARE(box->text(), value);
}

void TestProfile::typingAndSavingWritesTheRow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("pastor") << "Pastor"
                            << "Antônio Pereira";
    QTest::newRow("secretary's mobile") << "CelularSecr"
                                        << "11912345678";
    QTest::newRow("company number") << "CNPJ"
                                    << "98.765.432/0001-10";
    QTest::newRow("e-mail") << "IgrMail"
                            << "secretaria@igreja.org";
    QTest::newRow("background picture") << "TelaFundo"
                                        << "D:/Imagens/templo.jpg";
}

// Typing must switch TbIgr to Edit, and saving must return it to Browse. The typed text must reach
// both the database and the data module, and the untouched Igreja field must be kept. For example,
// the "pastor" row types "Antônio Pereira" into the Pastor box.
void TestProfile::typingAndSavingWritesTheRow()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    ui::DbEdit* box = edit(field);
    QVERIFY(box);
    // Cleared first so the typed text replaces the stored value instead of joining it.
    box->clear();
    typeText(box, typed);
    QCOMPARE(m_dm->TbIgr.state(), State::Edit);

    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    QCOMPARE(m_dm->TbIgr.state(), State::Browse);
    QCOMPARE(storedValue(field).toString(), typed);
    // The data module's copy is the one the rest of the program reads.
    QCOMPARE(m_dm->TbIgr.asString(field), typed);
    // The untouched fields are kept.
    QCOMPARE(storedValue(QStringLiteral("Igreja")).toString(), QStringLiteral("Igreja Evangélica Central"));
}

void TestProfile::backgroundPathStopsAtTheFieldLength()
{
    // The box takes no more than the field holds, so a save can never fail on a long path and stay pending.
    ui::DbEdit* box = edit(QStringLiteral("TelaFundo"));
    box->clear();
    // "D:/Imagens/" is 11 characters, plus 130 and ".jpg" makes 145. The box must stop at 120,
    // which keeps the prefix and 109 'a's.
    const QString typed = QStringLiteral("D:/Imagens/") + QString(130, u'a') + QStringLiteral(".jpg");
    typeText(box, typed);
    QCOMPARE(box->text(), typed.left(120));
    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    // An empty transcript means the save showed no dialog at all.
    QCOMPARE(m_dialogs.transcript(), QList<ui::ScriptedDialogs::Entry>());
    QCOMPARE(m_dm->TbIgr.state(), State::Browse);
    QCOMPARE(storedValue(QStringLiteral("TelaFundo")).toString(), typed.left(120));
}

void TestProfile::identityIsNotEditable_data()
{
    QTest::addColumn<QString>("field");
    for (const char* f : {"Igreja", "Endereco", "Bairro", "Cidade", "Uf", "Cep", "Missao"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

// An identity box must be read-only: typing into it changes neither its text nor the table state.
// It must stay read-only after a save re-shows the row.
void TestProfile::identityIsNotEditable()
{
    QFETCH(QString, field);
    ui::DbEdit* box = edit(field);
    QVERIFY(box);
    const QString before = box->text();
    QVERIFY(box->isReadOnly());
    typeText(box, QStringLiteral("xyz"));
    QCOMPARE(box->text(), before);
    QCOMPARE(m_dm->TbIgr.state(), State::Browse);
    // Still read-only after the row is shown again by a save elsewhere on the form.
    typeText(edit(QStringLiteral("Pastor")), QStringLiteral("!"));
    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    QVERIFY(box->isReadOnly());
}

// Save and Cancel are enabled only while the row is being edited, and Close only while browsing.
// The trace goes Browse, then Edit after typing "9", Browse after save, Edit after typing "8", and
// Browse after cancel.
void TestProfile::buttonsFollowTheEditState()
{
    QPushButton* save = button("salvarButton");
    QPushButton* cancel = button("cancelarButton");
    QPushButton* close = button("fecharButton");
    QVERIFY(save && cancel && close);
    // The '&' marks the accelerator letter in each caption.
    QCOMPARE(save->text(), QStringLiteral("&Salvar"));
    QCOMPARE(cancel->text(), QStringLiteral("C&ancelar"));

    QVERIFY(!save->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QVERIFY(close->isEnabled());

    typeText(edit(QStringLiteral("FoneTes")), QStringLiteral("9"));
    QVERIFY(save->isEnabled());
    QVERIFY(cancel->isEnabled());
    QVERIFY(!close->isEnabled());

    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!save->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QVERIFY(close->isEnabled());

    typeText(edit(QStringLiteral("FoneTes")), QStringLiteral("8"));
    QVERIFY(!close->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!save->isEnabled());
    QVERIFY(close->isEnabled());
}

// Cancel must restore the old value in all three places: the box, the data module and the
// database.
void TestProfile::cancelDiscardsTheChange()
{
    ui::DbEdit* box = edit(QStringLiteral("Tesoureiro"));
    box->clear();
    typeText(box, QStringLiteral("Outro Nome"));
    QTest::mouseClick(button("cancelarButton"), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("Pedro Lima"));
    QCOMPARE(m_dm->TbIgr.asString(QStringLiteral("Tesoureiro")), QStringLiteral("Pedro Lima"));
    QCOMPARE(storedValue(QStringLiteral("Tesoureiro")).toString(), QStringLiteral("Pedro Lima"));
}

void TestProfile::enterWalksTheBoxes()
{
    // The form is made the active window so that QApplication::focusWidget reports the box focused
    // inside it.
    QApplication::setActiveWindow(m_form.get());
    // The editable boxes in the order Enter must visit; the read-only identity boxes are not in
    // the list.
    const QStringList order{"Pastor",   "FunPst",      "FonePst",    "CelularPst", "Secretario",
                            "FoneSecr", "CelularSecr", "Tesoureiro", "FoneTes",    "CelularTes",
                            "CNPJ",     "IgrFone",     "IgrMail",    "IgrSite",    "TelaFundo"};
    edit(order.first())->setFocus();
    // Starts at 1 because the first box is focused by hand; each Return must move exactly one box
    // forward.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(order[i]));
    }
    // Walking the boxes with Enter must not start an edit.
    QCOMPARE(m_dm->TbIgr.state(), State::Browse);
}

// Escape closes the form while a change is pending. The change must be dropped, not posted, and
// the table must end in Browse.
void TestProfile::closingAbandonsTheChange()
{
    typeText(edit(QStringLiteral("IgrSite")), QStringLiteral("/novo"));
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_dm->TbIgr.state(), State::Browse);
    QCOMPARE(storedValue(QStringLiteral("IgrSite")).toString(), QStringLiteral("www.exemplo.org"));
}

// The queued file name answers the picture dialog. The picture shows at once with the table in
// Edit, but nothing is stored until save. After the save, the stored bytes must equal the PNG file
// byte for byte.
void TestProfile::insertedLogoIsStoredAsBytes()
{
    const QString png = writePng(QStringLiteral("logo.png"), QSize(40, 30));
    QVERIFY(!png.isEmpty());
    m_dialogs.queueFileName(png);
    QTest::mouseClick(REQUIRE_CHILD(QPushButton, m_form.get(), "inserirLogoButton"), Qt::LeftButton);
    // The queued answer must have been used exactly once.
    QCOMPARE(m_dialogs.pendingFileNames(), 0);
    QCOMPARE(m_dialogs.transcript().value(0).kind, QStringLiteral("openPictureFileName"));
    QCOMPARE(m_dm->TbIgr.state(), State::Edit);
    auto* picture = REQUIRE_CHILD(ui::DbPicture, m_form.get(), "logotipoPicture");
    QCOMPARE(picture->image().size(), QSize(40, 30));
    QVERIFY(storedValue(QStringLiteral("Logotipo")).toByteArray().isEmpty()); // not before the save

    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    QFile file(png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = storedValue(QStringLiteral("Logotipo")).toByteArray();
    QCOMPARE(stored, file.readAll());
    QCOMPARE(QImage::fromData(stored).size(), QSize(40, 30));
}

void TestProfile::cancelledOrUnreadablePictureLeavesTheLogo_data()
{
    QTest::addColumn<bool>("unreadable"); // a file that is no picture; otherwise the dialog is cancelled
    QTest::newRow("dialog cancelled") << false;
    QTest::newRow("not a picture") << true;
}

// In the unreadable row, a text file is written under a .png name. In the cancelled row, name
// stays a null QString and is queued as the dialog's answer.
void TestProfile::cancelledOrUnreadablePictureLeavesTheLogo()
{
    QFETCH(bool, unreadable);
    QString name;
    if (unreadable) {
        name = m_installation->home().file(QStringLiteral("notes.png"));
        QFile text(name);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }
    m_dialogs.queueFileName(name);
    QTest::mouseClick(REQUIRE_CHILD(QPushButton, m_form.get(), "inserirLogoButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.pendingFileNames(), 0);
    // The profile stays in editing, with nothing changed.
    QCOMPARE(m_dm->TbIgr.state(), State::Edit);
    // The dataset field stays empty and the picture keeps its placeholder, although the table is
    // left in Edit.
    QVERIFY(m_dm->TbIgr.value(QStringLiteral("Logotipo")).toByteArray().isEmpty());
    QVERIFY(REQUIRE_CHILD(ui::DbPicture, m_form.get(), "logotipoPicture")->showsPlaceholder());
}

// A 16x16 logo is inserted and saved first, so there is something to clear. Clearing shows the
// placeholder and puts the table in Edit, and the database keeps the bytes until the second save.
void TestProfile::clearedLogoIsSavedEmpty()
{
    m_dialogs.queueFileName(writePng(QStringLiteral("logo.png"), QSize(16, 16)));
    QTest::mouseClick(REQUIRE_CHILD(QPushButton, m_form.get(), "inserirLogoButton"), Qt::LeftButton);
    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    QVERIFY(!storedValue(QStringLiteral("Logotipo")).toByteArray().isEmpty());

    QTest::mouseClick(REQUIRE_CHILD(QPushButton, m_form.get(), "apagarLogoButton"), Qt::LeftButton);
    QCOMPARE(m_dm->TbIgr.state(), State::Edit);
    QVERIFY(REQUIRE_CHILD(ui::DbPicture, m_form.get(), "logotipoPicture")->showsPlaceholder());
    QVERIFY(!storedValue(QStringLiteral("Logotipo")).toByteArray().isEmpty()); // not before the save
    QTest::mouseClick(button("salvarButton"), Qt::LeftButton);
    QVERIFY(storedValue(QStringLiteral("Logotipo")).toByteArray().isEmpty());
    QVERIFY(m_dm->TbIgr.value(QStringLiteral("Logotipo")).toByteArray().isEmpty());
}

void TestProfile::menuEntryOpensTheProfileOnceRegistered()
{
    // The test's own form is destroyed first, so the only profile form is the one the menu opens.
    m_form.reset();
    {
        // Scoped so this menu, built before registration, is gone before the registered one is
        // built.
        shell::TFMenu before(*m_dm);
        QVERIFY(!before.action(QStringLiteral("administracaoAction"))->isEnabled());
    }
    shell::registerProfileForm();
    shell::TFMenu menu(*m_dm);
    QAction* entry = menu.action(QStringLiteral("administracaoAction"));
    QVERIFY(entry && entry->isEnabled());

    QString opened;
    QString pastor;
    // The handler runs when the modal form opens. It records the form's name and the Pastor box
    // text, then closes the form so trigger returns.
    const auto profile = onModal<TFIgrejaMatriz>([&](TFIgrejaMatriz& modal) {
        opened = modal.objectName();
        pastor = REQUIRE_CHILD(ui::DbEdit, &modal, "pastorEdit")->text();
        modal.close();
    });
    entry->trigger();
    // Removed before the comparisons, because a failing QCOMPARE returns early and would leave the
    // registration behind.
    forms::FormRegistry::remove(QStringLiteral("TFIgrejaMatriz"));
    QCOMPARE(opened, QStringLiteral("TFIgrejaMatriz"));
    QCOMPARE(pastor, QStringLiteral("João da Silva"));
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
