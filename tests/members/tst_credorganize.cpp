/*
 * Tests the credential organising form TFCredencialOrganize, which lists members in a grid and
 * edits ministry and credential fields through a navigator. init creates two congregations, two
 * ministries, two credential types, a picture file and four members with different kinds,
 * credential data and photo paths, and sets Sede as the current congregation. openForm builds the
 * form over the data module and shows it. pick, goTo and listed drive the congregation chooser,
 * move to a member and read the member names in list order, and stored reads values straight from
 * the database, so checks see only what was posted. The last test checks the picture widget alone,
 * outside the form.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/TFCadMinist.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "members/TFCredencialOrganize.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/LookupLabel.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using Button = ui::DbNavigator::Button;
using State = db::DataSet::State;

class TestCredOrganize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionsGridAndNavigator();
    void listingBeforeAndAfterAChoice();
    void credentialTypeSetsPrintMark();
    void clearMinistryEmptiesTheCredentialData_data();
    void clearMinistryEmptiesTheCredentialData();
    void photographFollowsTheMember_data();
    void photographFollowsTheMember();
    void plusCaptionsOpenTheCodeForms();
    void photoPanelShowsNoPhotoPictureWhereAsked_data();
    void photoPanelShowsNoPhotoPictureWhereAsked();

private:
    void openForm();
    void pick(const QString& congregation);
    void goTo(const QString& name);
    QStringList listed() const;
    // Reads from the member table in the database, not from the form's data set, so edits that
    // were not posted are not seen.
    QVariant stored(qint64 registro, const char* field) const
    {
        return m_db->lookup("TbCad", "Registro", registro, field);
    }

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<members::TFCredencialOrganize> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Record ids returned by the inserts in init, used both as codes in member rows and in
    // comparisons.
    qint64 m_sede = 0, m_vila = 0;
    qint64 m_louvor = 0, m_diacono = 0, m_pastor = 0;
    qint64 m_ana = 0, m_bruno = 0, m_carla = 0, m_davi = 0;
    QString m_photo;
};

void TestCredOrganize::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_sede = m_db->insert("TbIgr2", {{"Igreja", "Sede"}});
    m_vila = m_db->insert("TbIgr2", {{"Igreja", "Vila Nova"}});
    m_louvor = m_db->insert("TbMinis1", {{"Ministerio", "Louvor"}});
    m_db->insert("TbMinis1", {{"Ministerio", "Diaconia"}});
    m_diacono = m_db->insert("TbCredencial", {{"Nome", "Diácono"}});
    m_pastor = m_db->insert("TbCredencial", {{"Nome", "Pastor"}});

    // A real 40 by 50 picture in the installation's home for Ana. Carla's path names a file that
    // is never created, and Bruno has no path at all.
    m_photo = m_installation->home().file("ana.png");
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_photo));

    m_ana = m_db->insert("TbCad", {{"Nome", "Ana Lima"},
                                   {"CodIgr", m_sede},
                                   {"Membro", 1},
                                   {"Sx", "F"},
                                   {"CdMin", m_louvor},
                                   {"CdCredencial", m_diacono},
                                   {"PrintCredencial", true},
                                   {"Foto", m_photo}});
    // Bruno and Davi are kind 2; Ana is kind 1 and Carla kind 3. The listing test depends on these
    // kinds.
    m_bruno = m_db->insert("TbCad", {{"Nome", "Bruno Reis"}, {"CodIgr", m_sede}, {"Membro", 2}, {"Sx", "M"}});
    m_carla = m_db->insert("TbCad", {{"Nome", "Carla Dias"},
                                     {"CodIgr", m_vila},
                                     {"Membro", 3},
                                     {"Sx", "F"},
                                     {"Foto", m_installation->home().file("nao-existe.jpg")}});
    m_davi = m_db->insert("TbCad", {{"Nome", "Davi Melo"}, {"CodIgr", m_vila}, {"Membro", 2}, {"Sx", "M"}});
    m_dm->setCurrentCongregation(int(m_sede));
}

void TestCredOrganize::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    // Cleared along with the installation that owns the database.
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

void TestCredOrganize::openForm()
{
    m_form = std::make_unique<members::TFCredencialOrganize>(*m_dm);
    // Shows the form without waiting for it to become active.
    m_form->show();
}

void TestCredOrganize::pick(const QString& congregation)
{
    // Picks a congregation by its shown text in the lookup widget.
    chooseText(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "lookupIgreja"), congregation);
}

void TestCredOrganize::goTo(const QString& name)
{
    db::Table& members = m_form->members();
    // Moves the current row to the first member with this name. A failure is reported by QVERIFY2,
    // which returns from this helper only.
    QVERIFY2(members.locate("Nome", name), qPrintable(name));
}

QStringList TestCredOrganize::listed() const
{
    QStringList names;
    const db::Table& t = m_form->members();
    // Names in the data set's row order, so the comparisons also check the order.
    for (int row = 0; row < t.recordCount(); ++row)
        names << t.valueAt(row, "Nome").toString();
    return names;
}

void TestCredOrganize::captionsGridAndNavigator()
{
    openForm();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Organizar Gredenciais"));
    QCOMPARE(REQUIRE_CHILD(QGroupBox, m_form.get(), "credencialGroup")->title(),
             QStringLiteral("  Dados para Impressão da Credencial  "));
    QCOMPARE(REQUIRE_CHILD(QPushButton, m_form.get(), "todasButton")->text(), QStringLiteral("Todas Congregações"));
    QCOMPARE(REQUIRE_CHILD(QPushButton, m_form.get(), "limpaMinisterioButton")->text(),
             QStringLiteral("Limpa Ministério"));
    QVERIFY(!REQUIRE_CHILD(QPushButton, m_form.get(), "limpaMinisterioButton")->toolTip().isEmpty());
    QCOMPARE(REQUIRE_CHILD(ui::DbCheckBox, m_form.get(), "printCredencialCheck")->text(),
             QStringLiteral("Print Credencial"));

    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_form.get(), "membrosGrid");
    // Four columns. Row values are read at the current row: column 0 is the record id, column 2
    // the sex, and column 3 the ministry name looked up from CdMin.
    QCOMPARE(grid->model()->columnCount(), 4);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    goTo("Ana Lima");
    const int row = m_form->members().recNo();
    QCOMPARE(grid->model()->index(row, 0).data().toString(), QString::number(m_ana));
    QCOMPARE(grid->model()->index(row, 2).data().toString(), QStringLiteral("F"));
    QCOMPARE(grid->model()->index(row, 3).data().toString(), QStringLiteral("Louvor")); // the ministry's name
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "nomeEdit")->text(), QStringLiteral("Ana Lima"));
    // The name can be seen but not edited on this form.
    QVERIFY(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "nomeEdit")->isReadOnly());

    const QList<Button> shown{Button::First, Button::Prior, Button::Next, Button::Last, Button::Post, Button::Cancel};
    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    // Only the first, previous, next, last, post and cancel buttons may be visible; every other
    // button of the navigator must be hidden.
    for (Button b : ui::DbNavigator::allButtons())
        QCOMPARE(navigator->button(b)->isVisibleTo(m_form.get()), shown.contains(b));
}

void TestCredOrganize::listingBeforeAndAfterAChoice()
{
    openForm();
    // Opening lists every member, the archived ones too.
    QCOMPARE(listed(), (QStringList{"Ana Lima", "Bruno Reis", "Carla Dias", "Davi Melo"}));
    // After a choice the kind 2 members drop out: Vila Nova shows only Carla, and Sede only Ana.
    // The all-congregations button shows both, while at opening Bruno and Davi were listed too.
    pick("Vila Nova");
    QCOMPARE(listed(), QStringList{"Carla Dias"});
    pick("Sede");
    QCOMPARE(listed(), QStringList{"Ana Lima"});
    REQUIRE_CHILD(QPushButton, m_form.get(), "todasButton")->click();
    QCOMPARE(listed(), (QStringList{"Ana Lima", "Carla Dias"}));
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestCredOrganize::credentialTypeSetsPrintMark()
{
    openForm();
    goTo("Carla Dias");
    auto* combo = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "cdCredencialCombo");
    auto* print = REQUIRE_CHILD(ui::DbCheckBox, m_form.get(), "printCredencialCheck");
    QVERIFY(!print->isChecked());
    // Choosing a credential type puts the row in Edit and ticks the print mark, but nothing
    // reaches the database before Post.
    chooseText(combo, "Pastor");
    QCOMPARE(m_form->members().state(), State::Edit);
    QVERIFY(print->isChecked());
    // Not saved until the navigator posts (or the member is left).
    QVERIFY(!stored(m_carla, "PrintCredencial").toBool());
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->button(Button::Post)->click();
    QCOMPARE(stored(m_carla, "CdCredencial").toLongLong(), m_pastor);
    QVERIFY(stored(m_carla, "PrintCredencial").toBool());

    // Moving to another member saves as well.
    goTo("Carla Dias");
    // The change is not posted here; pressing First moves off the row, and that is what writes the
    // new type.
    chooseText(combo, "Diácono");
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->button(Button::First)->click();
    QCOMPARE(stored(m_carla, "CdCredencial").toLongLong(), m_diacono);
}

void TestCredOrganize::clearMinistryEmptiesTheCredentialData_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("posted") << true;
    QTest::newRow("cancelled") << false;
}

void TestCredOrganize::clearMinistryEmptiesTheCredentialData()
{
    QFETCH(bool, post);
    openForm();
    goTo("Ana Lima");
    // The button empties the ministry and the credential type, sets the print mark to false and
    // puts the row in Edit; the combo and the check box follow.
    REQUIRE_CHILD(QPushButton, m_form.get(), "limpaMinisterioButton")->click();
    db::Table& members = m_form->members();
    QCOMPARE(members.state(), State::Edit);
    QVERIFY(members.isNull("CdMin"));
    QVERIFY(members.isNull("CdCredencial"));
    QCOMPARE(members.value("PrintCredencial"), QVariant(false));
    QCOMPARE(REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "cdMinCombo")->currentIndex(), -1);
    QVERIFY(!REQUIRE_CHILD(ui::DbCheckBox, m_form.get(), "printCredencialCheck")->isChecked());

    // Post writes the cleared values. Cancel leaves Ana's stored ministry, type and print mark as
    // init set them. The name is the same either way.
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->button(post ? Button::Post : Button::Cancel)->click();
    QCOMPARE(members.state(), State::Browse);
    QCOMPARE(stored(m_ana, "CdMin").isNull(), post);
    QCOMPARE(stored(m_ana, "CdCredencial").isNull(), post);
    QCOMPARE(stored(m_ana, "PrintCredencial").toBool(), !post);
    QCOMPARE(stored(m_ana, "Nome").toString(), QStringLiteral("Ana Lima"));
}

void TestCredOrganize::photographFollowsTheMember_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("shown");
    QTest::newRow("readable file") << "Ana Lima" << true;
    QTest::newRow("empty path") << "Bruno Reis" << false;
    QTest::newRow("missing file") << "Carla Dias" << false;
}

void TestCredOrganize::photographFollowsTheMember()
{
    QFETCH(QString, member);
    QFETCH(bool, shown);
    openForm();
    auto* photo = REQUIRE_CHILD(ui::DbPicture, m_form.get(), "fotoPicture");
    goTo(member);
    // Only Ana's readable file gives a picture, and at its stored size of 40 by 50. An empty path
    // and a missing file both leave the picture empty.
    QCOMPARE(!photo->image().isNull(), shown);
    if (shown)
        QCOMPARE(photo->image().size(), QSize(40, 50));
    QVERIFY(!photo->showsNoPhotoPicture()); // no picture at all, not the registry's "no photograph" one
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestCredOrganize::plusCaptionsOpenTheCodeForms()
{
    openForm();
    ui::LookupLabel* ministry = nullptr;
    ui::LookupLabel* credential = nullptr;
    for (ui::LookupLabel* l : m_form->findChildren<ui::LookupLabel*>()) {
        if (l->text() == QStringLiteral("Função Eclesiástica +"))
            ministry = l;
        if (l->text() == QStringLiteral("Credencial de +"))
            credential = l;
    }
    QVERIFY(ministry);
    QVERIFY(credential);

    // Registered only around this click and removed right after, so the form class stays
    // unregistered for the other test functions.
    forms::FormRegistry::add<churches::TFCadMinist>("TFCadMinist");
    {
        // A ministry added there is in the drop-down afterwards.
        const auto watch = onModal<churches::TFCadMinist>([&](churches::TFCadMinist& f) {
            db::Table& ministries = f.ministries();
            ministries.append();
            ministries.setValue("Ministerio", "Missões");
            QVERIFY(ministries.post());
            f.reject();
        });
        QTest::mouseClick(ministry, Qt::LeftButton);
    }
    forms::FormRegistry::remove("TFCadMinist");
    QVERIFY(comboItems(REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "cdMinCombo")).contains("Missões"));

    // The credential types form is not there yet: nothing opens, nothing is said.
    forms::FormRegistry::remove("TFCredencial");
    QTest::mouseClick(credential, Qt::LeftButton);
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestCredOrganize::photoPanelShowsNoPhotoPictureWhereAsked_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("noPhotoPicture");
    QTest::newRow("readable file") << "Ana Lima" << true << false;
    QTest::newRow("empty path: nothing") << "Bruno Reis" << false << false;
    QTest::newRow("missing file: the built-in picture") << "Carla Dias" << false << true;
}

// The member registry's way: a path that cannot be read shows the built-in picture, and the path is the hint.
void TestCredOrganize::photoPanelShowsNoPhotoPictureWhereAsked()
{
    QFETCH(QString, member);
    QFETCH(bool, photo);
    QFETCH(bool, noPhotoPicture);
    // A table of its own and a picture widget outside the form, set up the way the member registry
    // uses it, so only the widget's own rules are tested.
    db::Table members(*m_db, "TbCad");
    members.open();
    ui::DbPicture panel(&members, "Foto");
    // Unreadable paths show the built-in picture, and the tooltip shows the stored path.
    panel.setMissing(ui::DbPicture::Missing::NoPhotoPicture);
    panel.setPathAsHint(true);
    QVERIFY(members.locate("Nome", member));
    QCOMPARE(!panel.image().isNull(), photo);
    QCOMPARE(panel.showsNoPhotoPicture(), noPhotoPicture);
    QCOMPARE(panel.toolTip(), members.asString("Foto"));
    // The panel is drawn into a transparent image; the pixel at (30, 37), near the middle of 60 by
    // 75, has some alpha only where something was painted.
    panel.resize(60, 75);
    QImage shown(panel.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the widget's background unpainted.
    panel.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren); // the picture alone, no background
    const bool painted = shown.pixelColor(30, 37).alpha() > 0;
    // Paint is expected for a readable photo or for the built-in picture, and none for an empty
    // path.
    QCOMPARE(painted, photo || noPhotoPicture);
    QVERIFY(m_dialogs.texts().isEmpty());
}

QTEST_MAIN(TestCredOrganize)
#include "tst_credorganize.moc"
