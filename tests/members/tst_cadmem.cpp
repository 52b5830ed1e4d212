/*
 * Tests the member registration form TFCadMem with QtTest, against a test installation whose
 * dialogs are scripted, whose clock is fixed and whose shell only records requests, so every
 * message, date and mail link can be checked. init creates two congregations and 45 members of
 * Central before any form opens. Each test then calls openForm, which builds a fresh TDm set to
 * one congregation and a TFCadMem over it, and waits until the form is shown and active. Tests act
 * through keys, clicks and direct table calls, then compare the form's table, its child widgets
 * found by object name, and the database. Modal sub-forms are answered by onModal guards that live
 * only for the block around the key or click that opens them.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFCeps.h"
#include "forms/FormPages.h"
#include "forms/TDm.h"
#include "members/MemberForms.h"
#include "members/TFCadMem.h"
#include "members/TFConsulta.h"
#include "members/TFEclesia.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/LookupLabel.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using members::TFCadMem;
using State = db::DataSet::State;

namespace {

// Table name of the member rows, used both for inserts and for counting what was written.
const QString Members = QStringLiteral("TbCad");
// Fixed moment given to the clock, so registration dates, change dates and the shown age stay the
// same on every run.
const QDateTime Now(QDate(2026, 12, 13), QTime(10, 0));
// Congregation code that holds all the members created in init; the general code ends with it
// padded to three digits.
const int Central = 5;
// Second congregation, which has no members until a test adds one.
const int Nova = 12;

} // namespace

class TestCadMem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTheNewestMemberOfTheCongregation();
    void newMemberDefaultsAndGeneralCode_data();
    void newMemberDefaultsAndGeneralCode();
    void saveNeedsAKind();
    void saveKeepsTheBirthdayRow();
    void archiveAndEstimates();
    void kindColourAndAge();
    void civilStateEnablesTheSpouse();
    void credentialData();
    void listPageRefusedWhileEditing();
    void streetDirectoryOnlyWhileEditing();
    void photographIsCopiedAndShown();
    void emailIsEncoded();
    void lookupSwitchesCongregationAndMember();
    void f5OpensEachCodeTable_data();
    void f5OpensEachCodeTable();
    void participationWithExitDateMovesToPrevious();
    void nextScreenChain_data();
    void nextScreenChain();
    void enterMovesOnAndEscapeClosesWithoutSaving();

private:
    // The result is marked nodiscard so that every caller has to check, with QVERIFY, that the
    // form became visible and active.
    [[nodiscard]] bool openForm(int congregation = Central);
    qint64 addMember(const QString& name, int kind, int congregation = Central, const QVariantMap& more = {});
    // Finds a child of the open form by object name and type through require, so a renamed or
    // missing widget shows up as a failure at that point.
    template <typename W> W* child(const char* name) const { return require<W>(m_form.get(), QLatin1String(name)); }

    ui::ScriptedDialogs m_dialogs;
    // Hands the form the constant Now instead of the real time.
    os::FixedClock m_clock{Now};
    // Records the targets that the form asks the shell to open, without launching anything, so the
    // mail test can read the mailto link.
    os::RecordingShell m_shell;
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCadMem> m_form;
    // Record id of the last member added in init; each later test expects the form to open on this
    // row.
    qint64 m_newest = 0;
};

void TestCadMem::init()
{
    // The installation is built over the scripted dialogs, the fixed clock and the recording
    // shell, so anything the form shows or launches passes through these fakes.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_installation->db();
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Central}, {"Igreja", "Central"}, {"Ativo", true}});
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Nova}, {"Igreja", "Nova Esperança"}, {"Ativo", true}});
    // 41 listed in Central (30 active, 6 children, 5 congregated) and 3 in its archive.
    for (int i = 0; i < 44; ++i) {
        // Kind by index: 0 to 29 give kind 1 (30 rows), 30 to 35 kind 3 (6), 36 to 40 kind 4 (5),
        // and 41 to 43 kind 2 (3), which are the archived ones.
        const int kind = i < 30 ? 1 : i < 36 ? 3 : i < 41 ? 4 : 2;
        // Names run from "Membro 00" to "Membro 43", padded to two digits. Later tests depend on
        // this: the prefix search "membro 1" lands on "Membro 10".
        m_newest = addMember(QStringLiteral("Membro %1").arg(i, 2, 10, QLatin1Char('0')), kind);
    }
    // One more kind 1 member with a birth date and an email. Central now lists 30 + 6 + 5 + 1 =
    // 42, keeps 3 in the archive, and holds 45 rows in all.
    m_newest = addMember(QStringLiteral("Álvaro Último"), 1, Central,
                         {{"DataNascimento", QDate(2000, 1, 20)}, {"Email", "alvaro@igreja.org"}});
    // Form registration runs once the data exists and before any test opens a form.
    churches::registerChurchForms();
    members::registerMemberForms();
}

void TestCadMem::cleanup()
{
    // Fails the test when the scripted dialogs report questions that got no answer, naming them
    // joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form goes before the data module, and the data module before the installation, because
    // each was built on a reference to the next.
    m_form.reset();
    m_dm.reset();
    m_installation.reset();
    m_dialogs.clear();
    m_shell.clear();
}

qint64 TestCadMem::addMember(const QString& name, int kind, int congregation, const QVariantMap& more)
{
    QVariantMap values{{"Nome", name}, {"Membro", kind}, {"CodIgr", congregation}};
    values.insert(more);
    return m_db->insert(Members, values);
}

bool TestCadMem::openForm(int congregation)
{
    // A new data module on each call, so a test can reset the form and open it again with the rows
    // that were saved.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_dm->setCurrentCongregation(congregation);
    m_form = std::make_unique<TFCadMem>(*m_dm);
    return showActive(*m_form);
}

void TestCadMem::opensOnTheNewestMemberOfTheCongregation()
{
    QVERIFY(openForm());
    db::Table& members = m_form->members();
    // 42 rows: everything in Central except the three kind 2 members.
    QCOMPARE(members.recordCount(), 42);
    QCOMPARE(child<QLabel>("contagemLabel")->text(), QStringLiteral("42"));
    // The current row is the member added last in init.
    QCOMPARE(members.value(QStringLiteral("Registro")).toLongLong(), m_newest);
    QCOMPARE(members.valueAt(0, QStringLiteral("Nome")).toString(), QStringLiteral("Álvaro Último"));
    QCOMPARE(child<QLabel>("nomeLabel")->text(), QStringLiteral("Álvaro Último"));
    // "Localizar" shows the current member only while it has the cursor; picking a name moves there.
    auto* locate = child<ui::DbRowCombo>("localizarCombo");
    // The locate box shows no entry while it lacks focus, then shows the current member once it
    // has focus.
    QCOMPARE(locate->currentIndex(), -1);
    locate->setFocus();
    QCOMPARE(locate->currentText(), QStringLiteral("Álvaro Último"));
    // Choosing row 5 and emitting activated moves the member table to the same row number.
    locate->setCurrentIndex(5);
    Q_EMIT locate->activated(5);
    QCOMPARE(members.recNo(), 5);
    child<QWidget>("nomeEdit")->setFocus();
    // Once focus leaves, the box goes back to showing no entry.
    QCOMPARE(locate->currentIndex(), -1);
}

// Each row gives a congregation and the general code expected for a new member. With 42 listed in
// 5 the number is 43, giving "0000043-005"; with none in 12 it is 1, giving "0000001-012".
void TestCadMem::newMemberDefaultsAndGeneralCode_data()
{
    QTest::addColumn<int>("congregation");
    QTest::addColumn<QString>("shown");
    QTest::newRow("42 listed in 5") << Central << "0000043-005";
    QTest::newRow("none in 12") << Nova << "0000001-012";
}

void TestCadMem::newMemberDefaultsAndGeneralCode()
{
    QFETCH(int, congregation);
    QFETCH(QString, shown);
    QVERIFY(openForm(congregation));
    // The Insert key on the form starts a new member.
    QTest::keyClick(m_form.get(), Qt::Key_Insert);
    db::Table& members = m_form->members();
    QCOMPARE(members.state(), State::Insert);
    QCOMPARE(members.displayText(QStringLiteral("CodGeral")), shown);
    QCOMPARE(members.value(QStringLiteral("CodIgr")).toInt(), congregation);
    // A new member starts with kind 1 and today's date from the fixed clock.
    QCOMPARE(members.value(QStringLiteral("Membro")).toInt(), 1);
    QCOMPARE(members.value(QStringLiteral("DataCad")).toDate(), Now.date());
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("nomeEdit"));
    // While inserting, New is disabled, Save is enabled and the congregation selector is locked.
    QVERIFY(!child<QToolButton>("novoButton")->isEnabled());
    QVERIFY(child<QToolButton>("salvarButton")->isEnabled());
    QVERIFY(!child<QWidget>("igrejaCombo")->isEnabled());
}

void TestCadMem::saveNeedsAKind()
{
    QVERIFY(openForm());
    const qint64 before = m_db->count(Members);
    m_form->newMember();
    m_form->members().setValue(QStringLiteral("Nome"), QStringLiteral("Sem tipo"));
    // Clears the default kind, so the only thing missing is the member kind.
    m_form->members().setValue(QStringLiteral("Membro"), QVariant());
    QVERIFY(!m_form->save());
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Preencha o campo membro")});
    // A failed save shows its message, switches to the page that holds the kind field, writes no
    // row and stays in Insert.
    QCOMPARE(child<forms::FormPages>("pages")->currentIndex(), int(TFCadMem::Eclesiasticos));
    QCOMPARE(m_db->count(Members), before);
    QCOMPARE(m_form->members().state(), State::Insert);
}

void TestCadMem::saveKeepsTheBirthdayRow()
{
    QVERIFY(openForm());
    m_form->newMember();
    db::Table& members = m_form->members();
    members.setValue(QStringLiteral("Nome"), QStringLiteral("Beatriz"));
    members.setValue(QStringLiteral("DataNascimento"), QDate(1990, 7, 4));
    QVERIFY(m_form->save());
    const qint64 id = members.value(QStringLiteral("Registro")).toLongLong();
    // A birth date of 1990-07-04 is stored as "07/04", month first, both in the member row and in
    // the TbAniv row found by the same record id.
    QCOMPARE(members.value(QStringLiteral("DiaAniv")).toString(), QStringLiteral("07/04"));
    QCOMPARE(members.value(QStringLiteral("Alteracao")).toDate(), Now.date());
    QCOMPARE(
        m_db->lookup(QStringLiteral("TbAniv"), QStringLiteral("Registro"), id, QStringLiteral("DatAniv")).toString(),
        QStringLiteral("07/04"));
    // The count label goes from 42 to 43 after the save.
    QCOMPARE(child<QLabel>("contagemLabel")->text(), QStringLiteral("43"));
}

void TestCadMem::archiveAndEstimates()
{
    QVERIFY(openForm());
    // The estimates page shows a label and a bar for each group.
    child<QTabWidget>("pages")->setCurrentIndex(TFCadMem::Estimativas);
    const QList<std::pair<const char*, QString>> expected{
        {"ativos", "000031"}, {"criancas", "000006"}, {"congregados", "000005"}, {"inativos", "000003"}};
    for (const auto& [name, text] : expected) {
        QCOMPARE(child<QLabel>((QByteArray(name) + "Label").constData())->text(), text);
        // Every bar's maximum is 45, the total number of Central rows including the archive.
        QCOMPARE(child<QProgressBar>((QByteArray(name) + "Bar").constData())->maximum(), 45);
        QCOMPARE(child<QProgressBar>((QByteArray(name) + "Bar").constData())->value(), text.toInt());
    }
    // Ticking the archive box lists only the three kind 2 members, and the count label follows.
    child<QCheckBox>("arquivoMortoCheck")->setChecked(true);
    QCOMPARE(m_form->members().recordCount(), 3);
    QCOMPARE(child<QLabel>("contagemLabel")->text(), QStringLiteral("3"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(m_form->members().valueAt(row, QStringLiteral("Membro")).toInt(), 2);
}

void TestCadMem::kindColourAndAge()
{
    QVERIFY(openForm());
    // Álvaro's age, worked out from his birth date and the fixed clock. A kind 1 member gets no
    // colour on the name label.
    QCOMPARE(m_form->ageShown(), QStringLiteral("26 Anos, 10 Meses , 24 Dias"));
    QCOMPARE(child<QLabel>("nomeLabel")->styleSheet(), QString());
    m_form->members().first();
    // Goes to the first kind 3 member: that name is shown in blue. The age is empty because
    // members created in the loop have no birth date.
    QVERIFY(m_form->members().locate(QStringLiteral("Membro"), 3));
    QCOMPARE(child<QLabel>("nomeLabel")->styleSheet(), QStringLiteral("color: blue;"));
    QCOMPARE(m_form->ageShown(), QString());
}

void TestCadMem::civilStateEnablesTheSpouse()
{
    QVERIFY(openForm());
    db::Table& members = m_form->members();
    members.edit();
    // Civil state code 2 enables the spouse field. Switching back to 1 disables it again and
    // clears both the spouse and the marriage date.
    members.setValue(QStringLiteral("CdEstCiv"), 2);
    QVERIFY(child<QWidget>("conjugeEdit")->isEnabled());
    members.setValue(QStringLiteral("Conjuge"), QStringLiteral("Carla"));
    members.setValue(QStringLiteral("DataCasamento"), QDate(2020, 5, 1));
    members.setValue(QStringLiteral("CdEstCiv"), 1);
    QVERIFY(!child<QWidget>("conjugeEdit")->isEnabled());
    QVERIFY(members.isNull(QStringLiteral("Conjuge")));
    QVERIFY(members.isNull(QStringLiteral("DataCasamento")));
}

void TestCadMem::credentialData()
{
    QVERIFY(openForm());
    // A credential type of its own, so its id can be set and searched for.
    const qint64 type = m_db->insert(QStringLiteral("TbCredencial"), {{"Nome", "Obreiro"}});
    db::Table& members = m_form->members();
    members.edit();
    // Setting a credential type turns PrintCredencial on and enables its check box; clearing the
    // type turns it off and disables the box.
    members.setValue(QStringLiteral("CdCredencial"), type);
    QCOMPARE(members.value(QStringLiteral("PrintCredencial")).toBool(), true);
    QVERIFY(child<QWidget>("printCredencialCheck")->isEnabled());
    members.setValue(QStringLiteral("CdCredencial"), QVariant());
    QCOMPARE(members.value(QStringLiteral("PrintCredencial")).toBool(), false);
    QVERIFY(!child<QWidget>("printCredencialCheck")->isEnabled());
    members.setValue(QStringLiteral("CdCredencial"), type);
    QVERIFY(m_form->save());
    // Moves to row 0, or to row 1 when row 0 is the one just saved, to reach a member with no
    // credential type.
    QVERIFY(members.moveTo(members.recNo() == 0 ? 1 : 0));
    QVERIFY(!child<QWidget>("printCredencialCheck")->isEnabled()); // a member without a credential type
    // Locating the saved member by its credential type enables the check box again, which shows
    // that the link was stored.
    QVERIFY(members.locate(QStringLiteral("CdCredencial"), type));
    QVERIFY(child<QWidget>("printCredencialCheck")->isEnabled());
    members.edit();
    // With a type already set, setting a ministry code leaves PrintCredencial true.
    members.setValue(QStringLiteral("CdMin"), 3);
    QCOMPARE(members.value(QStringLiteral("PrintCredencial")).toBool(), true);
    members.setValue(QStringLiteral("CdCargo"), 4);
    // The clear-ministry button empties the three ministry codes set just before.
    child<QToolButton>("limpaMinisterioButton")->click();
    for (const char* field : {"CdEclesia", "CdMin", "CdCargo"})
        QVERIFY2(members.isNull(QLatin1String(field)), field);
    auto* shirt = child<QComboBox>("camisaCombo");
    // The shirt combo is expected to list 12 entries, and choosing "GG" writes that text into the
    // Camisa field.
    QCOMPARE(shirt->count(), 12);
    chooseText(shirt, QStringLiteral("GG"));
    QCOMPARE(members.asString(QStringLiteral("Camisa")), QStringLiteral("GG"));
    members.setValue(QStringLiteral("CdSangue"), 1);
    // Any blood type value makes the warning label ask for confirmation before saving.
    QCOMPARE(child<QLabel>("avisoSangueLabel")->text(), QStringLiteral("Atenção, confirme antes de salvar!"));
}

void TestCadMem::listPageRefusedWhileEditing()
{
    QVERIFY(openForm());
    m_form->members().edit();
    // Opening the list page while a member is being edited shows the refusal and leaves the page
    // unchanged.
    child<QTabWidget>("pages")->setCurrentIndex(TFCadMem::Lista);
    QCOMPARE(m_dialogs.texts(),
             (QStringList{QString(), QStringLiteral("Salve ou cancele as alterações para usar a lista!")}));
    QVERIFY(child<QTabWidget>("pages")->currentIndex() != TFCadMem::Lista);
    // After cancelling, the list page opens without any message and puts focus in the name search.
    m_form->cancel();
    m_dialogs.clear();
    child<QTabWidget>("pages")->setCurrentIndex(TFCadMem::Lista);
    QCOMPARE(m_dialogs.texts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("pesquisaNomeEdit"));
    typeText(child<QWidget>("pesquisaNomeEdit"), QStringLiteral("membro 1"));
    // The search matches without regard to case, so "membro 1" reaches "Membro 10", the first name
    // that starts with it.
    QCOMPARE(m_form->members().asString(QStringLiteral("Nome")), QStringLiteral("Membro 10"));
}

void TestCadMem::streetDirectoryOnlyWhileEditing()
{
    QVERIFY(openForm());
    auto* address = child<QWidget>("enderecoEdit");
    address->setFocus();
    QTest::keyClick(address, Qt::Key_F5); // browsing: nothing opens
    m_form->members().edit();
    {
        // The guard rejects the street directory when F5 opens it; the scope ends right after the
        // key, so the guard is gone before the state check.
        const auto ceps = onModal<churches::TFCeps>([](churches::TFCeps& f) { f.reject(); });
        QTest::keyClick(address, Qt::Key_F5);
    }
    // Closing the directory without a choice keeps the member in Edit.
    QCOMPARE(m_form->members().state(), State::Edit);
}

void TestCadMem::photographIsCopiedAndShown()
{
    QVERIFY(openForm());
    // A temporary directory stands for removable media; it is deleted after the save to show that
    // the form kept its own copy.
    QTemporaryDir pendrive;
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString chosen = pendrive.filePath(QStringLiteral("ana.png"));
    QVERIFY(picture.save(chosen));

    // The scripted file dialog returns the picture chosen above when the insert button asks for a
    // file.
    m_dialogs.queueFileName(chosen);
    child<QToolButton>("inserirFotoButton")->click();
    db::Table& members = m_form->members();
    QCOMPARE(members.state(), State::Edit);
    const QString stored = members.asString(QStringLiteral("Foto"));
    // The copy lives in the installation's Fotos folder and its name starts with the member id and
    // a dash. Choosing it puts the member in Edit.
    QVERIFY2(stored.startsWith(m_installation->home().file(QStringLiteral("Fotos/%1-").arg(m_newest))),
             qPrintable(stored));
    QVERIFY(m_form->save());
    QVERIFY(pendrive.remove());

    // Reopening reads the stored path back: the picture shows it as its tooltip, and the pixel at
    // the centre has the fill colour.
    m_form.reset();
    QVERIFY(openForm());
    auto* photo = child<ui::DbPicture>("fotoPicture");
    QCOMPARE(photo->toolTip(), stored);
    QCOMPARE(photo->image().pixelColor(20, 25), QColor(Qt::darkGreen));

    // A path that leads nowhere shows the built-in picture, without a message.
    m_dialogs.clear();
    // A path that does not exist, saved on purpose.
    m_form->members().edit();
    m_form->members().setValue(QStringLiteral("Foto"), QStringLiteral("/nao/existe.jpg"));
    QVERIFY(m_form->save());
    QVERIFY(photo->image().isNull());
    QVERIFY(photo->showsNoPhotoPicture());
    QVERIFY2(m_dialogs.texts().isEmpty(), qPrintable(m_dialogs.texts().join(u'|')));

    // The first clear asks a question, answered yes here, and empties the Foto field. A second
    // clear with no path shows the message checked last.
    m_dialogs.queueAnswer(true);
    child<QToolButton>("limparFotoButton")->click();
    QVERIFY(m_form->members().isNull(QStringLiteral("Foto")));
    QVERIFY(m_form->save());
    child<QToolButton>("limparFotoButton")->click();
    QCOMPARE(m_dialogs.texts().last(), QStringLiteral("Caminho inexistente!"));
}

void TestCadMem::emailIsEncoded()
{
    QVERIFY(openForm());
    m_form->members().edit();
    // The question mark must become %3F in the link, so the text after it stays part of the
    // address instead of starting mailto header fields such as bcc.
    m_form->members().setValue(QStringLiteral("Email"), QStringLiteral("ana@igreja.org?bcc=outro@x.org"));
    child<QToolButton>("enviarEmailButton")->click();
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().at(0).target, QStringLiteral("mailto:ana@igreja.org%3Fbcc=outro@x.org"));
    // With no email the shell gets no second request and the only message says that no address is
    // registered.
    m_form->members().setValue(QStringLiteral("Email"), QVariant());
    child<QToolButton>("enviarEmailButton")->click();
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("E-mail não cadastrado!")});
}

void TestCadMem::lookupSwitchesCongregationAndMember()
{
    // Added before the form opens, in congregation 12, so only a search across all congregations
    // can find it.
    const qint64 away = addMember(QStringLiteral("Zacarias Longe"), 1, Nova);
    QVERIFY(openForm());
    {
        const auto lookup = onModal<members::TFConsulta>([&](members::TFConsulta& form) {
            // Ticks the all-congregations option, types "zac" and confirms. The chosen member
            // switches the data module to Nova and the list to its single member.
            REQUIRE_CHILD(QCheckBox, &form, "todasIgrejasCheck")->click();
            typeText(REQUIRE_CHILD(QLineEdit, &form, "pesquisaEdit"), QStringLiteral("zac"));
            REQUIRE_CHILD(QPushButton, &form, "okButton")->click();
        });
        child<QToolButton>("pesquisarButton")->click();
    }
    QCOMPARE(m_dm->currentCongregation(), Nova);
    QCOMPARE(m_form->members().value(QStringLiteral("Registro")).toLongLong(), away);
    QCOMPARE(m_form->members().recordCount(), 1);
    QCOMPARE(child<QLabel>("contagemLabel")->text(), QStringLiteral("1"));
}

void TestCadMem::f5OpensEachCodeTable_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("form");
    QTest::newRow("Bairro +") << "cdBaiCombo"
                              << "TFCadBairro";
    QTest::newRow("Cidade +") << "cdCidadeCombo"
                              << "TFCidades";
    QTest::newRow("Naturalidade +") << "cdCidNascCombo"
                                    << "TFCidades";
    QTest::newRow("Cidade of baptism") << "cdCidBatismoCombo"
                                       << "TFCidades";
    QTest::newRow("Nacion +") << "cdNacionCombo"
                              << "TFNacion";
    QTest::newRow("Profissão") << "cdProfsCombo"
                               << "TFCadProfs";
    QTest::newRow("Grau de Instrução") << "cdInstCombo"
                                       << "TFCadGrauInst";
    QTest::newRow("Situação") << "cdSituCombo"
                              << "TFCadSitMem";
    QTest::newRow("Admitido por") << "cdAdmCombo"
                                  << "TFCadAdm";
    QTest::newRow("Removido por:") << "cdRemCombo"
                                   << "TFCadRem";
    QTest::newRow("Função Eclesiástica +") << "cdMinCombo"
                                           << "TFCadMinist";
    QTest::newRow("Credencial de +") << "cdCredencialCombo"
                                     << "TFCredencial";
    QTest::newRow("congregation selector") << "igrejaCombo"
                                           << "TFIgrejas";
}

void TestCadMem::f5OpensEachCodeTable()
{
    QFETCH(QString, box);
    QFETCH(QString, form);
    QVERIFY(openForm());
    // Finds the combo by the name given in the data row.
    auto* combo = require<QWidget>(m_form.get(), box);
    QVERIFY(combo);
    const auto pages = child<QTabWidget>("pages");
    // Makes the page that holds the combo current; a widget on a hidden page cannot take focus.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(combo))
            pages->setCurrentIndex(i);
    combo->setFocus();
    {
        // The guard closes whichever form has the class name from the data row, then ends with the
        // block.
        const auto opened = onModal(form, [](QWidget& f) { closeModal(&f); });
        QTest::keyClick(combo, Qt::Key_F5);
    }
    // Closing a code-table form leaves the member table in Browse.
    QCOMPARE(m_form->members().state(), State::Browse);
    // A caption ending in "+" opens the same form when clicked.
    int clicked = 0;
    // Counts every caption whose buddy is this combo; each one must end in "+" and open the same
    // form when clicked.
    for (ui::LookupLabel* label : m_form->findChildren<ui::LookupLabel*>()) {
        if (label->buddy() != combo)
            continue;
        QVERIFY2(label->text().trimmed().endsWith(u'+'), qPrintable(label->text()));
        const auto opened = onModal(form, [](QWidget& f) { closeModal(&f); });
        QTest::mouseClick(label, Qt::LeftButton);
        ++clicked;
    }
    // Rows whose data tag ends in "+" expect exactly one such caption, and the other rows none.
    QCOMPARE(clicked, QString::fromUtf8(QTest::currentDataTag()).endsWith(u'+') ? 1 : 0);
}

void TestCadMem::participationWithExitDateMovesToPrevious()
{
    // A ministry and one function under it, so the participation can point at both.
    const qint64 ministry = m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Louvor"}});
    const qint64 function =
        m_db->insert(QStringLiteral("TbMinis2"), {{"CdMinis1", ministry}, {"SubMinisterio", "Regente"}});
    QVERIFY(openForm());
    child<QTabWidget>("pages")->setCurrentIndex(TFCadMem::Ministerios);
    {
        // The participation sub-form adds a row with an exit date, posts it and accepts.
        const auto eclesia = onModal<members::TFEclesia>([&](members::TFEclesia& form) {
            db::Table& rows = form.participations();
            rows.append();
            rows.setValue(QStringLiteral("CdMinist"), ministry);
            rows.setValue(QStringLiteral("CdCargo"), function);
            rows.setValue(QStringLiteral("DataEntrada"), QDate(2020, 1, 5));
            rows.setValue(QStringLiteral("DataSaida"), QDate(2024, 3, 1));
            QVERIFY(rows.post());
            form.accept();
        });
        child<QToolButton>("novoAlterarButton")->click();
    }
    // A participation with an exit date is left out of the current list and shows up only when the
    // previous option is chosen, tagged with Central and under the matching caption.
    QCOMPARE(m_form->participations().recordCount(), 0);
    child<QRadioButton>("anterioresRadio")->setChecked(true);
    QCOMPARE(m_form->participations().recordCount(), 1);
    QCOMPARE(m_form->participations().value(QStringLiteral("CdIgreja")).toInt(), Central);
    QCOMPARE(child<QLabel>("ministeriosLabel")->text(), QStringLiteral("Ministérios Realizados"));
}

void TestCadMem::nextScreenChain_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("focus"); // empty: the first control of the next page
    QTest::newRow("Pessoais to the member kind")
        << int(TFCadMem::Pessoais) << int(TFCadMem::Eclesiasticos) << "membroCombo";
    QTest::newRow("Eclesiásticos to the participations")
        << int(TFCadMem::Eclesiasticos) << int(TFCadMem::Ministerios) << "ministeriosGrid";
    QTest::newRow("Ministérios to the history")
        << int(TFCadMem::Ministerios) << int(TFCadMem::Historico) << "historicoEdit";
    QTest::newRow("Gerais to the next page") << int(TFCadMem::Gerais) << int(TFCadMem::Pessoais) << "";
    QTest::newRow("the last back to the first") << int(TFCadMem::Estimativas) << int(TFCadMem::Gerais) << "";
}

void TestCadMem::nextScreenChain()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, focus);
    QVERIFY(openForm());
    const auto pages = child<QTabWidget>("pages");
    pages->setCurrentIndex(from);
    // Each page has its own next-screen button, found inside that page's widget.
    QTest::mouseClick(require<QPushButton>(pages->widget(from), QStringLiteral("proximaTelaButton")), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), to);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY2(pages->widget(to)->isAncestorOf(focused), qPrintable(focused->objectName()));
    // A composite control can hand focus to an inner widget, so a focused child of the expected
    // control also counts.
    if (!focus.isEmpty())
        QVERIFY2(focused == child<QWidget>(qPrintable(focus)) ||
                     child<QWidget>(qPrintable(focus))->isAncestorOf(focused),
                 qPrintable(focused->objectName()));
}

void TestCadMem::enterMovesOnAndEscapeClosesWithoutSaving()
{
    QVERIFY(openForm());
    const qint64 before = m_db->count(Members);
    QTest::keyClick(m_form.get(), Qt::Key_Insert);
    QCOMPARE(m_form->members().state(), State::Insert);
    auto* name = child<QLineEdit>("nomeEdit");
    name->setFocus();
    // An unsaved new member with a name typed into it.
    QTest::keyClicks(name, QStringLiteral("Pendente"));
    // Return moves focus to another control of the form instead of triggering a default button.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != name);
    QVERIFY(m_form->isAncestorOf(QApplication::focusWidget()));
    // The history is a text: Enter starts a new line there.
    child<QTabWidget>("pages")->setCurrentIndex(TFCadMem::Historico);
    auto* history = child<QWidget>("historicoEdit");
    history->setFocus();
    // In the history text, Return adds a new line and keeps the focus.
    QTest::keyClick(history, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), history);
    // Escape closes the form; the member never saved is not written.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_db->count(Members), before);
}

// Creates the application object QtTest needs and runs each private slot, with init before and
// cleanup after every test function and every data row.
QTEST_MAIN(TestCadMem)
#include "tst_cadmem.moc"
