/*
 * Exercises MemberListingForm in each ListingVariant, looked up by form class name, over a new
 * ListingFixture for each test. The checks cover the state at opening, the order in which each
 * variant checks its choices and the messages it gives, the grid and the rendered report of each
 * listing, how actions switch when a choice changes after a search, the preview, and the record
 * card's fields and photo frame. Tests first open a variant and then usually run searchBetel,
 * whose search fills the member rows that the grid, the preview and document() all read.
 */
#include "FormTesting.h"
#include "ListingFixture.h"
#include "ModalWatch.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "platform/report/ReportPreview.h"
#include "reports/ListingVariant.h"
#include "reports/MemberListingForm.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

#include <memory>

using reports::MemberListingForm;

class TestListings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startState_data();
    void startState();
    void checksRunInOrderWithTheirMessages_data();
    void checksRunInOrderWithTheirMessages();
    void reportOfEachListing_data();
    void reportOfEachListing();
    void changingAChoiceWaitsForTheNextSearch_data();
    void changingAChoiceWaitsForTheNextSearch();
    void previewShowsTheLastSearch();
    void recordCardPrintsEveryFieldWithNames();
    void recordCardPhotoOrEmptyFrame();

private:
    // Returns null when no variant has that class name or the form cannot be shown, so callers
    // wrap it in QVERIFY.
    MemberListingForm* open(const QString& formClass);
    // Picks Betel and the given kind, "Ativo" by default, then triggers the search. Messages and
    // refusals are left for the caller to check.
    void searchBetel(const QString& kind = QStringLiteral("Ativo"));

    std::unique_ptr<ListingFixture> m_data;
    std::unique_ptr<MemberListingForm> m_form;
};

void TestListings::init()
{
    m_data = std::make_unique<ListingFixture>();
}

void TestListings::cleanup()
{
    QVERIFY(m_data->dialogs().unansweredQuestions().isEmpty());
    m_form.reset();
    m_data.reset();
}

MemberListingForm* TestListings::open(const QString& formClass)
{
    const reports::ListingVariant* variant = reports::listingVariant(formClass);
    if (!variant)
        return nullptr;
    // The variant is passed by reference and the form is built from it.
    m_form = std::make_unique<MemberListingForm>(*variant, m_data->dm());
    return showActive(*m_form) ? m_form.get() : nullptr;
}

void TestListings::searchBetel(const QString& kind)
{
    chooseText(m_form->congregationChooser(), QStringLiteral("Betel"));
    chooseText(m_form->kindChooser(), kind);
    m_form->searchAction()->trigger();
}

void TestListings::startState_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("congregation");
    QTest::addColumn<bool>("previewEnabled");

    // The current congregation (Sião, chosen elsewhere) shows, except in the "Nosso Nr" list.
    QTest::newRow("nome") << "TFRNome"
                          << "Relatório por Ordem de Nome"
                          << "Sião" << false;
    QTest::newRow("registro") << "TFRRegistro"
                              << "Relatório em Ordem de Registro"
                              << "Sião" << true;
    QTest::newRow("endereco") << "TFREndereco"
                              << "Relatório por ordem de endereço"
                              << "Sião" << false;
    QTest::newRow("nossoNr") << "TFPrintNossoNr"
                             << "Relatório por \"Nosso Número\""
                             << "" << false;
    QTest::newRow("datas") << "TFRDatas"
                           << "Relatório Datas"
                           << "Sião" << true;
    QTest::newRow("fichas") << "TFRFixas"
                            << "Relatório de Fichas de Membros"
                            << "Sião" << false;
}

