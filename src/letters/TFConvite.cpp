/*
 * Edits the invitations in TbConvt and renders them through Invitation::document. Each record
 * stores its heading font and its text font as three fields apiece: family, colour as text, and
 * size. storedFont turns those fields into report fonts, and showFonts copies them onto the
 * heading edit and text memo whenever the record scrolls or a field changes. One format menu,
 * reached from the Fonte button and from the context menu of both text widgets, writes those
 * fields, first putting the record into edit. Alignment lives only in m_align, not in the table,
 * and is passed to content() with the stored fields.
 */
#include "TFConvite.h"

#include "TemplateFont.h"
#include "forms/ConsultOnly.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPrint.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QMenu>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

// Number of invitations per sheet. It is checked before every post and passed on as perSheet.
const QString kFormato = QStringLiteral("Formato");
const QString kDefaultFont = QStringLiteral("MS Sans Serif");

// Column names for one part's font: family, colour and size.
struct FontFields {
    QString font, color, size;
};

// Heading maps to the Cab columns; any other part maps to the Tex columns.
FontFields fieldsOf(TFConvite::Part part)
{
    if (part == TFConvite::Part::Heading)
        return {QStringLiteral("CabFont"), QStringLiteral("CabCor"), QStringLiteral("CabSize")};
    return {QStringLiteral("TexFont"), QStringLiteral("TexCor"), QStringLiteral("TexSize")};
}

// Reads the part's three columns from the current row. kDefaultFont and 8, the values new records
// start with, are passed alongside.
report::ReportFont storedFont(const db::DataSet& table, TFConvite::Part part)
{
    const FontFields f = fieldsOf(part);
    return templatefont::reportFont(table.asString(f.font), table.asInt(f.size), table.asString(f.color), kDefaultFont,
                                    8);
}

} // namespace

