/*
 * Edits the birthday-letter templates stored in TbAniCar and prints the letters for the list of
 * people passed in. The editors and the navigator are bound to m_templates, and each template row
 * also carries font family and size columns for the salutations and the message. showFonts applies
 * those fonts to the editors whenever the row scrolls or a font is chosen. currentTemplate()
 * combines the current row with the form-local alignment, and document() passes that template, the
 * church header and m_people to BirthdayLetter for preview or direct printing. In a consult-only
 * run the navigator and the print controls are locked, and printing is also disabled while a row
 * is being edited.
 */
#include "TFCartaAniv.h"

#include "TemplateFont.h"
#include "forms/ConsultOnly.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPrint.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

// Column names for the font family and size, shared by currentTemplate and the font choosers so
// that reads and writes hit the same columns.
const QString kSaudFont = QStringLiteral("SaudFont");
const QString kSaudSize = QStringLiteral("SuadSize");
const QString kTextFont = QStringLiteral("TextFont");
const QString kTextSize = QStringLiteral("TextSize");

} // namespace

// The order of steps matters here. buildToolbar fills m_printButtons before the locked list is
// assembled. The before-post and before-delete hooks are installed before the table opens.
// showFonts runs after open so the first row's fonts are already shown.
TFCartaAniv::TFCartaAniv(db::Database& db, QList<datastore::BirthdayPerson> people, QWidget* parent)
    : ui::Form(parent), m_db(db), m_people(std::move(people)), m_templates(db, QStringLiteral("TbAniCar"), this)
{
    setObjectName(QStringLiteral("TFCartaAniv"));
    setWindowTitle(QStringLiteral("Carta aos Aniversariantes"));
    resize(640, 460);
    m_templates.setOrder({QStringLiteral("Reg")});

    auto* layout = new QVBoxLayout(this);
    // buildMenus returns a QWidget, so the cast recovers the QMenuBar that setMenuBar needs.
    layout->setMenuBar(qobject_cast<QMenuBar*>(buildMenus()));
    layout->addWidget(buildToolbar());

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    auto* saudacoes = new QWidget(m_tabs);
    auto* form = new QFormLayout(saudacoes);
    auto* saudF = new ui::DbEdit(&m_templates, QStringLiteral("SaudF"), saudacoes);
    saudF->setObjectName(QStringLiteral("saudFEdit"));
    auto* saudM = new ui::DbEdit(&m_templates, QStringLiteral("SaudM"), saudacoes);
    saudM->setObjectName(QStringLiteral("saudMEdit"));
    form->addRow(QStringLiteral("Saudação Feminia"), saudF);
    form->addRow(QStringLiteral("Saudação Masculina"), saudM);
    // Kept so showFonts can restyle both salutation editors together.
    m_salutations = {saudF, saudM};
    m_tabs->addTab(saudacoes, QStringLiteral("Saudações"));
    m_mensagem = new ui::DbMemo(&m_templates, QStringLiteral("Text"), m_tabs);
    m_mensagem->setObjectName(QStringLiteral("textMemo"));
    m_tabs->addTab(m_mensagem, QStringLiteral("Mensagem"));
    layout->addWidget(m_tabs, 1);

    m_navigator = new ui::DbNavigator(&m_templates, ui::DbNavigator::allButtons(), this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setVisibleButtons(
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel});
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);

    // Posting in a consult-only run is refused by throwing Abort, which cancels the post.
    m_templates.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
    });
    m_templates.onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
    });
    // Entering or leaving edit mode re-evaluates the print controls, because printing uses the
    // saved row.
    connect(&m_templates, &db::DataSet::stateChanged, this, [this] { updatePrintButtons(); });
    // Each row has its own fonts, so moving to another row reapplies them to the editors.
    connect(&m_templates, &db::DataSet::scrolled, this, [this] { showFonts(); });
    ui::runDbAction([this] { m_templates.open(); });
    showFonts();
    QList<QWidget*> locked{m_navigator};
    for (QToolButton* b : m_printButtons)
        locked.append(b);
    // The stored result also gates the font choosers and updatePrintButtons after construction.
    m_consultOnly = forms::lockIfConsultOnly(m_db, locked);
    updatePrintButtons();
}

TFCartaAniv::~TFCartaAniv()
{
    m_templates.close();
}

// An empty list is refused with a message, and no form is created.
void TFCartaAniv::open(db::Database& db, const QList<datastore::BirthdayPerson>& people, QWidget* parent)
{
    if (people.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão"));
        return;
    }
    ui::Form::run(new TFCartaAniv(db, people, parent));
}

QWidget* TFCartaAniv::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu* saudacao = bar->addMenu(QStringLiteral("Saudação"));
    saudacao->addAction(QStringLiteral("Fonte"), this, &TFCartaAniv::chooseSalutationFont);
    QMenu* mensagem = bar->addMenu(QStringLiteral("Mensagem"));
    QMenu* alinhamento = mensagem->addMenu(QStringLiteral("Alinhamento"));
    alinhamento->addAction(QStringLiteral("Centro"), this, [this] { setAlignment(report::Align::Center); });
    alinhamento->addAction(QStringLiteral("Esquerda"), this, [this] { setAlignment(report::Align::Left); });
    alinhamento->addAction(QStringLiteral("Direita"), this, [this] { setAlignment(report::Align::Right); });
    mensagem->addAction(QStringLiteral("Fonte"), this, &TFCartaAniv::chooseMessageFont);
    QMenu* impressao = bar->addMenu(QStringLiteral("Impressão"));
    // The menu's print actions are kept alongside the toolbar buttons so updatePrintButtons
    // enables and disables both sets together.
    m_printActions = {impressao->addAction(QStringLiteral("Imprimir"), this, &TFCartaAniv::imprimir),
                      impressao->addAction(QStringLiteral("Visualizar"), this, &TFCartaAniv::visualizar)};
    bar->addAction(QStringLiteral("Sair"), this, &QDialog::close);
    return bar;
}