void TestListings::startState()
{
    QFETCH(QString, formClass);
    QFETCH(QString, windowTitle);
    QFETCH(QString, congregation);
    QFETCH(bool, previewEnabled);

    // Sião is made current before opening, because the forms take their starting congregation from
    // the data module.
    QVERIFY(m_data->dm().setCurrentCongregation(m_data->congregation(QStringLiteral("Sião"))));
    QVERIFY(open(formClass));
    QCOMPARE(m_form->windowTitle(), windowTitle);
    QCOMPARE(m_form->congregationChooser()->currentText(), congregation);
    // No kind is ever preselected, whichever variant opens.
    QCOMPARE(m_form->kindChooser()->currentIndex(), -1);
    QCOMPARE(m_form->kindChooser()->currentText(), QString());
    QVERIFY(m_form->searchAction()->isEnabled());
    QCOMPARE(m_form->previewAction()->isEnabled(), previewEnabled);
    QCOMPARE(m_form->members().recordCount(), 0);
    if (previewEnabled) {
        // Before any search the report has no members.
        const report::RenderedDocument doc = m_form->document(ListingFixture::PrintedAt);
        // A report built with no search still renders one page, with a zero count and the starting
        // congregation in its header.
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.recordCount, 0);
        QVERIFY(allTexts(doc).contains(QStringLiteral("Registros:  0")));
        QCOMPARE(valueAfter(allTexts(doc), QStringLiteral("Igreja:")), QStringLiteral("Sião"));
    }
}

void TestListings::checksRunInOrderWithTheirMessages_data()
{
    QTest::addColumn<QString>("formClass");
    // Each variant checks the kind and the congregation in its own order; kindFirst tells which
    // comes first.
    QTest::addColumn<QString>("firstMessage");  // neither chosen
    QTest::addColumn<QString>("secondMessage"); // the first one's choice made
    QTest::addColumn<bool>("kindFirst");

    const QString kind = QStringLiteral("Defina o campo membro!");
    const QString igreja = QStringLiteral("Defina o campo igreja!");
    QTest::newRow("nome") << "TFRNome" << kind << igreja << true;
    // "registro" asks for the congregation with a message naming "Distrito" instead.
    QTest::newRow("registro") << "TFRRegistro" << kind << "Defina o campo Distrito!" << true;
    QTest::newRow("endereco") << "TFREndereco" << kind << igreja << true;
    QTest::newRow("nossoNr") << "TFPrintNossoNr" << kind << igreja << true;
    QTest::newRow("datas") << "TFRDatas" << igreja << kind << false;
    // "fichas" spells "Igreja" with a capital letter, unlike the message the other variants use.
    QTest::newRow("fichas") << "TFRFixas"
                            << "Defina o campo Igreja!" << kind << false;
}

void TestListings::checksRunInOrderWithTheirMessages()
{
    QFETCH(QString, formClass);
    QFETCH(QString, firstMessage);
    QFETCH(QString, secondMessage);
    QFETCH(bool, kindFirst);

    QVERIFY(open(formClass));
    QComboBox* kind = m_form->kindChooser();
    QComboBox* congregation = m_form->congregationChooser();
    // Clearing the congregation leaves both choices empty, so the first search fails on whichever
    // the variant checks first.
    congregation->setCurrentIndex(-1);

    m_form->searchAction()->trigger();
    QCOMPARE(m_data->dialogs().texts(), QStringList{firstMessage});
    // Each refusal moves focus to the chooser it complained about.
    QCOMPARE(QApplication::focusWidget(), kindFirst ? static_cast<QWidget*>(kind) : congregation);

    // Fills only the choice checked first, so the second search fails on the other one.
    chooseText(kindFirst ? kind : static_cast<QComboBox*>(congregation),
               kindFirst ? QStringLiteral("Ativo") : QStringLiteral("Betel"));
    m_form->searchAction()->trigger();
    // Messages pile up, so the second search adds its own after the first one.
    QCOMPARE(m_data->dialogs().texts(), (QStringList{firstMessage, secondMessage}));
    QCOMPARE(QApplication::focusWidget(), kindFirst ? static_cast<QWidget*>(congregation) : kind);
    // Refused searches load no rows and leave search enabled.
    QCOMPARE(m_form->members().recordCount(), 0);
    QVERIFY(m_form->searchAction()->isEnabled());
}

