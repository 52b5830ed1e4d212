/*
 * Prints a presentation letter for one member of a chosen congregation. Picking a congregation in
 * LookupIgreja refilters the read-only TbCad member table. A member is then chosen through a grid
 * that "Lista" shows and hides, and the name edit bound to the same table displays the current
 * member. The salutation and text come from the current TbCrtApr template row, edited below the
 * grid. document() collects the member's displayed fields, the profile signatures and the church
 * header into PresentationLetter, and imprimir previews the result. In a consult-only run the
 * navigator, the list buttons and the print button are locked.
 */
#include "TFCartaApres.h"

#include "PresentationLetter.h"
#include "datastore/PlaceLookups.h"
#include "forms/ConsultOnly.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

TFCartaApres::TFCartaApres(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_templates(dm.database(), QStringLiteral("TbCrtApr"), this),
      m_members(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFCartaApres"));
    setWindowTitle(QStringLiteral("Carta de Apresentação"));
    resize(760, 540);
    m_templates.setOrder({QStringLiteral("Reg")});
    m_members.setReadOnly(true);
    m_members.setOrder({QStringLiteral("Nome")});
    datastore::addPlaceLookups(m_members, QStringLiteral("CdBai"), QStringLiteral("CdCidade"));
    m_members.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 0)); // nobody until a congregation is chosen

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(buildMember());
    // Each pair is a column name followed by its heading. The grid starts hidden, and a
    // double-click closes it, leaving the grid's current row as the member the name edit shows.
    m_grid = new ui::DbGrid(&m_members,
                            {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                             {QStringLiteral("Nome"), QStringLiteral("Nome")},
                             {QStringLiteral("Endereco"), QStringLiteral("Endereço")},
                             {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                             {QStringLiteral("UF"), QStringLiteral("UF")},
                             {QStringLiteral("Fone"), QStringLiteral("Fone")},
                             {QStringLiteral("CPF"), QStringLiteral("CPF")},
                             {QStringLiteral("RGI"), QStringLiteral("RGI")},
                             {QStringLiteral("DataAdmissao"), QStringLiteral("Data Admissão")}},
                            this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->setToolTip(QStringLiteral("ESC para sair"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->hide();
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { m_grid->hide(); });
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildTemplate(), 1);

    // Posting and deleting templates are refused in a consult-only run by throwing Abort.
    m_templates.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort{true};
    });
    m_templates.onBeforeDelete(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database()))
            throw db::Abort();
    });
    // Both tables are opened in one action, so a failure reports once.
    ui::runDbAction([this] {
        m_templates.open();
        m_members.open();
    });
    forms::lockIfConsultOnly(m_dm.database(), {m_navigator, m_lista, m_imprimir, m_listaNome});
}

TFCartaApres::~TFCartaApres()
{
    // The member table is closed before the template table, the reverse of the order they were
    // opened in.
    m_members.close();
    m_templates.close();
}

QWidget* TFCartaApres::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_lista = forms::addToolButton(bar, QStringLiteral("Lista"), "listaButton", QStyle::SP_FileDialogListView);
    m_imprimir = forms::addToolButton(bar, QStringLiteral("Imprimir"), "imprimirButton", QStyle::SP_DialogSaveButton);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(m_lista, &QToolButton::clicked, this, &TFCartaApres::lista);
    connect(m_imprimir, &QToolButton::clicked, this, &TFCartaApres::imprimir);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

