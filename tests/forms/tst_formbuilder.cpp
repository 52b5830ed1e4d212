/*
 * Checks that FormBuilder, given a data module and an open table, makes each field's control from
 * the table's schema. It covers control names, read-only state, masks, letter case, captions that
 * act as buddies, code combos that reopen their catalogue form, grid placement with captions over
 * the boxes, the chain of page buttons, and a looked-up state that follows the chosen city. Before
 * each slot, init builds a fresh TestInstallation on the scripted dialogs and a TDm on its
 * database. After each slot, cleanup removes the catalogue registration and tears both down in
 * reverse order.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "datastore/PlaceLookups.h"
#include "forms/FormBuilder.h"
#include "forms/FormPages.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMaskEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/LookupLabel.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using forms::FormBuilder;

// Each slot runs on the installation and data module made by init, and every FormBuilder in it is
// built on m_dm plus a table opened on the installation's database.
class TestFormBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlNames_data();
    void controlNames();
    void controlsComeFromTheSchema();
    void f5AndThePlusCaptionOpenTheCatalogueForm();
    void captionsOverBoxesWithSpans();
    void nextScreenChain();
    void lookedUpStateFollowsTheCity();

private:
    // Gets a control's caption by searching every QLabel under the control's parent for one whose
    // buddy is the control; returns null when no caption was made for it.
    QLabel* captionOf(QWidget* control) const;

    // Built on m_dialogs, so any message the installation raises goes to the scripted service
    // rather than a real box.
    std::unique_ptr<TestInstallation> m_installation;
    // Built on the installation's database, which is why cleanup resets it first.
    std::unique_ptr<forms::TDm> m_dm;
    ui::ScriptedDialogs m_dialogs;
};

void TestFormBuilder::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_dm = std::make_unique<forms::TDm>(m_installation->db());
}

void TestFormBuilder::cleanup()
{
    // QtTest calls cleanup after every slot, even a failed one, so the registration made by the F5
    // test cannot reach later slots.
    forms::FormRegistry::remove(QStringLiteral("TFCadBairro"));
    // The data module uses the installation's database, so it must go before the installation
    // does.
    m_dm.reset();
    m_installation.reset();
}

QLabel* TestFormBuilder::captionOf(QWidget* control) const
{
    // findChildren is recursive, so a caption nested deeper under the same parent is still found.
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label;
    return nullptr;
}

// Each row maps a field and a control kind to the object name: "RG" lowers the whole word to
// "rgEdit", "CdBairro" lowers only its first letter to "cdBairroCombo", and underscores are
// dropped, so "Bairr_o" gives "bairroEdit".
void TestFormBuilder::controlNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Nome" << "Edit" << "nomeEdit";
    QTest::newRow("upper-case field") << "RG" << "Edit" << "rgEdit";
    QTest::newRow("code") << "CdBairro" << "Combo" << "cdBairroCombo";
    QTest::newRow("lookup field") << "U_F" << "Edit" << "ufEdit";
    QTest::newRow("marked lookup") << "Bairr_o" << "Edit" << "bairroEdit";
    QTest::newRow("action") << "Salvar" << "Button" << "salvarButton";
}

void TestFormBuilder::controlNames()
{
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QCOMPARE(ui::controlName(field, kind), name);
}

// One line per field gives the control its kind, mask, length, letter case, read-only state and code table from
// the schema; every caption is its control's buddy and accessible name.
void TestFormBuilder::controlsComeFromTheSchema()
{
    db::Table cad(m_installation->db(), QStringLiteral("TbCad"));
    cad.open();
    ui::Form form;
    // The builder adds controls to form and binds each one to a field of cad; the template
    // argument picks the control class, and an optional second argument replaces the caption,
    // which otherwise is the field name.
    FormBuilder b(*m_dm, cad, &form);
    auto* registro = b.field<ui::DbEdit>(QStringLiteral("Registro"));
    auto* nome = b.field<ui::DbEdit>(QStringLiteral("Nome"));
    auto* sexo = b.field<ui::DbEdit>(QStringLiteral("Sx"), QStringLiteral("Sexo"));
    auto* email = b.field<ui::DbEdit>(QStringLiteral("Email"), QStringLiteral("E-mail"));
    auto* cep = b.field<ui::DbMaskEdit>(QStringLiteral("Cep"));
    auto* cpf = b.field<ui::DbMaskEdit>(QStringLiteral("CPF"));
    auto* nascimento = b.field<ui::DbDateEdit>(QStringLiteral("DataNascimento"), QStringLiteral("Data Nasc."));
    auto* filhos = b.field<ui::DbCheckBox>(QStringLiteral("TemFilho"), QStringLiteral("Tem Filho(s)"));
    // The "&" marks a mnemonic in the caption; the accessible name checked below comes out without
    // it as "Histórico".
    auto* historico = b.field<ui::DbMemo>(QStringLiteral("Historico"), QStringLiteral("&Histórico"));
    auto* geral = b.field<ui::DbEdit>(QStringLiteral("CodGeral"));

    QCOMPARE(registro->objectName(), QStringLiteral("registroEdit"));
    // Registro is read-only and also has no focus, so Tab skips it; CodGeral is only checked for
    // read-only.
    QVERIFY(registro->isReadOnly());
    QCOMPARE(registro->focusPolicy(), Qt::NoFocus);
    QVERIFY(geral->isReadOnly());
    QCOMPARE(nome->objectName(), QStringLiteral("nomeEdit"));
    // 40 is the length the schema gives Nome.
    QCOMPARE(nome->maxLength(), 40);
    QCOMPARE(nome->accessibleName(), QStringLiteral("Nome"));
    QCOMPARE(captionOf(nome)->text(), QStringLiteral("Nome"));
    QCOMPARE(sexo->letterCase(), ui::LetterCase::Upper);
    QCOMPARE(captionOf(sexo)->text(), QStringLiteral("Sexo"));
    QCOMPARE(email->letterCase(), ui::LetterCase::Lower);
    QCOMPARE(cep->objectName(), QStringLiteral("cepEdit"));
    QCOMPARE(cpf->objectName(), QStringLiteral("cpfEdit"));
    QCOMPARE(nascimento->objectName(), QStringLiteral("dataNascimentoEdit"));
    QCOMPARE(nascimento->accessibleName(), QStringLiteral("Data Nasc."));
    QCOMPARE(filhos->text(), QStringLiteral("Tem Filho(s)"));
    QCOMPARE(filhos->objectName(), QStringLiteral("temFilhoCheck"));
    QCOMPARE(historico->objectName(), QStringLiteral("historicoMemo"));
    QCOMPARE(historico->accessibleName(), QStringLiteral("Histórico"));

    // The masks are the schema's: typed digits come out with the punctuation the field keeps (or not).
    cad.append();
    cad.setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    // The keystrokes below go to the focused widget, so the form has to be shown and active first.
    QVERIFY(showActive(form));
    cep->setFocus();
    // The cursor starts at the mask's first position so every typed digit lands in a slot.
    cep->setCursorPosition(0);
    typeText(cep, QStringLiteral("13010200"));
    cpf->setFocus();
    cpf->setCursorPosition(0);
    typeText(cpf, QStringLiteral("12345678901"));
    sexo->setFocus();
    typeText(sexo, QStringLiteral("f"));
    // Eight digits typed into Cep are stored as "13010-200" with the hyphen, eleven typed into CPF
    // are stored as the bare digits, and a lower-case "f" in Sx is stored as "F".
    QCOMPARE(cad.asString(QStringLiteral("Cep")), QStringLiteral("13010-200"));
    QCOMPARE(cad.asString(QStringLiteral("CPF")), QStringLiteral("12345678901"));
    QCOMPARE(cad.asString(QStringLiteral("Sx")), QStringLiteral("F"));
    // Discards the appended row so the table is left as it was.
    cad.cancel();
}

// A code field's drop-down lists its table, F5 opens the table's form from the catalogue and lists the table
// again; a caption the screen writes with "+" opens it too, one without "+" is a plain caption.
void TestFormBuilder::f5AndThePlusCaptionOpenTheCatalogueForm()
{
    db::Database& database = m_installation->db();
    // One row, so the combo starts out listing just "Centro".
    database.insert(QStringLiteral("TbBairro"), {{"Bairro", "Centro"}});
    int opened = 0;
    // The opener counts its calls and adds "Novo 1", "Novo 2", and so on, so each check can see
    // that the combo re-read its table after the form was opened.
    forms::FormRegistry::add(QStringLiteral("TFCadBairro"), [&](const forms::FormRequest&) {
        ++opened;
        database.insert(QStringLiteral("TbBairro"), {{"Bairro", QStringLiteral("Novo %1").arg(opened)}});
    });
    db::Table cad(database, QStringLiteral("TbCad"));
    cad.open();
    ui::Form form;
    FormBuilder b(*m_dm, cad, &form);
    // A caption ending in " +" becomes a LookupLabel that opens the catalogue form; the accessible
    // name drops the marker and is "Bairro".
    auto* bairro = b.field<ui::DbLookupCombo>(QStringLiteral("CdBai"), QStringLiteral("Bairro +"));
    auto* cidade = b.field<ui::DbLookupCombo>(QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    QCOMPARE(bairro->objectName(), QStringLiteral("cdBaiCombo"));
    QCOMPARE(comboItems(bairro), QStringList{"Centro"});
    QCOMPARE(bairro->accessibleName(), QStringLiteral("Bairro"));
    auto* plus = qobject_cast<ui::LookupLabel*>(captionOf(bairro));
    QVERIFY(plus);
    QCOMPARE(plus->text(), QStringLiteral("Bairro +"));
    QVERIFY(!qobject_cast<ui::LookupLabel*>(captionOf(cidade)));
    QCOMPARE(captionOf(cidade)->text(), QStringLiteral("Cidade"));
    QVERIFY(showActive(form));

    // F5 opens the form once (opened = 1), and the list then holds "Centro" and "Novo 1".
    QTest::keyClick(bairro, Qt::Key_F5);
    QCOMPARE(opened, 1);
    QCOMPARE(comboItems(bairro), (QStringList{"Centro", "Novo 1"}));
    // Clicking the "+" caption opens the same form and re-reads the list, adding "Novo 2".
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(opened, 2);
    QCOMPARE(comboItems(bairro), (QStringList{"Centro", "Novo 1", "Novo 2"}));
}

// With Captions::Over and 3 columns, each caption takes the row above its box. Cod takes column 0
// (rows 0 and 1), and Nome with span 2 fills columns 1 and 2. Sexo finds the line full and drops
// to rows 2 and 3. Endereco, spanning 3, cannot share Sexo's line and goes to rows 4 and 5.
void TestFormBuilder::captionsOverBoxesWithSpans()
{
    db::Table pastors(m_installation->db(), QStringLiteral("TbPastor"));
    pastors.open();
    QWidget page;
    FormBuilder b(*m_dm, pastors, &page, FormBuilder::Captions::Over, 3);
    QWidget* cod = b.field(QStringLiteral("CodPastor"), QStringLiteral("Cod"));
    QWidget* nome = b.field(QStringLiteral("Nome"), {}, 2);
    QWidget* sexo = b.field(QStringLiteral("Sexo")); // no room left on the line: the next one
    QWidget* endereco = b.field(QStringLiteral("Endereco"), {}, 3);
    // The grid sits inside the page's top layout, so it is looked up as one of that layout's
    // children.
    auto* grid = page.layout()->findChild<QGridLayout*>();
    QVERIFY(grid);
    // Returns row, column and column span; the row span is read but not compared.
    const auto where = [grid](QWidget* w) {
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(grid->indexOf(w), &row, &col, &rowSpan, &colSpan);
        return QList<int>{row, col, colSpan};
    };
    QCOMPARE(where(cod), (QList<int>{1, 0, 1}));
    QCOMPARE(where(captionOf(cod)), (QList<int>{0, 0, 1}));
    QCOMPARE(where(nome), (QList<int>{1, 1, 2}));
    QCOMPARE(where(sexo), (QList<int>{3, 0, 1}));
    QCOMPARE(where(endereco), (QList<int>{5, 0, 3}));
}

// Each page's "Próxima Tela" shows the next page and puts the cursor where the form says, or in the next page's
// first control; the last page leads back to the first.
void TestFormBuilder::nextScreenChain()
{
    db::Table cad(m_installation->db(), QStringLiteral("TbCad"));
    cad.open();
    ui::Form form;
    auto* pages = new forms::FormPages(&form);
    (new QVBoxLayout(&form))->addWidget(pages);
    // Each addPage returns the page widget that the builder fills; the page's object name comes
    // from its title, so "Dados &Gerais" becomes "dadosGeraisPage".
    FormBuilder one(*m_dm, cad, pages->addPage(QStringLiteral("Dados &Gerais")));
    QWidget* nome = one.field(QStringLiteral("Nome"));
    FormBuilder two(*m_dm, cad, pages->addPage(QStringLiteral("Dados &Pessoais")));
    QWidget* fone = two.field(QStringLiteral("FoneComercial"));
    FormBuilder three(*m_dm, cad, pages->addPage(QStringLiteral("Dados &Eclesiásticos")));
    // Obs is the third page's first control, so without the override below the cursor would land
    // there.
    three.field(QStringLiteral("Obs"));
    QWidget* membro = three.field(QStringLiteral("LocBatismo"));
    // After chaining, each page holds exactly one "proximaTelaButton", which next() checks before
    // clicking it.
    pages->chainNextScreens();
    // With this set, clicking page 1's button lands on LocBatismo instead of Obs.
    pages->setNextFocus(1, membro);
    QVERIFY(showActive(form));

    const auto next = [&](int page) {
        const QList<QPushButton*> buttons = pages->widget(page)->findChildren<QPushButton*>("proximaTelaButton");
        QCOMPARE(buttons.size(), 1);
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    };
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("dadosGeraisPage"));
    next(0);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), fone);
    next(1);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), membro);
    next(2);
    // The last page's button wraps to page 0 and focuses Nome, that page's first control.
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), nome);
}

// A box bound to a looked-up state shows the state of the city chosen at once, while adding and while editing,
// and the saved city's state again after cancel.
void TestFormBuilder::lookedUpStateFollowsTheCity()
{
    db::Database& database = m_installation->db();
    const QVariant campinas = database.insert(QStringLiteral("TbCidade"), {{"Cidade", "Campinas"}, {"UF", "SP"}});
    database.insert(QStringLiteral("TbCidade"), {{"Cidade", "Recife"}, {"UF", "PE"}});
    // Ana's saved city is Campinas, whose state is SP.
    database.insert(QStringLiteral("TbCad"), {{"Nome", "Ana"}, {"CdCidade", campinas}});
    db::Table cad(database, QStringLiteral("TbCad"));
    // Adds the looked-up place fields tied to CdCidade before the table opens, with only the city
    // field given.
    datastore::addPlaceLookups(cad, {}, QStringLiteral("CdCidade"));
    cad.open();
    // Puts the table on Ana's saved row, so the state box starts out showing "SP".
    cad.first();
    ui::Form form;
    FormBuilder b(*m_dm, cad, &form);
    auto* cidade = b.field<ui::DbLookupCombo>(QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    // shown() makes a box for a looked-up field and names it like any edit, "ufEdit".
    auto* uf = b.shown(QStringLiteral("UF"));
    QCOMPARE(uf->objectName(), QStringLiteral("ufEdit"));
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    const auto pick = [cidade](const QString& city) {
        const int index = cidade->findText(city);
        cidade->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as if a user
        // had picked the item.
        Q_EMIT cidade->activated(index);
    };
    pick(QStringLiteral("Recife"));
    // Picking a city on a browsed row puts the table into edit, and the state box follows at once
    // to "PE".
    QCOMPARE(cad.state(), db::DataSet::State::Edit);
    QCOMPARE(uf->text(), QStringLiteral("PE"));
    cad.cancel();
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    cad.append();
    // A new row has no city, so the state box is empty until one is picked.
    QCOMPARE(uf->text(), QString());
    pick(QStringLiteral("Campinas"));
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    cad.cancel();
}

// Creates the application object the widget tests need and runs the slots; the moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFormBuilder)
#include "tst_formbuilder.moc"