void TestListings::reportOfEachListing_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("gridTitles");
    // These names are expected in the same order in the grid and in the report.
    QTest::addColumn<QStringList>("firstColumn"); // the report's, in its order

    const QStringList byName{"Registro", "Nome", "Endereço", "Bairro", "Fone"};
    const QStringList grid{"Registro", "Nome", "Endereço", "Fone"};
    QTest::newRow("nome") << "TFRNome" << int(QPageSize::A4)
                          << "Secretaria de Igrejas - Listagem de Membros / Ordem de Nome" << byName << grid
                          << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza"};
    // The same three active members come in a different order in each variant: by registration
    // here (Carlos first), by address in "endereco" (Beatriz first).
    QTest::newRow("registro") << "TFRRegistro" << int(QPageSize::Letter)
                              << "Secretaria de igrejas - Listagem de Membros / Ordem de Registro" << byName << grid
                              << QStringList{"Carlos Souza", "Álvaro Lima", "Beatriz Ramos"};
    QTest::newRow("endereco") << "TFREndereco" << int(QPageSize::Letter)
                              << "Secretaria de igrejas - Listagem de Membros / Ordem de Endereço" << byName << grid
                              << QStringList{"Beatriz Ramos", "Carlos Souza", "Álvaro Lima"};
    QTest::newRow("nossoNr") << "TFPrintNossoNr" << int(QPageSize::A4)
                             << "Secretaria de Igrejas - Listagem de Membros / Ordem de Nosso Número"
                             << QStringList{"Nosso Nr", "Nome", "Endereço", "Bairro", "Fone"}
                             << QStringList{"Nosso Nr", "Nome", "Endereço", "Fone"}
                             << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza"};
    QTest::newRow("datas") << "TFRDatas" << int(QPageSize::A4) << "Secretaria de igrejas - Listagem de Membros / Datas"
                           << QStringList{"Registro", "Nome",     "Nascimento", "Batismo",
                                          "Admissão", "Exclusão", "Alteração"}
                           << QStringList{"Registro", "Nome",     "Nascimento", "Batismo",
                                          "Admissão", "Exclusão", "Alteração"}
                           << QStringList{"Álvaro Lima", "Beatriz Ramos", "Carlos Souza"};
}

void TestListings::reportOfEachListing()
{
    QFETCH(QString, formClass);
    QFETCH(int, paper);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, gridTitles);
    QFETCH(QStringList, firstColumn);

    QVERIFY(open(formClass));
    searchBetel();
    QVERIFY(m_data->dialogs().texts().isEmpty());
    QCOMPARE(::gridTitles(m_form.get()), gridTitles);
    QCOMPARE(gridColumn(m_form.get(), 1), firstColumn); // the grid lists the rows in the report's order

    const report::RenderedDocument doc = m_form->document(ListingFixture::PrintedAt);
    QCOMPARE(int(doc.pageSize.id()), paper);
    const QStringList texts = allTexts(doc);
    // The first rendered text is the church name at the top of the header.
    QCOMPARE(texts.first(), QStringLiteral("Igreja Evangélica Matriz"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Igreja:")), QStringLiteral("Betel"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Distrito:")), QStringLiteral("Campo Norte"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Membro:")), QStringLiteral("Ativo"));
    QCOMPARE(valueAfter(texts, QStringLiteral("Pastor:")), QStringLiteral("Carlos Souza"));
    QVERIFY(texts.contains(title));
    // Each caption must come after the one before it, starting from the title, so the columns are
    // printed in the expected order. at ends on the last caption.
    qsizetype at = texts.indexOf(title);
    for (const QString& caption : captions) {
        const qsizetype next = texts.indexOf(caption, at + 1);
        QVERIFY2(next > at, qPrintable(caption));
        at = next;
    }
    // Only the active members of Betel, in the listing's order.
    const QStringList everyone{"Álvaro Lima",    "Beatriz Ramos", "Carlos Souza",
                               "Daniel Inativo", "Elisa Criança", "Fábio de Sião"};
    // Names after the last caption are taken as the rows. Filtering through the fixture's six
    // names skips other texts such as the count and the page number.
    QStringList names;
    for (qsizetype i = at + 1; i < texts.size(); ++i)
        if (everyone.contains(texts[i]))
            names.append(texts[i]);
    QCOMPARE(names, firstColumn);
    QVERIFY(texts.contains(QStringLiteral("Registros:  3")));
    // The date comes from the PrintedAt value passed to document(), so it is the same on every
    // run.
    QVERIFY(texts.contains(QStringLiteral("Data:  15/03/2024 10:20:30")));
    QVERIFY(texts.contains(QStringLiteral("Página:  1")));
}

