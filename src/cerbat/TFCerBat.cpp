/*
 * Builds the certificate window: a tab for the member and front text, one for the background
 * picture and one for the back text. Each tab has a font row, and changing it restyles the
 * matching edit. The constructor opens the church, member, template and congregation data sets,
 * builds the tabs, fills the controls from the template row through loadSettings and connects
 * member selection to memberChosen. The print buttons pass frontDocument or backDocument to the
 * preview only when the database action succeeds and a document comes back. The connections and
 * settings steps use widget pointers that the build methods set, so they must come after the tabs
 * are built.
 */
#include "TFCerBat.h"

#include "datastore/Conventions.h"
#include "datastore/PlaceLookups.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cerbat {

namespace {

// Selects only rows with Membro = 1, sorted by name. The grid shows Nome; Registro and CodIgr are
// read later for the printout and the congregation lookup.
db::QueryDef activeMembers()
{
    db::QueryDef q;
    q.from = QStringLiteral("TbCad");
    q.select = {QStringLiteral("Registro"), QStringLiteral("Nome"), QStringLiteral("CodIgr")};
    q.where = db::Filter::eq(QStringLiteral("Membro"), 1);
    q.order = {db::OrderItem{QStringLiteral("Nome")}};
    return q;
}

// The buddy receives the focus when the label's mnemonic is used.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TFCerBat::TFCerBat(db::Database& db, QWidget* parent)
    : ui::Form(parent), m_db(db), m_church(db, QStringLiteral("TbIgr"), this), m_members(db, this),
      m_template(db, QStringLiteral("TbCerBat"), this), m_congregations(db, QStringLiteral("TbIgr2"), this)
{
    setObjectName(QStringLiteral("TFCerBat"));
    setWindowTitle(QStringLiteral("Certificado de Batismo"));
    // The password is registered before any of the data sets below is opened.
    m_db.registerPassword(datastore::SystemSettings::tablePassword());
    m_members.setDefinition(activeMembers());
    // The lookups over CdBairro and CdCidade are added before the congregations table is opened
    // below.
    datastore::addPlaceLookups(m_congregations, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    // All four opens run in one lambda, so an exception from one open skips those after it.
    ui::runDbAction([this] {
        m_church.open();
        m_members.open();
        m_template.open();
        m_congregations.open();
    });

    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("paginas"));
    tabs->addTab(buildNameTab(), QStringLiteral("Nome"));
    tabs->addTab(buildPictureTab(), QStringLiteral("Imagem"));
    tabs->addTab(buildBackTab(), QStringLiteral("Verso"));
    layout->addWidget(tabs);
    // pick opens the colour dialog on the current colour. An invalid result leaves the colour
    // unchanged; any other result is stored through the pointer and applyFonts restyles the edits
    // at once.
    const auto pick = [this](QColor* color) {
        const QColor chosen = ui::dialogs().chooseColor(*color);
        if (chosen.isValid()) {
            *color = chosen;
            applyFonts();
        }
    };
    // The colour buttons exist only after the build methods above have run, so these connections
    // must stay after addTab.
    connect(m_nameColorButton, &QPushButton::clicked, this, [this, pick] { pick(&m_nameColor); });
    connect(m_textColorButton, &QPushButton::clicked, this, [this, pick] { pick(&m_textColor); });
    connect(m_backColorButton, &QPushButton::clicked, this, [this, pick] { pick(&m_backColor); });
    // The baptism date starts as today's date in screen format; the secretary overwrites it.
    m_data->lineEdit()->setText(datastore::screenDate(os::clock().today()));
    // Needs both the built widgets and the opened template, so it runs only after the tabs and the
    // opens.
    loadSettings();
    // warn is true here, so a stored background path that no longer loads is reported when the
    // window opens.
    showBackground(true);
    // Scrolling the query and clicking a row both call memberChosen, which is the only place
    // m_chosen is set.
    connect(&m_members, &db::DataSet::scrolled, this, &TFCerBat::memberChosen);
    connect(m_nomes, &QAbstractItemView::clicked, this, &TFCerBat::memberChosen);
    // The sample stays empty until memberChosen puts a name in it.
    m_sample->clear();
    // Nobody is chosen until the secretary picks a name.
    m_nomes->selectionModel()->clear();
}

// Cancels an edit left pending on the template row, for example from choosing or removing a
// background. closeEvent posts such an edit when the window closes normally.
TFCerBat::~TFCerBat()
{
    if (m_template.isEditing())
        m_template.cancel();
}

// Creates the family, size and colour controls, returns them through the three out-pointers and
// returns the row. The prefix names them, for example nomeFonteCombo. Family and size changes call
// applyFonts; the colour button is connected by the constructor's pick.
QWidget* TFCerBat::fontRow(const QString& prefix, QFontComboBox** family, QComboBox** size, QPushButton** color)
{
    auto* row = new QWidget(this);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    *family = new QFontComboBox(row);
    (*family)->setObjectName(prefix + QStringLiteral("FonteCombo"));
    *size = new QComboBox(row);
    (*size)->setObjectName(prefix + QStringLiteral("TamanhoCombo"));
    // Each size carries its number as item data, which reportFont and saveTemplate read. showSize
    // appends any stored size that is not in this list.
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72})
        (*size)->addItem(QString::number(s), s);
    *color = new QPushButton(QStringLiteral("Cor"), row);
    (*color)->setObjectName(prefix + QStringLiteral("CorButton"));
    (*color)->setAutoDefault(false);
    l->addWidget(caption(QStringLiteral("Fonte"), *family, row));
    l->addWidget(*family, 1);
    l->addWidget(caption(QStringLiteral("Tamanho"), *size, row));
    l->addWidget(*size);
    l->addWidget(*color);
    connect(*family, &QFontComboBox::currentFontChanged, this, &TFCerBat::applyFonts);
    connect(*size, &QComboBox::currentIndexChanged, this, &TFCerBat::applyFonts);
    return row;
}

