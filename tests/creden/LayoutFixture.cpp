/*
 * Builds a fresh world for each layout test. It creates an installation on the fixed clock, the
 * basic rows, eleven members, two yellow pictures saved in the installation home and registered in
 * TbConFig, and then the data module the window reads. openWindow must follow init, and prepare
 * and document need an open window. cleanup fails the test if the scripted dialogs hold unanswered
 * questions, then tears everything down in the reverse order of creation.
 */
#include "LayoutFixture.h"

#include "CredenFixture.h"
#include "FormTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using creden::Model;
using creden::TFCartMem;

void LayoutFixture::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    credentest::addBasics(*m_db, &m_sede, &m_norte);
    // Members 1 and 2 belong to the first congregation, with ministry, office and credential 1,
    // and are marked for printing.
    credentest::addMember(*m_db, {1, "Ana", m_sede, 1, 1, 1, 1, true});
    credentest::addMember(*m_db, {2, "Bruno", m_sede, 1, 1, 1, 1, true});
    // Registros 3 to 10 go to the other congregation and are named with two digits, so 3 becomes
    // "Membro 03". Only 3 to 6 get ministry 1, and none of them has a credential or a print mark.
    for (int r = 3; r <= 10; ++r)
        credentest::addMember(
            *m_db, {r, QStringLiteral("Membro %1").arg(r, 2, 10, QLatin1Char('0')), m_norte, 1, r <= 6 ? 1 : 0});
    // Registro 4021 has the credential and the print mark but office 0, so it has no office code.
    credentest::addMember(*m_db, {4021, "Zilda", m_norte, 1, 1, 0, 1, true});
    m_front = m_installation->home().file(QStringLiteral("frente.png"));
    m_back = m_installation->home().file(QStringLiteral("verso.png"));
    // One small image is saved under both paths, so the front and back pictures are identical.
    QImage picture(40, 24, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(m_front));
    QVERIFY(picture.save(m_back));
    m_db->update(QStringLiteral("TbConFig"), {}, {{"Img1PrintCartMem", m_front}, {"Img2PrintCartMem", m_back}});
    // The data module is built only after every row exists.
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void LayoutFixture::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The window goes before the data module it was built from, and the module before the
    // installation that owns the database.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool LayoutFixture::openWindow()
{
    m_form = std::make_unique<TFCartMem>(*m_dm);
    return showActive(*m_form);
}

void LayoutFixture::chooseAll()
{
    // The tests show that this click lists every active member, so ticking all afterwards ticks
    // that whole list.
    REQUIRE_CHILD(QPushButton, m_form.get(), "limparButton")->click();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(true);
}

void LayoutFixture::prepare()
{
    // The order of these steps matters: the sector is chosen only after chooseAll, whose clear
    // click comes first.
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo"), QStringLiteral("Sede Central"));
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "credencialCombo"), QStringLiteral("CREDENCIAL DE MEMBRO"));
    REQUIRE_CHILD(QRadioButton, m_form.get(), "membroRadio")->click();
    chooseAll();
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "setorCombo"), QStringLiteral("Setor Norte"));
}

std::optional<report::RenderedDocument> LayoutFixture::document(Model model)
{
    // m_form is dereferenced here, so openWindow must have run.
    return m_form->credentialDocument(model);
}