void TestListings::changingAChoiceWaitsForTheNextSearch_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<bool>("changeKind");
    QTest::newRow("kind") << "TFRNome" << true;
    QTest::newRow("congregation") << "TFRNome" << false;
    // "registro" enables preview from the start, which checks that a change still turns it off
    // after a search.
    QTest::newRow("kind, preview at start") << "TFRRegistro" << true;
}

void TestListings::changingAChoiceWaitsForTheNextSearch()
{
    QFETCH(QString, formClass);
    QFETCH(bool, changeKind);

    QVERIFY(open(formClass));
    searchBetel();
    QVERIFY(m_form->previewAction()->isEnabled());
    // A successful search disables search until a choice changes.
    QVERIFY(!m_form->searchAction()->isEnabled());
    if (changeKind)
        chooseText(m_form->kindChooser(), QStringLiteral("Inativo"));
    else
        chooseText(m_form->congregationChooser(), QStringLiteral("Sião"));
    // Changing either choice disables preview and enables search again, but the old rows stay
    // until the next search.
    QVERIFY(!m_form->previewAction()->isEnabled());
    QVERIFY(m_form->searchAction()->isEnabled());
    QCOMPARE(m_form->members().recordCount(), 3); // the rows stay until the search

    m_form->searchAction()->trigger();
    QVERIFY(m_form->previewAction()->isEnabled());
    // Betel's only inactive member, or the one member of Sião.
    QCOMPARE(gridColumn(m_form.get(), 1), changeKind ? QStringList{"Daniel Inativo"} : QStringList{"Fábio de Sião"});
}

void TestListings::previewShowsTheLastSearch()
{
    QVERIFY(open(QStringLiteral("TFRNome")));
    searchBetel(QStringLiteral("Criança"));
    // Set inside the callback, so the test also fails if the preview never opened.
    bool shown = false;
    {
        const auto watch = onModal<report::ReportPreview>([&](report::ReportPreview& preview) {
            // Waits until the preview reports complete() before counting its pages.
            QTRY_VERIFY(preview.complete());
            QCOMPARE(preview.pageCount(), 1);
            shown = true;
            preview.reject();
        });
        m_form->previewAction()->trigger();
    }
    QVERIFY(shown);
    // The preview and document() both use the last search, here the "Criança" kind.
    QVERIFY(allTexts(m_form->document(ListingFixture::PrintedAt)).contains(QStringLiteral("Elisa Criança")));
}