TFConvite::TFConvite(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_convites(dm.database(), QStringLiteral("TbConvt"), this)
{
    setObjectName(QStringLiteral("TFConvite"));
    setWindowTitle(QStringLiteral("Carta Convite"));
    resize(640, 480);
    m_convites.setOrder({QStringLiteral("Reg")});

    auto* layout = new QVBoxLayout(this);
    // Built before the toolbar because buildToolbar attaches this menu to the Fonte button; built
    // later, the button would get a null menu.
    m_format = buildFormatMenu();
    layout->addWidget(buildToolbar());
    auto* fields = new QFormLayout;
    // Reg is shown but cannot be typed into or tabbed to.
    auto* reg = new ui::DbEdit(&m_convites, QStringLiteral("Reg"), this);
    reg->setObjectName(QStringLiteral("regEdit"));
    reg->setReadOnly(true);
    reg->setFocusPolicy(Qt::NoFocus);
    reg->setMaximumWidth(90);
    fields->addRow(QStringLiteral("Reg"), reg);
    m_cabecalho = new ui::DbEdit(&m_convites, QStringLiteral("Cabecalho"), this);
    m_cabecalho->setObjectName(QStringLiteral("cabecalhoEdit"));
    fields->addRow(QStringLiteral("Cabecalho"), m_cabecalho);
    m_texto = new ui::DbMemo(&m_convites, QStringLiteral("Texto"), this);
    m_texto->setObjectName(QStringLiteral("textoMemo"));
    fields->addRow(QStringLiteral("Texto"), m_texto);
    auto* data = new ui::DbDateEdit(&m_convites, QStringLiteral("Data"), this);
    data->setObjectName(QStringLiteral("dataEdit"));
    fields->addRow(QStringLiteral("Data"), data);
    auto* formato = new ui::DbEdit(&m_convites, kFormato, this);
    formato->setObjectName(QStringLiteral("formatoEdit"));
    formato->setMaximumWidth(60);
    fields->addRow(QStringLiteral("Qtd. p/ Folha"), formato);
    layout->addLayout(fields, 1);
    // Both text widgets open the same format menu, placed at the click point converted to screen
    // coordinates.
    for (QWidget* box : {static_cast<QWidget*>(m_cabecalho), static_cast<QWidget*>(m_texto)}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& at) { m_format->exec(box->mapToGlobal(at)); });
    }

    // Created with every button, then narrowed to the nine shown. The nine hints follow those nine
    // in order.
    auto* navigator = new ui::DbNavigator(&m_convites, ui::DbNavigator::allButtons(), this);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setVisibleButtons(
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel});
    navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                         QStringLiteral("Último"), QStringLiteral("Novo"), QStringLiteral("Deletar"),
                         QStringLiteral("Alterar"), QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    // Both parts of a new invitation start at kDefaultFont, colour text "0" and size 8, so
    // storedFont always finds values to read.
    m_convites.onNewRecord(this, [](db::DataSet& ds) {
        for (TFConvite::Part part : {TFConvite::Part::Heading, TFConvite::Part::Text}) {
            const FontFields f = fieldsOf(part);
            ds.setValue(f.font, kDefaultFont);
            ds.setValue(f.color, QStringLiteral("0"));
            ds.setValue(f.size, 8);
        }
    });
    // Example: Formato 5, or an empty Formato, shows the 1-to-4 message and aborts the post.
    m_convites.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
        // The sheet has room for one to four: anything else stays on the screen to be put right.
        if (ds.isNull(kFormato) || !Invitation::validPerSheet(ds.asInt(kFormato))) {
            ui::dialogs().information(QStringLiteral("Qtd. p/ Folha deve ser de 1 a 4!"));
            throw db::Abort();
        }
    });
    // Deleting is refused in consult-only mode, like posting.
    m_convites.onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
    });
    // Any field change repaints the fonts, including the font fields written by chooseFont and
    // chooseColor.
    connect(&m_convites, &db::DataSet::scrolled, this, [this] { showFonts(); });
    connect(&m_convites, &db::DataSet::fieldChanged, this, [this] { showFonts(); });
    // Opens the table and moves to the record with the highest Reg.
    ui::runDbAction([this] {
        m_convites.open();
        m_convites.last();
    });
    // Called once directly so the widgets show the first record's fonts even if no signal fired
    // during opening.
    showFonts();
}

TFConvite::~TFConvite()
{
    m_convites.close();
}

QMenu* TFConvite::buildFormatMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("formatoMenu"));
    QMenu* heading = menu->addMenu(QStringLiteral("Cabeçalho"));
    heading->addAction(QStringLiteral("Fonte"), this, [this] { chooseFont(Part::Heading); });
    heading->addAction(QStringLiteral("Cor"), this, [this] { chooseColor(Part::Heading); });
    QMenu* text = menu->addMenu(QStringLiteral("Texto"));
    text->addAction(QStringLiteral("Fonte"), this, [this] { chooseFont(Part::Text); });
    text->addAction(QStringLiteral("Cor"), this, [this] { chooseColor(Part::Text); });
    QMenu* align = menu->addMenu(QStringLiteral("Alinhamento"));
    align->addAction(QStringLiteral("Esquerda"), this, [this] { setAlignment(report::Align::Left); });
    align->addAction(QStringLiteral("Centro"), this, [this] { setAlignment(report::Align::Center); });
    align->addAction(QStringLiteral("Direita"), this, [this] { setAlignment(report::Align::Right); });
    return menu;
}