QWidget* TFCartaAniv::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* preview = forms::addToolButton(bar, QStringLiteral("Visualizar impressão"), "visualizarButton",
                                                QStyle::SP_FileDialogDetailedView);
    QToolButton* print =
        forms::addToolButton(bar, QStringLiteral("Imprimir"), "imprimirButton", QStyle::SP_DialogSaveButton);
    QToolButton* font =
        forms::addToolButton(bar, QStringLiteral("Fonte"), "fonteButton", QStyle::SP_FileDialogInfoView);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    m_printButtons = {preview, print};
    connect(preview, &QToolButton::clicked, this, &TFCartaAniv::visualizar);
    connect(print, &QToolButton::clicked, this, &TFCartaAniv::imprimir);
    connect(font, &QToolButton::clicked, this, &TFCartaAniv::chooseFont);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

// Printing reads the saved template: not while it is being edited, never in a consult-only run.
void TFCartaAniv::updatePrintButtons()
{
    const bool enabled = !m_consultOnly && !m_templates.isEditing();
    for (QToolButton* b : m_printButtons)
        b->setEnabled(enabled);
    for (QAction* a : m_printActions)
        a->setEnabled(enabled);
}

// Text and fonts come from the current row, but the alignment comes from m_align. m_align is not
// stored in the table, so it starts as Left each time the form opens.
BirthdayLetter::Template TFCartaAniv::currentTemplate() const
{
    BirthdayLetter::Template t;
    t.saudF = m_templates.asString(QStringLiteral("SaudF"));
    t.saudM = m_templates.asString(QStringLiteral("SaudM"));
    t.text = m_templates.asString(QStringLiteral("Text"));
    // Converts the stored family name and point size into the report's font. showFonts converts
    // that back into a screen font for the editors.
    t.salutationFont = templatefont::reportFont(m_templates.asString(kSaudFont), m_templates.asInt(kSaudSize));
    t.messageFont = templatefont::reportFont(m_templates.asString(kTextFont), m_templates.asInt(kTextSize));
    t.align = m_align;
    return t;
}

void TFCartaAniv::showFonts()
{
    const BirthdayLetter::Template t = currentTemplate();
    for (QWidget* w : m_salutations)
        w->setFont(templatefont::screenFont(t.salutationFont));
    m_mensagem->setFont(templatefont::screenFont(t.messageFont));
}

// Stores the alignment for printing and mirrors it on the message editor through its default text
// option. Any value other than Center or Right shows as left-aligned.
void TFCartaAniv::setAlignment(report::Align align)
{
    m_align = align;
    QTextOption option = m_mensagem->document()->defaultTextOption();
    option.setAlignment(align == report::Align::Center  ? Qt::AlignHCenter
                        : align == report::Align::Right ? Qt::AlignRight
                                                        : Qt::AlignLeft);
    m_mensagem->document()->setDefaultTextOption(option);
}

// Tab index 0 is the "Saudações" page, because it is added first in the constructor.
void TFCartaAniv::chooseFont()
{
    if (m_tabs->currentIndex() == 0)
        chooseSalutationFont();
    else
        chooseMessageFont();
}

// The font dialog opens even in a consult-only run or on an empty table, but its result is then
// discarded. Otherwise the row is put into edit mode if it is not already, and the family and size
// are set without posting. Edit mode disables printing until the row is posted through the
// navigator.
void TFCartaAniv::chooseSalutationFont()
{
    const BirthdayLetter::Template t = currentTemplate();
    const std::optional<QFont> chosen = ui::dialogs().chooseFont(templatefont::screenFont(t.salutationFont));
    if (!chosen || m_consultOnly || m_templates.isEmpty())
        return;
    ui::runDbAction([&] {
        if (!m_templates.isEditing())
            m_templates.edit();
        m_templates.setValue(kSaudFont, chosen->family());
        m_templates.setValue(kSaudSize, chosen->pointSize());
    });
    // Reapplies the fonts read back from the row, so the editors show the new choice at once.
    showFonts();
}

// Works like chooseSalutationFont but writes the message font columns.
void TFCartaAniv::chooseMessageFont()
{
    const BirthdayLetter::Template t = currentTemplate();
    const std::optional<QFont> chosen = ui::dialogs().chooseFont(templatefont::screenFont(t.messageFont));
    if (!chosen || m_consultOnly || m_templates.isEmpty())
        return;
    ui::runDbAction([&] {
        if (!m_templates.isEditing())
            m_templates.edit();
        m_templates.setValue(kTextFont, chosen->family());
        m_templates.setValue(kTextSize, chosen->pointSize());
    });
    showFonts();
}

// The church header and the print time are read again on every call, so each preview or print
// reflects the current data.
report::RenderedDocument TFCartaAniv::document()
{
    return BirthdayLetter::document(datastore::ChurchHeader::church(m_db), currentTemplate(), m_people,
                                    os::clock().now());
}

void TFCartaAniv::visualizar()
{
    report::RenderedDocument doc;
    // Preview opens only when building the document succeeded inside runDbAction.
    if (ui::runDbAction([&] { doc = document(); }))
        report::preview(doc, this);
}

void TFCartaAniv::imprimir()
{
    report::RenderedDocument doc;
    if (!ui::runDbAction([&] { doc = document(); }))
        return;
    // printDirect prints through this printer. If it reports failure, the user only gets a
    // message.
    QPrinter printer(QPrinter::HighResolution);
    if (!report::printDirect(doc, printer))
        ui::dialogs().information(QStringLiteral("Não foi possível imprimir!"));
}

} // namespace letters