void TestListings::recordCardPrintsEveryFieldWithNames()
{
    QVERIFY(open(QStringLiteral("TFRFixas")));
    searchBetel();
    QCOMPARE(::gridTitles(m_form.get()), (QStringList{"Registro", "Nome", "Nosso Nr", "Sx", "Estado Civil", "Fone"}));
    const report::RenderedDocument doc = m_form->document(ListingFixture::PrintedAt);
    // The three active members of Betel, in name order: Álvaro on page 0, Beatriz on page 1,
    // Carlos on page 2.
    QCOMPARE(doc.pages.size(), 3); // one card a page, in name order
    QCOMPARE(int(doc.pageSize.id()), int(QPageSize::A4));
    QVERIFY(doc.pageTexts(0).contains(QStringLiteral("Álvaro Lima")));
    QVERIFY(doc.pageTexts(2).contains(QStringLiteral("Carlos Souza")));

    const QStringList texts = doc.pageTexts(2);
    QVERIFY(texts.contains(QStringLiteral("Secretaria de igrejas - Ficha de Membros")));
    // valueAfter finds the first "Membro:", which belongs to the header block. The card's own
    // "Membro:" comes later, and the walk below reaches it because each search starts after the
    // previous caption.
    QCOMPARE(valueAfter(texts, QStringLiteral("Membro:")), QStringLiteral("Ativo")); // the header's block
    // Captions are matched as written; some, such as "Registro", "Ministério" and "Data Remoção",
    // have no colon.
    const QList<std::pair<QString, QString>> fields{{"Registro", QString::number(m_data->member("Carlos Souza"))},
                                                    {"Nome:", "Carlos Souza"},
                                                    {"Sexo:", "M"},
                                                    {"Membro:", "1"},
                                                    {"Situação:", "Comungante"},
                                                    {"Profissão:", "Pedreiro"},
                                                    {"Ministério", "Louvor"},
                                                    {"Pai:", "José Souza"},
                                                    {"Mãe:", "Ana Souza"},
                                                    {"Endereço:", "Rua B, 5"},
                                                    {"Bairro:", "Centro"},
                                                    {"Cep:", "13000-000"},
                                                    {"Cidade:", "Campinas"},
                                                    {"UF:", "SP"},
                                                    {"Fone:", "19 3333-0001"},
                                                    {"Celular:", "19 99999-0001"},
                                                    {"Data Nasc.:", "04/05/1970"},
                                                    {"Data Batismo:", "07/06/1990"},
                                                    {"Data Admissão:", "09/08/1991"},
                                                    {"Admissão por:", "Batismo"},
                                                    {"Transferido de:", "Igreja de Sumaré"},
                                                    {"Data Remoção", "02/01/2020"},
                                                    {"Removido por:", "Mudança"},
                                                    {"Última Alteração:", "12/11/2023"},
                                                    {"Obs.:", "Dizimista fiel"}};
    // After the title, each caption in reading order with its value beside it.
    qsizetype at = texts.indexOf(QStringLiteral("Secretaria de igrejas - Ficha de Membros"));
    // Each caption is searched after the previous one, and its value must be the very next text.
    // QList::value returns an empty string past the end, so a missing value fails the comparison.
    for (const auto& [caption, value] : fields) {
        const qsizetype next = texts.indexOf(caption, at + 1);
        QVERIFY2(next > at, qPrintable(caption));
        QCOMPARE(texts.value(next + 1), value);
        at = next;
    }
}

void TestListings::recordCardPhotoOrEmptyFrame()
{
    QVERIFY(open(QStringLiteral("TFRFixas")));
    searchBetel();
    const report::RenderedDocument doc = m_form->document(ListingFixture::PrintedAt);
    // Carlos names a picture; Beatriz a file that does not exist; Álvaro none.
    const auto frameAndPhoto = [&](int page) {
        // Counts rectangles of about 30 × 40 as photo frames, and images that lie inside the last
        // frame seen, with a 0.05 margin. An image drawn before any frame is not counted.
        int frames = 0, photos = 0;
        QRectF frame;
        for (const report::RenderedItem& item : doc.pages[page].items) {
            if (item.kind == report::RenderedItem::Kind::Rect && qAbs(item.rect.width() - 30) < 0.1 &&
                qAbs(item.rect.height() - 40) < 0.1) {
                ++frames;
                frame = item.rect;
            }
            if (item.kind == report::RenderedItem::Kind::Image && !frame.isNull() &&
                frame.adjusted(-0.05, -0.05, 0.05, 0.05).contains(item.rect))
                ++photos;
        }
        return std::pair{frames, photos};
    };
    // Only Carlos, on page 2, gets a picture. Beatriz's missing file and Álvaro's empty field both
    // leave an empty frame.
    QCOMPARE(frameAndPhoto(2), (std::pair{1, 1}));
    QCOMPARE(frameAndPhoto(1), (std::pair{1, 0}));
    QCOMPARE(frameAndPhoto(0), (std::pair{1, 0}));
}

QTEST_MAIN(TestListings)
#include "tst_listings.moc"