QWidget* TFCartaApres::buildMember()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_selector = new forms::LookupIgreja(m_dm, box);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(300);
    m_selector->setCurrentIndex(-1); // the letter's congregation is chosen here, not taken from the run
    // The congregation is recorded before the refilter, so lista and hasMember treat it as chosen
    // even if the refilter fails.
    connect(m_selector, &forms::LookupIgreja::picked, this, [this](int reg2) {
        m_congregation = reg2;
        ui::runDbAction([&] { m_members.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2)); });
    });
    form->addRow(QStringLiteral("Igreja:"), m_selector);
    auto* line = new QHBoxLayout;
    m_nome = new ui::DbEdit(&m_members, QStringLiteral("Nome"), box);
    m_nome->setObjectName(QStringLiteral("nomeEdit"));
    // The name cannot be typed in; a member is chosen only through the grid.
    m_nome->setReadOnly(true);
    m_listaNome = forms::makeToolButton(box, QStringLiteral("Lista"), "listaNomeButton", QStyle::SP_FileDialogListView);
    connect(m_listaNome, &QToolButton::clicked, this, &TFCartaApres::lista);
    line->addWidget(m_nome, 1);
    line->addWidget(m_listaNome);
    form->addRow(QStringLiteral("Nome"), line);
    return box;
}

QWidget* TFCartaApres::buildTemplate()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    auto* saudacao = new ui::DbEdit(&m_templates, QStringLiteral("Saudacao"), box);
    saudacao->setObjectName(QStringLiteral("saudacaoEdit"));
    form->addRow(QStringLiteral("Saudação"), saudacao);
    auto* texto = new ui::DbMemo(&m_templates, QStringLiteral("Text"), box);
    texto->setObjectName(QStringLiteral("textMemo"));
    form->addRow(QStringLiteral("Texto"), texto);
    layout->addLayout(form, 1);
    m_navigator = new ui::DbNavigator(&m_templates, ui::DbNavigator::allButtons(), box);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setVisibleButtons(
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel});
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    return box;
}

bool TFCartaApres::listShown() const
{
    return m_grid->isVisible();
}

// All three conditions must hold: a congregation is picked, its filtered member list is not empty,
// and the current member has a name. For example, a congregation with no members gives false, and
// document() answers "Para qual membro?".
bool TFCartaApres::hasMember() const
{
    return m_congregation > 0 && !m_members.isEmpty() && !m_members.asString(QStringLiteral("Nome")).isEmpty();
}

// The list is refused until a congregation is chosen, because until then the filter on CodIgr = 0
// shows nobody. Otherwise each call toggles the grid and focuses it when it is shown.
void TFCartaApres::lista()
{
    if (m_congregation <= 0) {
        ui::dialogs().information(QStringLiteral("Ops! Qual a igreja?"));
        m_selector->setFocus();
        return;
    }
    m_grid->setVisible(!m_grid->isVisible());
    if (m_grid->isVisible())
        m_grid->setFocus();
}

// Escape closes only the grid while it is open. Any other key, or Escape with the grid hidden,
// goes to the base form.
void TFCartaApres::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_grid->isVisible()) {
        m_grid->hide();
        return;
    }
    ui::Form::keyPressEvent(event);
}

// Returns nullopt when no member is selected, and also when building fails inside runDbAction,
// because doc is then never assigned.
std::optional<report::RenderedDocument> TFCartaApres::document()
{
    if (!hasMember()) {
        ui::dialogs().information(QStringLiteral("Para qual membro?"));
        return std::nullopt;
    }
    std::optional<report::RenderedDocument> doc;
    ui::runDbAction([&] {
        const auto text = [&](const char* field) { return m_members.displayText(QLatin1String(field)); };
        // The order must match Member's fields: Cidade fills municipio and RGI fills rg.
        // displayText gives the values as formatted for display rather than as raw column data.
        PresentationLetter::Member member{text("Nome"), text("DataAdmissao"), text("Endereco"), text("Cidade"),
                                          text("UF"),   text("CPF"),          text("RGI"),      text("Fone")};
        doc = PresentationLetter::document(datastore::ChurchHeader::church(m_dm.database()),
                                           PresentationLetter::signatures(m_dm.database()), member,
                                           m_templates.asString(QStringLiteral("Saudacao")),
                                           m_templates.asString(QStringLiteral("Text")), os::clock().now());
    });
    return doc;
}

// Only previews; nothing is sent to a printer directly. Nothing happens after a refusal, beyond
// the message document() already showed.
void TFCartaApres::imprimir()
{
    if (const std::optional<report::RenderedDocument> doc = document())
        report::preview(*doc, this);
}

} // namespace letters