QWidget* TFCerBat::buildNameTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_nomes = new ui::DbGrid(&m_members, {{QStringLiteral("Nome"), QStringLiteral("Nome")}}, page);
    m_nomes->setObjectName(QStringLiteral("nomeGrid"));
    m_nomes->horizontalHeader()->setStretchLastSection(true);
    // Makes the list at least 15 default rows tall.
    m_nomes->setMinimumHeight(15 * m_nomes->verticalHeader()->defaultSectionSize());
    grid->addWidget(caption(QStringLiteral("Nome"), m_nomes, page), 0, 0);
    grid->addWidget(m_nomes, 1, 0, 1, 2);
    m_igreja = new QLabel(page);
    m_igreja->setObjectName(QStringLiteral("igrejaLabel"));
    grid->addWidget(new QLabel(QStringLiteral("Igreja"), page), 2, 0);
    grid->addWidget(m_igreja, 2, 1);
    grid->addWidget(fontRow(QStringLiteral("nome"), &m_nameFamily, &m_nameSize, &m_nameColorButton), 3, 0, 1, 2);
    m_sample = new QLabel(page);
    m_sample->setObjectName(QStringLiteral("amostraLabel"));
    m_sample->setMinimumHeight(40);
    m_sample->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_sample, 4, 0, 1, 2);
    m_data = new ui::DbDateEdit(page);
    m_data->setObjectName(QStringLiteral("dataBatismoEdit"));
    grid->addWidget(caption(QStringLiteral("Data de Batismo"), m_data, page), 5, 0);
    grid->addWidget(m_data, 5, 1, Qt::AlignLeft);
    grid->addWidget(fontRow(QStringLiteral("texto"), &m_textFamily, &m_textSize, &m_textColorButton), 6, 0, 1, 2);
    m_texto = new ui::DbRichEdit(&m_template, QStringLiteral("Texto"), page);
    m_texto->setObjectName(QStringLiteral("textoEdit"));
    m_texto->setMarkupTest([](const QString& stored) { return Qt::mightBeRichText(stored); });
    grid->addWidget(m_texto, 7, 0, 1, 2);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), page);
    imprimir->setObjectName(QStringLiteral("imprimirButton"));
    imprimir->setAutoDefault(false);
    connect(imprimir, &QPushButton::clicked, this, [this] {
        // frontDocument shows its own warnings and returns nothing when a check fails, so the
        // preview opens only for a real document.
        std::optional<report::RenderedDocument> doc;
        if (ui::runDbAction([&] { doc = frontDocument(); }) && doc)
            report::preview(*doc, this);
    });
    grid->addWidget(imprimir, 8, 1, Qt::AlignRight);
    return page;
}

QWidget* TFCerBat::buildPictureTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Read-only: the path changes only through the choose and remove buttons.
    m_moldura = new QLineEdit(page);
    m_moldura->setObjectName(QStringLiteral("molduraEdit"));
    m_moldura->setReadOnly(true);
    grid->addWidget(caption(QStringLiteral("Imagem de Fundo"), m_moldura, page), 0, 0);
    grid->addWidget(m_moldura, 0, 1);
    auto* escolher = new QToolButton(page);
    escolher->setObjectName(QStringLiteral("escolherImagemButton"));
    escolher->setToolTip(QStringLiteral("Escolher Imagem de Fundo"));
    escolher->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* remover = new QToolButton(page);
    remover->setObjectName(QStringLiteral("removerImagemButton"));
    remover->setToolTip(QStringLiteral("Remover Imagem"));
    remover->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(escolher, &QToolButton::clicked, this, &TFCerBat::chooseBackground);
    connect(remover, &QToolButton::clicked, this, &TFCerBat::removeBackground);
    grid->addWidget(escolher, 0, 2);
    grid->addWidget(remover, 0, 3);
    m_preview = new QLabel(page);
    m_preview->setObjectName(QStringLiteral("molduraPreview"));
    // showBackground scales the picture to this label's size and keeps its proportions.
    m_preview->setMinimumSize(380, 280);
    m_preview->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_preview, 1, 0, 1, 4);
    return page;
}

QWidget* TFCerBat::buildBackTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_voto = new ui::DbRichEdit(&m_template, QStringLiteral("Voto"), page);
    m_voto->setObjectName(QStringLiteral("votoEdit"));
    m_voto->setMarkupTest([](const QString& stored) { return Qt::mightBeRichText(stored); });
    layout->addWidget(caption(QStringLiteral("Voto (verso)"), m_voto, page));
    layout->addWidget(m_voto, 1);
    layout->addWidget(fontRow(QStringLiteral("verso"), &m_backFamily, &m_backSize, &m_backColorButton));
    auto* verso = new QPushButton(QStringLiteral("Verso"), page);
    verso->setObjectName(QStringLiteral("versoButton"));
    verso->setAutoDefault(false);
    connect(verso, &QPushButton::clicked, this, [this] {
        std::optional<report::RenderedDocument> doc;
        // backDocument has no checks, so only a failed database action stops this preview.
        if (ui::runDbAction([&] { doc = backDocument(); }) && doc)
            report::preview(*doc, this);
    });
    layout->addWidget(verso, 0, Qt::AlignRight);
    return page;
}

} // namespace cerbat
