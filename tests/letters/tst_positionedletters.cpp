/*
 * Exercises PositionedLetterForm for its three letter kinds (change, recommendation and sector
 * transfer) against a throwaway installation set up in init. The installation has a head church
 * with a logo, three congregations, two sectors, a city, a ministry, two offices and four members.
 * Tests fill the form through its widgets with fill, render with document() and find texts with
 * findText. Captions and values are related through the smallest printed rectangle around them.
 * Other tests check the order of refusals before preview and save, the duplicate check against the
 * letter history, the fields a saved letter keeps, and the offer to save a changed position on
 * close.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "datastore/PrintPosition.h"
#include "forms/TDm.h"
#include "letters/LetterPage.h"
#include "letters/PositionedLetterForm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using letters::LetterKind;
using letters::PositionedLetterForm;
using report::RenderedDocument;
using report::RenderedItem;
using reporttest::findText;
using Entry = ui::ScriptedDialogs::Entry;

// Registers LetterKind so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(LetterKind)

namespace {

// Allowance, in millimetres, for rounding in the rendered geometry. inside and most coordinate
// checks use it.
constexpr double Tolerance = 0.1; // mm
const QDateTime Now(QDate(2010, 1, 1), QTime(9, 0));

// Builds a 20×20 PNG in memory and stores it as the church logo. The resulting Image item tells
// the full form apart from the data-only rendering.
QByteArray png()
{
    QImage image(QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Each edge may overshoot the outer rect by up to Tolerance, so a value that touches its box's
// border still counts as inside.
bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - Tolerance && inner.right() <= outer.right() + Tolerance &&
           inner.top() >= outer.top() - Tolerance && inner.bottom() <= outer.bottom() + Tolerance;
}

// The smallest printed box around `rect`.
std::optional<QRectF> boxAround(const report::RenderedPage& page, const QRectF& rect)
{
    // Keeps the Rect of smallest area that contains `rect`. With nested boxes the innermost one
    // wins: a caption inside a field box inside the page frame yields the field box.
    std::optional<QRectF> best;
    for (const RenderedItem& item : page.items)
        if (item.kind == RenderedItem::Kind::Rect && inside(rect, item.rect) &&
            (!best || item.rect.width() * item.rect.height() < best->width() * best->height()))
            best = item.rect;
    return best;
}

} // namespace

class TestPositionedLetters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valuesSitInTheirPrintedBoxes_data();
    void valuesSitInTheirPrintedBoxes();
    void sectorTransferLinesCarryTheirValues();
    void offsetsMoveTheDataOnly_data();
    void offsetsMoveTheDataOnly();
    void dataOnlyLeavesOutTheFormAndTheLogo();
    void signatoriesFollowTheThreeBoxes_data();
    void signatoriesFollowTheThreeBoxes();
    void officeIsLookedUpByItsOwnCode();
    void checksStopInTheirOrder_data();
    void checksStopInTheirOrder();
    void previewShowsTheLetterOnceTheChecksPass();
    void emptyCongregationHasNothingToPrintOrSave();
    void duplicateCheckFollowsTheListedLetters();
    void savedLetterKeepsTheLetterFields_data();
    void savedLetterKeepsTheLetterFields();
    void changedPositionIsOfferedOnClose_data();
    void changedPositionIsOfferedOnClose();
    void recommendationListsMembersOnly();

private:
    // Returns false when the form could not be shown and activated.
    [[nodiscard]] bool open(LetterKind kind);
    // Chooses the member and fills every box of the letter.
    void fill(const QString& member = QStringLiteral("Ana Souza"));
    // `extra` is taken by value and completed in place. Nome and CodIgr always override it, and
    // Membro defaults to 1 only when not given.
    qint64 addMember(const QString& name, int congregation, QVariantMap extra = {});

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<PositionedLetterForm> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    // m_vazia is a congregation that never gets members.
    int m_sede = 0, m_norte = 0, m_vazia = 0;
    // Key of the main member, compared with CdMembro in the saved history rows.
    qint64 m_ana = 0;
};

void TestPositionedLetters::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // The empty filter updates the TbIgr row. These values are the letterhead and the head-church
    // signatories that the tests expect.
    m_db->update(QStringLiteral("TbIgr"), {},
                 {{"Igreja", "Igreja Matriz da Paz"},
                  {"Endereco", "Rua das Flores, 10"},
                  {"Bairro", "Centro"},
                  {"Cidade", "Londrina"},
                  {"Uf", "PR"},
                  {"Cep", "86000-000"},
                  {"IgrFone", "(43) 3333-0000"},
                  {"Pastor", "Pr. Josué Almeida"},
                  {"Secretario", "Marta Lima"},
                  {"Logotipo", png()}});
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    m_vazia = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Vazia"}}));
    m_db->insert(QStringLiteral("TbSetor"), {{"Cod", 3}, {"Setor", "Setor Leste"}});
    m_db->insert(QStringLiteral("TbSetor"), {{"Cod", 12}, {"Setor", "Setor Regional Metropolitano"}});
    m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 5}, {"Cidade", "Maringá"}, {"UF", "PR"}});
    m_db->insert(QStringLiteral("TbMinis1"), {{"CodMnt", 1}, {"Ministerio", "Louvor"}});
    // Office 1 belongs to ministry 2 and office 2 to ministry 1: matching on the ministry would print "Regente".
    m_db->insert(QStringLiteral("TbMinis2"), {{"Cod", 1}, {"CdMinis1", 2}, {"SubMinisterio", "Regente"}});
    m_db->insert(QStringLiteral("TbMinis2"), {{"Cod", 2}, {"CdMinis1", 1}, {"SubMinisterio", "Diácono"}});
    // The main member has ministry 1 ("Louvor") and office 2 ("Diácono"), plus the dates and birth
    // city that the change letter prints.
    m_ana = addMember(QStringLiteral("Ana Souza"), m_sede,
                      {{"Sx", "F"},
                       {"DataNascimento", QDate(1980, 3, 5)},
                       {"CdCidNasc", 5},
                       {"DataBatismo", QDate(1995, 7, 9)},
                       {"DataAdmissao", QDate(2001, 2, 3)},
                       {"DataConsag", QDate(2005, 8, 20)},
                       {"CdMin", 1},
                       {"CdCargo", 2}});
    addMember(QStringLiteral("Bruno Dias"), m_sede, {{"Sx", "M"}});
    // The current congregation's pastor and secretary point at members registered in another
    // congregation. The names expected on the letter therefore come from those keys, not from the
    // current member list.
    const qint64 pastor = addMember(QStringLiteral("Pr. Caleb Norte"), m_norte);
    const qint64 secretary = addMember(QStringLiteral("Débora Norte"), m_norte);
    m_db->update(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("Reg2"), m_sede),
                 {{"CdPastor", pastor}, {"CdSecretario", secretary}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // TDm starts on the first congregation. Tests that need another one switch before opening the
    // form.
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

void TestPositionedLetters::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

qint64 TestPositionedLetters::addMember(const QString& name, int congregation, QVariantMap extra)
{
    extra.insert(QStringLiteral("Nome"), name);
    extra.insert(QStringLiteral("CodIgr"), congregation);
    // An explicit Membro in `extra`, such as 2, is kept so tests can add non-members.
    if (!extra.contains(QStringLiteral("Membro")))
        extra.insert(QStringLiteral("Membro"), 1);
    return m_db->insert(QStringLiteral("TbCad"), extra);
}

bool TestPositionedLetters::open(LetterKind kind)
{
    // The kind picks the letter's design: its captions, checks, history table and position
    // columns.
    m_form = std::make_unique<PositionedLetterForm>(kind, *m_dm);
    return showActive(*m_form);
}

void TestPositionedLetters::fill(const QString& member)
{
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "membroCombo"), member);
    for (const char* name : {"cidadeDestinoEdit", "localEdit", "localDestinoEdit"})
        if (auto* edit = m_form->findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(QLatin1String(name) == QLatin1String("localEdit") ? QStringLiteral("Londrina")
                                                                            : QStringLiteral("Curitiba"));
    if (auto* combo = m_form->findChild<QComboBox*>(QStringLiteral("setorCombo")))
        chooseText(combo, QStringLiteral("Setor Leste"));
    if (auto* combo = m_form->findChild<QComboBox*>(QStringLiteral("paraSetorCombo")))
        chooseText(combo, QStringLiteral("Setor Regional Metropolitano"));
    if (auto* obs = m_form->findChild<QPlainTextEdit*>(QStringLiteral("observacoesMemo")))
        obs->setPlainText(QStringLiteral("Transferida a pedido"));
}

void TestPositionedLetters::valuesSitInTheirPrintedBoxes_data()
{
    QTest::addColumn<LetterKind>("kind");
    // Pairs alternate caption and value. Sector values are the code, "3", and dates are in
    // dd/MM/yyyy form.
    QTest::addColumn<QStringList>("pairs"); // caption, value, caption, value...

    QTest::newRow("change") << LetterKind::Change
                            << QStringList{"Nome",
                                           "Ana Souza",
                                           "Data Nascimento",
                                           "05/03/1980",
                                           "Natural de",
                                           "Maringá",
                                           "Sexo",
                                           "F",
                                           "Batizado em",
                                           "09/07/1995",
                                           "Setor",
                                           "3",
                                           "Congregação",
                                           "Sede Central",
                                           "Membro desde",
                                           "03/02/2001",
                                           "Cargo que exerce",
                                           "Diácono",
                                           "Consagrado em",
                                           "20/08/2005"};
    QTest::newRow("recommendation") << LetterKind::Recommendation
                                    << QStringList{"Nome", "Ana Souza", "Cargo", "Diácono",     "Sexo",
                                                   "F",    "Setor nº",  "3",     "Congregação", "Sede Central"};
}

void TestPositionedLetters::valuesSitInTheirPrintedBoxes()
{
    QFETCH(LetterKind, kind);
    QFETCH(QStringList, pairs);
    QVERIFY(open(kind));
    fill();
    // Renders the form together with the data, so both the captions and their boxes are present.
    REQUIRE_CHILD(QRadioButton, m_form.get(), "dadosFormularioRadio")->setChecked(true);
    const RenderedDocument doc = m_form->document();
    QCOMPARE(doc.pages.size(), 1);
    // Each value must lie inside the innermost box of its caption, start no higher than the
    // caption's bottom, and be left-aligned with the caption within Tolerance.
    for (int i = 0; i < pairs.size(); i += 2) {
        const auto caption = findText(doc, pairs[i]);
        const auto value = findText(doc, pairs[i + 1]);
        QVERIFY2(caption && value, qPrintable(pairs[i]));
        const auto box = boxAround(doc.pages[0], caption->item.rect);
        QVERIFY2(box, qPrintable(pairs[i]));
        QVERIFY2(inside(value->item.rect, *box), qPrintable(pairs[i + 1]));
        QVERIFY2(value->item.rect.top() >= caption->item.rect.bottom() - Tolerance, qPrintable(pairs[i + 1]));
        QVERIFY2(qAbs(value->item.rect.left() - caption->item.rect.left()) < Tolerance, qPrintable(pairs[i + 1]));
    }
    // The destination over the first ruled line, the place and date over "Cidade, data".
    const auto destination = findText(doc, QStringLiteral("Curitiba"));
    // The place typed in localEdit, joined to the clock's date spelled out in words.
    const auto placeDate = findText(doc, QStringLiteral("Londrina, 1 de Janeiro de 2010"));
    const auto placeCaption = findText(doc, QStringLiteral("Cidade, data"));
    QVERIFY(destination && placeDate && placeCaption);
    QCOMPARE(destination->item.font.pointSize, 12.0);
    // The place and date end just above the "Cidade, data" caption, with a gap under 1.5 mm.
    QVERIFY(placeDate->item.rect.bottom() <= placeCaption->item.rect.top() + Tolerance);
    QVERIFY(placeCaption->item.rect.top() - placeDate->item.rect.bottom() < 1.5);
}

void TestPositionedLetters::sectorTransferLinesCarryTheirValues()
{
    QVERIFY(open(LetterKind::SectorTransfer));
    fill();
    const RenderedDocument doc = m_form->document();
    const auto words = findText(doc, QStringLiteral("Comunicamos ao pastor do setor:"));
    const auto sendingCode = findText(doc, QStringLiteral("3"));
    const auto sendingName = findText(doc, QStringLiteral("Setor Leste"));
    // The member's name is printed after LetterPage::NameIndent spaces, so the search text carries
    // that same prefix.
    const auto name = findText(doc, QString(letters::LetterPage::NameIndent, u' ') + QStringLiteral("Ana Souza"));
    const auto brother = findText(doc, QStringLiteral("que o(a) irmão(ã)"));
    const auto setor = findText(doc, QStringLiteral("Setor ("));
    const auto destinationCode = findText(doc, QStringLiteral("12"));
    const auto destinationName = findText(doc, QStringLiteral("Setor Regional Metropolitano"));
    const auto office = findText(doc, QStringLiteral("Diácono"));
    const auto accordance = findText(doc, QStringLiteral("de acordo com"));
    QVERIFY(words && sendingCode && sendingName && name && brother && setor && destinationCode && destinationName &&
            office && accordance);
    // The code follows the printed words on their line.
    QVERIFY(qAbs(sendingCode->item.rect.top() - words->item.rect.top()) < Tolerance);
    QVERIFY(sendingCode->item.rect.left() >= words->item.rect.right() - Tolerance);
    QVERIFY(sendingName->item.rect.top() > words->item.rect.bottom());
    // The name starts on the brother's line, in 14 points, after its spaces.
    QCOMPARE(name->item.font.pointSize, 14.0);
    // The 14-point name item spans the whole height of the "que o(a) irmão(ã)" line, so it shares
    // that line.
    QVERIFY(name->item.rect.top() <= brother->item.rect.top() &&
            name->item.rect.bottom() >= brother->item.rect.bottom());
    // The office is on the line of "de acordo com", within 1 mm vertically, and ends before that
    // text starts.
    QVERIFY(qAbs(office->item.rect.top() - accordance->item.rect.top()) < 1.0);
    QVERIFY(office->item.rect.right() <= accordance->item.rect.left() + Tolerance);
    // Both sectors are named: the destination inside "Setor (   )".
    QVERIFY(qAbs(destinationCode->item.rect.top() - setor->item.rect.top()) < Tolerance);
    QVERIFY(destinationCode->item.rect.left() >= setor->item.rect.right() - Tolerance);
    QVERIFY(destinationName->item.rect.left() > destinationCode->item.rect.right());
}

void TestPositionedLetters::offsetsMoveTheDataOnly_data()
{
    QTest::addColumn<LetterKind>("kind");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // Each row either saves the offsets through PrintPosition before opening, or types them into
    // the spin boxes unsaved. Negative offsets are included.
    QTest::newRow("change, saved") << LetterKind::Change << true << 7 << -4;
    QTest::newRow("change, typed and not saved") << LetterKind::Change << false << -3 << 12;
    QTest::newRow("recommendation, saved") << LetterKind::Recommendation << true << 1 << 1;
    QTest::newRow("sector transfer, typed and not saved") << LetterKind::SectorTransfer << false << 15 << 0;
}

void TestPositionedLetters::offsetsMoveTheDataOnly()
{
    QFETCH(LetterKind, kind);
    QFETCH(bool, saved);
    QFETCH(int, top);
    QFETCH(int, left);
    QVERIFY(open(kind));
    fill();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "dadosFormularioRadio")->setChecked(true);
    // Reference rendering at the position in effect before this test changes it. The form is then
    // destroyed so reopening reads any saved position.
    const RenderedDocument home = m_form->document();
    m_form.reset();

    const letters::LetterDesign& design = letters::LetterDesign::of(kind);
    // Writes the offsets to this design's own TbConFig columns.
    if (saved)
        datastore::PrintPosition{top, left}.save(*m_db, design.topField, design.leftField);
    QVERIFY(open(kind));
    fill();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "dadosFormularioRadio")->setChecked(true);
    auto* vertical = REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin");
    auto* horizontal = REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin");
    // Saved offsets must already show in the spin boxes. Otherwise the test types them in.
    if (saved) {
        QCOMPARE(vertical->value(), top);
        QCOMPARE(horizontal->value(), left);
    } else {
        vertical->setValue(top);
        horizontal->setValue(left);
    }
    const RenderedDocument moved = m_form->document();

    const QStringList data{QStringLiteral("Igreja Matriz da Paz"), QStringLiteral("Londrina, 1 de Janeiro de 2010"),
                           QStringLiteral("Pr. Josué Almeida"), QStringLiteral("Marta Lima")};
    for (const QString& text : data) {
        const auto a = findText(home, text);
        const auto b = findText(moved, text);
        QVERIFY2(a && b, qPrintable(text));
        // Each data text moves by exactly (left, top). For "change, saved" that is 7 mm down and 4
        // mm left, within 1e-6.
        QVERIFY2(qAbs(b->item.rect.left() - a->item.rect.left() - left) < 1e-6, qPrintable(text));
        QVERIFY2(qAbs(b->item.rect.top() - a->item.rect.top() - top) < 1e-6, qPrintable(text));
    }
    // The form is printed on the paper: it stays.
    QCOMPARE(moved.pages[0].items.size(), home.pages[0].items.size());
    for (int i = 0; i < home.pages[0].items.size(); ++i) {
        const RenderedItem& a = home.pages[0].items[i];
        if (a.kind != RenderedItem::Kind::Text)
            QCOMPARE(moved.pages[0].items[i].rect, a.rect);
    }
    // The title is part of the printed form, so it must not move either. The sector transfer's
    // title differs from design.caption.
    const auto title = findText(
        moved, design.kind == LetterKind::SectorTransfer ? QStringLiteral("Transferência de Setor") : design.caption);
    QVERIFY(title);
    QCOMPARE(title->item.rect, findText(home, title->item.lines.join(u'|'))->item.rect);
}

void TestPositionedLetters::dataOnlyLeavesOutTheFormAndTheLogo()
{
    QVERIFY(open(LetterKind::Change));
    fill();
    auto* dataOnly = REQUIRE_CHILD(QRadioButton, m_form.get(), "somenteDadosRadio");
    QVERIFY(!dataOnly->isChecked()); // the change letter starts with the form
    const RenderedDocument full = m_form->document();
    // The full rendering includes the logo as an Image item.
    QVERIFY(!reporttest::itemsOfKind(full.pages[0], RenderedItem::Kind::Image).isEmpty());
    QVERIFY(findText(full, QStringLiteral("Carta de Mudança")));

    dataOnly->setChecked(true);
    const RenderedDocument data = m_form->document();
    QCOMPARE(data.pages.size(), 1);
    // In data-only mode every item must be text: no logo, boxes or lines.
    for (const RenderedItem& item : data.pages[0].items)
        QCOMPARE(item.kind, RenderedItem::Kind::Text);
    for (const char* formText : {"Carta de Mudança", "Nome", "Cidade, data", "Pastor", "Observações"})
        QVERIFY2(!findText(data, QString::fromUtf8(formText)), formText);
    // "86000-000 - Londrina - PR" is the church's Cep, Cidade and Uf joined with " - ".
    for (const char* dataText : {"Igreja Matriz da Paz", "Rua das Flores, 10", "Centro", "86000-000 - Londrina - PR",
                                 "(43) 3333-0000", "Ana Souza", "Curitiba", "Transferida a pedido"})
        QVERIFY2(findText(data, QString::fromUtf8(dataText)), dataText);
}

void TestPositionedLetters::signatoriesFollowTheThreeBoxes_data()
{
    QTest::addColumn<bool>("administration");
    QTest::addColumn<bool>("pastor");
    QTest::addColumn<bool>("secretary");
    QTest::addColumn<QString>("pastorName");
    QTest::addColumn<QString>("secretaryName");
    // With the administration box checked, the names come from the head church's TbIgr row.
    // Unchecked, they come from the current congregation's CdPastor and CdSecretario. An unchecked
    // pastor or secretary box leaves its line blank.
    QTest::newRow("head church") << true << true << true << "Pr. Josué Almeida"
                                 << "Marta Lima";
    QTest::newRow("congregation") << false << true << true << "Pr. Caleb Norte"
                                  << "Débora Norte";
    QTest::newRow("no pastor") << true << false << true << ""
                               << "Marta Lima";
    QTest::newRow("congregation, no secretary") << false << true << false << "Pr. Caleb Norte"
                                                << "";
}

void TestPositionedLetters::signatoriesFollowTheThreeBoxes()
{
    QFETCH(bool, administration);
    QFETCH(bool, pastor);
    QFETCH(bool, secretary);
    QFETCH(QString, pastorName);
    QFETCH(QString, secretaryName);
    QVERIFY(open(LetterKind::Change));
    fill();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "administracaoCheck")->setChecked(administration);
    REQUIRE_CHILD(QCheckBox, m_form.get(), "pastorCheck")->setChecked(pastor);
    REQUIRE_CHILD(QCheckBox, m_form.get(), "secretarioCheck")->setChecked(secretary);
    const RenderedDocument doc = m_form->document();
    // Returns the text centred on the caption (within Tolerance) that ends no more than 2 mm above
    // it. Returns "<no caption>" when the caption is missing, so the comparison fails visibly, and
    // an empty string when nothing is signed over the line.
    const auto nameOver = [&](const QString& caption) -> QString {
        const auto line = findText(doc, caption);
        if (!line)
            return QStringLiteral("<no caption>");
        for (const auto& t : reporttest::texts(doc))
            if (qAbs(t.rect.center().x() - line->item.rect.center().x()) < Tolerance &&
                t.rect.bottom() <= line->item.rect.top() && line->item.rect.top() - t.rect.bottom() < 2)
                return t.text;
        return {};
    };
    QCOMPARE(nameOver(QStringLiteral("Pastor")), pastorName);
    QCOMPARE(nameOver(QStringLiteral("Secretário")), secretaryName);
    // A signatory that was not chosen must not appear anywhere on the letter.
    for (const QString& other : {QStringLiteral("Pr. Josué Almeida"), QStringLiteral("Pr. Caleb Norte"),
                                 QStringLiteral("Marta Lima"), QStringLiteral("Débora Norte")})
        if (other != pastorName && other != secretaryName)
            QVERIFY2(!findText(doc, other), qPrintable(other));
}

void TestPositionedLetters::officeIsLookedUpByItsOwnCode()
{
    // A member with a ministry but no office, used to check what the Cargo box shows then.
    addMember(QStringLiteral("Caio Sem Cargo"), m_sede, {{"CdMin", 1}});
    QVERIFY(open(LetterKind::Recommendation));
    fill();
    // "Diácono" can only come from the member's office code 2. Looking up by ministry would give
    // "Regente".
    QVERIFY(findText(m_form->document(), QStringLiteral("Diácono")));
    // The screen shows the same office, with the member's ministry beside it.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "Car_goShown")->text(), QStringLiteral("Diácono"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "Ministe_rioShown")->text(), QStringLiteral("Louvor"));
    QVERIFY(!findText(m_form->document(), QStringLiteral("Regente")));
    fill(QStringLiteral("Caio Sem Cargo"));
    REQUIRE_CHILD(QRadioButton, m_form.get(), "dadosFormularioRadio")->setChecked(true);
    const RenderedDocument doc = m_form->document();
    // With no office, the letter prints "Membro" in the Cargo column, left-aligned with its
    // caption.
    const auto office = findText(doc, QStringLiteral("Membro"));
    const auto caption = findText(doc, QStringLiteral("Cargo"));
    QVERIFY(office && caption);
    QVERIFY(qAbs(office->item.rect.left() - caption->item.rect.left()) < Tolerance);
}

void TestPositionedLetters::checksStopInTheirOrder_data()
{
    QTest::addColumn<LetterKind>("kind");
    QTest::addColumn<bool>("preview");
    // Each message is expected in turn, and the box it complains about is filled before the next
    // attempt.
    QTest::addColumn<QStringList>("messages"); // met one by one as the boxes are filled in screen order
    QTest::newRow("change, preview") << LetterKind::Change << true
                                     << QStringList{"Qual o nome da cidade?!", "Preencha o campo local!",
                                                    "Preencha o campo SETOR!"};
    QTest::newRow("change, save") << LetterKind::Change << false
                                  << QStringList{"Qual o nome da cidade?!", "Preencha o campo local!"};
    QTest::newRow("recommendation, preview")
        << LetterKind::Recommendation << true
        << QStringList{"Preencha o campo SETOR!", "Preencha o campo Remetente!", "Preencha o campo Destino!"};
    QTest::newRow("recommendation, save")
        << LetterKind::Recommendation << false << QStringList{"Qual o nome do setor?!", "Preencha o campo local!"};
    QTest::newRow("sector transfer, preview")
        << LetterKind::SectorTransfer << true
        << QStringList{"Preencha o campo SETOR REMETENTE!", "Preencha o campo SETOR DESTINATÁRIO!"};
    QTest::newRow("sector transfer, save")
        << LetterKind::SectorTransfer << false << QStringList{"Qual o nome do setor?!", "Preencha o campo local!"};
}

void TestPositionedLetters::checksStopInTheirOrder()
{
    QFETCH(LetterKind, kind);
    QFETCH(bool, preview);
    QFETCH(QStringList, messages);
    QVERIFY(open(kind));
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "membroCombo"), QStringLiteral("Ana Souza"));
    const letters::LetterDesign& design = letters::LetterDesign::of(kind);
    // The design's check list for preview or for save must have exactly as many entries as the row
    // expects.
    const auto& checks = preview ? design.previewChecks : design.saveChecks;
    QCOMPARE(checks.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        // The transcript is cleared on every round, so only the newest refusal is compared.
        m_dialogs.clear();
        if (preview)
            m_form->preview();
        else
            QVERIFY(!m_form->saveIssue());
        QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(messages[i])});
        // The cursor waits in the empty box; filling it moves the refusal to the next one.
        QWidget* box = QApplication::focusWidget();
        QVERIFY(box);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->setText(QStringLiteral("Londrina"));
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setCurrentIndex(0);
        else
            QFAIL("the cursor is not in a box of the letter");
    }
    // No refusal may leave a row in the design's history table.
    QCOMPARE(m_dm->database().count(design.historyTable), 0);
}

void TestPositionedLetters::previewShowsTheLetterOnceTheChecksPass()
{
    QVERIFY(open(LetterKind::SectorTransfer));
    fill();
    int pages = 0;
    {
        // onModal runs the lambda when a ReportPreview opens modally. It records the page count
        // and rejects the preview so the click returns. The watch lives only inside the braces.
        const auto preview = onModal<report::ReportPreview>([&](report::ReportPreview& p) {
            pages = p.pageCount();
            p.reject();
        });
        REQUIRE_CHILD(QToolButton, m_form.get(), "visualizarButton")->click();
    }
    QCOMPARE(pages, 1);
    // With every box filled by fill, no check refuses.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestPositionedLetters::emptyCongregationHasNothingToPrintOrSave()
{
    // Switched before opening, so the form loads an empty member list.
    QVERIFY(m_dm->setCurrentCongregation(m_vazia));
    QVERIFY(open(LetterKind::Change));
    QVERIFY(m_form->members().isEmpty());
    m_form->preview();
    QVERIFY(!m_form->saveIssue());
    // Both actions refuse in order: first the preview, then the save.
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{info(QStringLiteral("Não há registro para impressão!")),
                                                   info(QStringLiteral("Não há registro para salvar!"))}));
}

void TestPositionedLetters::duplicateCheckFollowsTheListedLetters()
{
    // Ana already received a change letter from another congregation.
    m_db->insert(QStringLiteral("TbCartMud"),
                 {{"CdIgreja", m_norte}, {"CdMembro", m_ana}, {"Cidade", "Recife"}, {"Data", QDate(2009, 5, 1)}});
    QVERIFY(open(LetterKind::Change));
    // At first the history lists only the current congregation's letters.
    QCOMPARE(m_form->history().recordCount(), 0);
    auto* all = REQUIRE_CHILD(QCheckBox, m_form.get(), "todasIgrejasCheck");
    all->setChecked(true);
    // The all-congregations box lists letters from every congregation, which brings in the other
    // congregation's letter.
    QCOMPARE(m_form->history().recordCount(), 1);
    fill();
    // The duplicate check consults the listed letters, so the save is refused.
    QVERIFY(!m_form->saveIssue());
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Membro já cadastrado!"))});

    m_dialogs.clear();
    // With the box unchecked, the other congregation's letter is not listed, and the same member
    // can be saved.
    all->setChecked(false);
    QVERIFY(m_form->saveIssue());
    // The save-issue button is disabled after a successful save.
    QVERIFY(!REQUIRE_CHILD(QPushButton, m_form.get(), "salvarEmissaoButton")->isEnabled());
    QCOMPARE(m_form->history().recordCount(), 1);
    fill();
    // The new letter is now listed, so a second save is refused. TbCartMud holds the two letters.
    QVERIFY(!m_form->saveIssue());
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Membro já cadastrado!"))});
    QCOMPARE(m_db->count(QStringLiteral("TbCartMud")), 2);

    // Deleting the letter lets the member receive it again.
    m_dialogs.clear();
    // Confirms the delete question that remove raises. Once the listed letter is gone, the member
    // can be saved again.
    m_dialogs.queueAnswer(true);
    QVERIFY(m_form->history().remove());
    fill();
    QVERIFY(m_form->saveIssue());
}

void TestPositionedLetters::savedLetterKeepsTheLetterFields_data()
{
    QTest::addColumn<LetterKind>("kind");
    QTest::addColumn<QVariantMap>("expected");
    // The change letter keeps 20 of the sector name's 30 characters.
    QTest::newRow("change") << LetterKind::Change
                            << QVariantMap{{"Congregacao", "Setor Regional Metro"},
                                           {"Cidade", "Curitiba"},
                                           {"Local", "Londrina"},
                                           {"Obs", "Transferida a pedido"},
                                           {"CdMinisterio", QVariant()}};
    QTest::newRow("recommendation") << LetterKind::Recommendation
                                    << QVariantMap{{"ParaSetor", "Setor Leste"},
                                                   {"Local", "Londrina"},
                                                   {"CdMinisterio", 1},
                                                   {"CdCargo", 2}};
    QTest::newRow("sector transfer") << LetterKind::SectorTransfer
                                     << QVariantMap{{"ParaSetor", "Setor Regional Metropolitano"},
                                                    {"Local", "Londrina"},
                                                    {"Obs", "Transferida a pedido"},
                                                    {"CdMinisterio", 1},
                                                    {"CdCargo", 2}};
}

void TestPositionedLetters::savedLetterKeepsTheLetterFields()
{
    QFETCH(LetterKind, kind);
    QFETCH(QVariantMap, expected);
    QVERIFY(open(kind));
    fill();
    // For the change letter the sector combo is switched to the long sector name, to see it stored
    // shortened to 20 characters.
    if (kind == LetterKind::Change)
        chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "setorCombo"),
                   QStringLiteral("Setor Regional Metropolitano"));
    QVERIFY(m_form->saveIssue());
    QVERIFY(m_dialogs.transcript().isEmpty());
    db::Table& history = m_form->history();
    QCOMPARE(history.recordCount(), 1);
    // Every kind stores the current congregation, the member's key, the clock's date and the
    // member's name.
    QCOMPARE(history.asInt(QStringLiteral("CdIgreja")), m_sede);
    QCOMPARE(history.value(QStringLiteral("CdMembro")).toLongLong(), m_ana);
    QCOMPARE(history.asDate(QStringLiteral("Data")), Now.date());
    QCOMPARE(history.asString(QStringLiteral("Memb_ro")), QStringLiteral("Ana Souza"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(history.value(it.key()).toString(), it.value().toString());
    // After saving, the member label shows the name of the member the letter was saved for.
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "membroLabel")->text(), QStringLiteral("Ana Souza"));
    if (kind != LetterKind::Change) // the history names the office by its own code too
        QCOMPARE(history.asString(QStringLiteral("Car_go")), QStringLiteral("Diácono"));
}

void TestPositionedLetters::changedPositionIsOfferedOnClose_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("saved") << true;
    QTest::newRow("left as it was") << false;
}

void TestPositionedLetters::changedPositionIsOfferedOnClose()
{
    QFETCH(bool, yes);
    // The change letter starts at 10, 2. The recommendation letter's TopCartaRecom of 4 lives in
    // the same row and must survive.
    datastore::PrintPosition{10, 2}.save(*m_db, QStringLiteral("TopCartaMudanca"), QStringLiteral("LeftCartaMudanca"));
    m_db->update(QStringLiteral("TbConFig"), {}, {{"TopCartaRecom", 4}});
    QVERIFY(open(LetterKind::Change));
    auto* vertical = REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin");
    auto* save = REQUIRE_CHILD(QToolButton, m_form.get(), "salvarPosicaoButton");
    QCOMPARE(vertical->value(), 10);
    // The save-position button stays disabled until an offset changes.
    QVERIFY(!save->isEnabled());
    vertical->setValue(15);
    QVERIFY(save->isEnabled());
    m_dialogs.queueAnswer(yes);
    // Rejecting the form with an unsaved change raises the save question, answered from the row's
    // `yes`.
    m_form->reject();
    const Entry asked{QStringLiteral("question"),
                      QStringLiteral("Você fez alterações no posicionamento do relatório!\nDeseja Salvar?")};
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{asked});
    // The form is destroyed before reading, so the database is checked after any close-time save.
    m_form.reset();
    const auto position =
        datastore::PrintPosition::read(*m_db, QStringLiteral("TopCartaMudanca"), QStringLiteral("LeftCartaMudanca"));
    // Only the top offset changed, so left stays 2 whatever the answer.
    QCOMPARE(position.top, yes ? 15 : 10);
    QCOMPARE(position.left, 2);
    // The other letters' settings in the shared row are left alone.
    QCOMPARE(
        datastore::PrintPosition::read(*m_db, QStringLiteral("TopCartaRecom"), QStringLiteral("LeftCartaRecom")).top,
        4);
    m_dialogs.clear();
    QVERIFY(open(LetterKind::Change));
    // Reopening shows the stored value, and closing with no change asks nothing.
    QCOMPARE(REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->value(), yes ? 15 : 10);
    m_form->reject(); // unchanged: no question
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestPositionedLetters::recommendationListsMembersOnly()
{
    // A Membro 2 entry is left out of the recommendation list but included in the change list.
    // Both lists are expected sorted by name.
    addMember(QStringLiteral("Aluno Congregado"), m_sede, {{"Membro", 2}});
    QVERIFY(open(LetterKind::Recommendation));
    QCOMPARE(comboItems(REQUIRE_CHILD(QComboBox, m_form.get(), "membroCombo")),
             (QStringList{"Ana Souza", "Bruno Dias"}));
    m_form.reset();
    QVERIFY(open(LetterKind::Change));
    QCOMPARE(comboItems(REQUIRE_CHILD(QComboBox, m_form.get(), "membroCombo")),
             (QStringList{"Aluno Congregado", "Ana Souza", "Bruno Dias"}));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPositionedLetters)
#include "tst_positionedletters.moc"