QWidget* TFConvite::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* font =
        forms::addToolButton(bar, QStringLiteral("Fonte"), "fonteButton", QStyle::SP_FileDialogInfoView);
    font->setMenu(m_format);
    font->setPopupMode(QToolButton::InstantPopup);
    QToolButton* preview =
        forms::addToolButton(bar, QStringLiteral("Visualizar"), "visualizarButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* print =
        forms::addToolButton(bar, QStringLiteral("imprimir"), "imprimirButton", QStyle::SP_DialogSaveButton);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(preview, &QToolButton::clicked, this, &TFConvite::visualizar);
    connect(print, &QToolButton::clicked, this, &TFConvite::imprimir);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

// The colour is applied through a style sheet built from the colour's name, e.g. "color: #ff0000".
void TFConvite::showFonts()
{
    const report::ReportFont heading = storedFont(m_convites, Part::Heading);
    const report::ReportFont text = storedFont(m_convites, Part::Text);
    m_cabecalho->setFont(templatefont::screenFont(heading));
    m_cabecalho->setStyleSheet(QStringLiteral("color: %1").arg(heading.color.name()));
    m_texto->setFont(templatefont::screenFont(text));
    m_texto->setStyleSheet(QStringLiteral("color: %1").arg(text.color.name()));
}

// The dialog starts from the stored font. It stops when cancelled, or when there is no record and
// none is being entered; otherwise the record goes into edit and family, colour and size are
// written.
void TFConvite::chooseFont(Part part)
{
    const std::optional<QFont> chosen =
        ui::dialogs().chooseFont(templatefont::screenFont(storedFont(m_convites, part)));
    if (!chosen || m_convites.isEmpty() && !m_convites.isEditing())
        return;
    const FontFields f = fieldsOf(part);
    ui::runDbAction([&] {
        if (!m_convites.isEditing())
            m_convites.edit();
        m_convites.setValue(f.font, chosen->family());
        m_convites.setValue(f.color, templatefont::colorToText(storedFont(m_convites, part).color));
        m_convites.setValue(f.size, chosen->pointSize());
    });
    showFonts();
}

// An invalid colour from the dialog ends the action, as does having no record to write to. Only
// the part's colour column changes.
void TFConvite::chooseColor(Part part)
{
    const QColor chosen = ui::dialogs().chooseColor(storedFont(m_convites, part).color);
    if (!chosen.isValid() || m_convites.isEmpty() && !m_convites.isEditing())
        return;
    ui::runDbAction([&] {
        if (!m_convites.isEditing())
            m_convites.edit();
        m_convites.setValue(fieldsOf(part).color, templatefont::colorToText(chosen));
    });
    showFonts();
}

// Changes only the memo's display and m_align. Nothing is written to the table, so the alignment
// carries over when the record changes. Example: Center maps to Qt::AlignHCenter.
void TFConvite::setAlignment(report::Align align)
{
    m_align = align;
    QTextOption option = m_texto->document()->defaultTextOption();
    option.setAlignment(align == report::Align::Center  ? Qt::AlignHCenter
                        : align == report::Align::Right ? Qt::AlignRight
                                                        : Qt::AlignLeft);
    m_texto->document()->setDefaultTextOption(option);
}

// Gathers the current record's heading, text, fonts and Formato together with the on-screen
// alignment.
Invitation::Content TFConvite::content() const
{
    Invitation::Content c;
    c.cabecalho = m_convites.asString(QStringLiteral("Cabecalho"));
    c.texto = m_convites.asString(QStringLiteral("Texto"));
    c.headingFont = storedFont(m_convites, Part::Heading);
    c.textFont = storedFont(m_convites, Part::Text);
    c.align = m_align;
    c.perSheet = m_convites.asInt(kFormato);
    return c;
}

// Combines the church header, the current invitation and the current time.
report::RenderedDocument TFConvite::document()
{
    return Invitation::document(datastore::ChurchHeader::church(m_dm.database()), content(), os::clock().now());
}

// An empty table stops at the message. A failed database read shows no preview.
void TFConvite::visualizar()
{
    if (m_convites.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return;
    }
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = document(); }))
        report::preview(doc, this);
}

// Unlike preview, this also reports a print that printDirect says failed.
void TFConvite::imprimir()
{
    if (m_convites.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return;
    }
    report::RenderedDocument doc;
    if (!ui::runDbAction([&] { doc = document(); }))
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!report::printDirect(doc, printer))
        ui::dialogs().information(QStringLiteral("Não foi possível imprimir!"));
}

} // namespace letters
