/*
 * Builds and runs the visitor register of one congregation. Four tables open here: visitors,
 * planned activities, history and activity kinds. The congregation selector limits the visitors
 * through CdIgr2. Plans and history are detail tables of the visitor, linked from CodVis to
 * CdVisita; their new rows take the visitor's code, and plans also take its congregation, and a
 * new row is refused while the visitor is unsaved. Toolbar buttons and grid double-clicks open the
 * report, activity-kind, plan and history forms on this form's tables. After the report and
 * activity-kind forms close, the tables they can affect are read again.
 */
#include "TFCadVisitas.h"

#include "TFPrintVisitas.h"
#include "TFVisAtiv.h"
#include "TFVisitaHistor.h"
#include "TFVisitaPed.h"
#include "datastore/PlaceLookups.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

// kCodVis is the visitor's key; kCdVisita is the column in plans and history that holds it.
const QString kCodVis = QStringLiteral("CodVis");
const QString kCdVisita = QStringLiteral("CdVisita");
const QString kNoCongregation = QStringLiteral("Defina a igreja para o cadastro!");

} // namespace

TFCadVisitas::TFCadVisitas(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_visitas(dm.database(), QStringLiteral("TbVisita"), this),
      m_pedidos(dm.database(), QStringLiteral("TbVisPed"), this),
      m_historico(dm.database(), QStringLiteral("TbVisitb"), this),
      m_atividades(dm.database(), QStringLiteral("TbVisAtv"), this)
{
    setObjectName(QStringLiteral("TFCadVisitas"));
    setWindowTitle(QStringLiteral("Cadastro de Visitas"));
    resize(900, 640);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    // The scope has to exist before setUpTables, which restricts the visitor table through it.
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(kNoCongregation);
    setUpTables();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(buildTop());
    layout->addWidget(buildFields());
    m_navigator = ui::DbNavigator::moving(&m_visitas, this);
    layout->addWidget(m_navigator);
    layout->addWidget(buildFollowUp(), 1);

    // Add moves focus to the visit-date box that buildFields stores.
    m_toolbar->setFocusTarget(m_dataVisita);
    QList<QWidget*> browseOnly{m_navigator, m_pesquisa};
    // These names must match the ones given in buildToolbar; if one does not, findChild returns
    // null and that null goes into the list.
    for (const char* name : {"relatorioButton", "listaAtividadeButton", "agendaButton", "historicoButton"})
        browseOnly.append(findChild<QToolButton*>(QLatin1String(name)));
    m_toolbar->setBrowseOnly(browseOnly);
}

TFCadVisitas::~TFCadVisitas()
{
    // Closing abandons what was left unsaved.
    m_pedidos.close();
    m_historico.close();
    // The kinds table is closed last, after the visitors and their two detail tables.
    m_visitas.close();
    m_atividades.close();
}

void TFCadVisitas::setUpTables()
{
    m_visitas.setOrder({QStringLiteral("Nome")});
    // Bairro and cidade codes get lookups, and the scope limits visitors to the chosen
    // congregation by CdIgr2.
    datastore::addPlaceLookups(m_visitas, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    m_scope->restrictTable(m_visitas, QStringLiteral("CdIgr2"));

    m_atividades.setOrder({QStringLiteral("Atividade")});

    // Plans sort by date, then time, then Reg; history sorts by date, then Reg.
    m_pedidos.setOrder(QStringList{QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Reg")});
    m_pedidos.setMasterLink(&m_visitas, {kCodVis}, {kCdVisita});
    // The plan's Atividade shows the TbVisAtv name whose CodAtiv equals the row's CdAtividade.
    m_pedidos.addLookup(QStringLiteral("Atividade"), QStringLiteral("CdAtividade"), QStringLiteral("TbVisAtv"),
                        QStringLiteral("CodAtiv"), QStringLiteral("Atividade"));
    m_historico.setOrder(QStringList{QStringLiteral("Data"), QStringLiteral("Reg")});
    m_historico.setMasterLink(&m_visitas, {kCodVis}, {kCdVisita});
    // Registered as details, plans and history follow the current visitor.
    m_visitas.addDetail(&m_pedidos);
    m_visitas.addDetail(&m_historico);

    // A follow-up row belongs to a visitor that is saved; planned ones also carry the visitor's congregation.
    const auto needsVisitor = [this](db::DataSet& ds) {
        // A visitor being inserted is refused, but one in Edit passes, because its CodVis already
        // exists.
        if (m_visitas.isEmpty() || m_visitas.isNull(kCodVis) || m_visitas.state() == db::DataSet::State::Insert) {
            ui::dialogs().information(QStringLiteral("Salve o visitante antes das atividades!"));
            throw db::Abort();
        }
        ds.setValue(kCdVisita, m_visitas.value(kCodVis));
    };
    m_pedidos.onNewRecord(this, [this, needsVisitor](db::DataSet& ds) {
        needsVisitor(ds);
        // A new plan starts with AtivOk false and the visitor's CdIgr2.
        ds.setValue(QStringLiteral("AtivOk"), false);
        ds.setValue(QStringLiteral("CdIgr2"), m_visitas.value(QStringLiteral("CdIgr2")));
    });
    m_historico.onNewRecord(this, needsVisitor);

    // All four tables open inside one action, so a failure stops the remaining opens.
    ui::runDbAction([this] {
        m_atividades.open();
        m_visitas.open();
        m_pedidos.open();
        m_historico.open();
    });
}

QWidget* TFCadVisitas::buildToolbar()
{
    m_toolbar = new forms::RegisterToolbar(this, &m_visitas);
    // No edit button: typing into a box edits the visitor shown.
    m_toolbar->button(forms::RegisterToolbar::Action::Alter)->hide();
    QToolButton* novo = m_toolbar->button(forms::RegisterToolbar::Action::Add);
    novo->setObjectName(QStringLiteral("novoButton"));
    novo->setText(QStringLiteral("Novo"));
    novo->setToolTip(QStringLiteral("Novo"));
    QToolButton* report =
        m_toolbar->addToolButton(QStringLiteral("Relatório"), "relatorioButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* kinds = m_toolbar->addToolButton(QStringLiteral("Lista Atividade"), "listaAtividadeButton",
                                                  QStyle::SP_FileDialogListView);
    QToolButton* plans =
        m_toolbar->addToolButton(QStringLiteral("Agenda de Atividades"), "agendaButton", QStyle::SP_FileDialogInfoView);
    QToolButton* history =
        m_toolbar->addToolButton(QStringLiteral("Atividade / Histórico"), "historicoButton", QStyle::SP_BrowserReload);
    QToolButton* sair = m_toolbar->addToolButton(QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(report, &QToolButton::clicked, this, &TFCadVisitas::openReport);
    connect(kinds, &QToolButton::clicked, this, &TFCadVisitas::openActivityKinds);
    connect(plans, &QToolButton::clicked, this, &TFCadVisitas::openPlans);
    connect(history, &QToolButton::clicked, this, &TFCadVisitas::openHistory);
    // Sair closes the form like any dialog close.
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    return m_toolbar;
}

QWidget* TFCadVisitas::buildTop()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* igreja = new QLabel(QStringLiteral("Igreja"), box);
    igreja->setBuddy(m_selector);
    m_selector->setMinimumWidth(240);
    row->addWidget(igreja);
    row->addWidget(m_selector, 1);
    m_pesquisa = new ui::DbRowCombo(box);
    m_pesquisa->setObjectName(QStringLiteral("pesquisaCombo"));
    m_pesquisa->setDataSet(&m_visitas, QStringLiteral("Nome"));
    m_pesquisa->setShowsCurrentOnlyWithFocus(true);
    m_pesquisa->setMaxVisibleItems(15);
    m_pesquisa->setMinimumWidth(260);
    auto* pesquisa = new QLabel(QStringLiteral("Pesquisa"), box);
    pesquisa->setBuddy(m_pesquisa);
    row->addSpacing(16);
    row->addWidget(pesquisa);
    row->addWidget(m_pesquisa, 1);
    return box;
}

QWidget* TFCadVisitas::buildFields()
{
    auto* box = new QGroupBox(QStringLiteral("Visitante"), this);
    auto* inner = new QVBoxLayout(box);
    auto* page = new QWidget(box);
    inner->addWidget(page);
    // Captions sit above the boxes on a four-column grid; the last number of each call is how many
    // columns the box spans.
    forms::FormBuilder b(m_dm, m_visitas, page, forms::FormBuilder::Captions::Over, 4);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    b.shown(kCodVis, QStringLiteral("Registro"));
    b.field(QStringLiteral("Nome"), QStringLiteral("Nome"), 3);
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 2);
    b.field<QComboBox>(QStringLiteral("CdBairro"), QStringLiteral("Bairro"), 2)->setMaxVisibleItems(15);
    b.field<QComboBox>(QStringLiteral("CdCidade"), QStringLiteral("Cidade"), 2)->setMaxVisibleItems(15);
    b.shown(QStringLiteral("UF"), QStringLiteral("UF"));
    b.field(QStringLiteral("Cep"), QStringLiteral("Cep"));
    // The date box is kept for the toolbar's focus target.
    m_dataVisita = b.field(QStringLiteral("DataVisita"), QStringLiteral("Data Visita"));
    b.field(QStringLiteral("Fone"), QStringLiteral("Fone"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Obs"), 2);
    return box;
}

QWidget* TFCadVisitas::buildFollowUp()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    auto* plans = new QGroupBox(QStringLiteral("Agenda de Atividades"), box);
    auto* plansLayout = new QHBoxLayout(plans);
    m_planGrid = new ui::DbGrid(&m_pedidos,
                                {{QStringLiteral("Atividade"), QStringLiteral("Atividade")},
                                 {QStringLiteral("Data"), QStringLiteral("Data")},
                                 {QStringLiteral("Hora"), QStringLiteral("Hora")},
                                 {QStringLiteral("Respons"), QStringLiteral("Respons")}},
                                plans);
    m_planGrid->setObjectName(QStringLiteral("agendaGrid"));
    m_planGrid->horizontalHeader()->setStretchLastSection(true);
    // A double-click goes through openPlans, so the same congregation and saved-visitor checks
    // apply.
    connect(m_planGrid, &QAbstractItemView::doubleClicked, this, &TFCadVisitas::openPlans);
    auto* notes = new QWidget(plans);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto* obs = new ui::DbMemo(&m_pedidos, QStringLiteral("Obs"), notes);
    obs->setObjectName(QStringLiteral("observacaoMemo"));
    // The memo shows the current plan's Obs read-only and takes focus only by click, so tabbing
    // passes over it.
    obs->setReadOnly(true);
    obs->setFocusPolicy(Qt::ClickFocus);
    auto* obsCaption = new QLabel(QStringLiteral("Observação"), notes);
    obsCaption->setBuddy(obs);
    notesLayout->addWidget(obsCaption);
    notesLayout->addWidget(obs, 1);
    plansLayout->addWidget(m_planGrid, 3);
    plansLayout->addWidget(notes, 2);

    auto* history = new QGroupBox(QStringLiteral("Atividade / Histórico"), box);
    auto* historyLayout = new QVBoxLayout(history);
    m_historyGrid = new ui::DbGrid(&m_historico,
                                   {{QStringLiteral("Data"), QStringLiteral("Data")},
                                    {QStringLiteral("Atividade"), QStringLiteral("Atividade / Histórico")}},
                                   history);
    m_historyGrid->setObjectName(QStringLiteral("historicoGrid"));
    m_historyGrid->horizontalHeader()->setStretchLastSection(true);
    connect(m_historyGrid, &QAbstractItemView::doubleClicked, this, &TFCadVisitas::openHistory);
    historyLayout->addWidget(m_historyGrid);

    // Plans take three parts of the width and history two.
    row->addWidget(plans, 3);
    row->addWidget(history, 2);
    return box;
}

bool TFCadVisitas::mayFollowUp()
{
    // A scope code of zero or less means no congregation is chosen, so focus goes back to the
    // selector.
    if (m_scope->code() <= 0) {
        ui::dialogs().information(kNoCongregation);
        m_selector->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The visitor must be saved and present; a visitor still open for editing blocks the follow-up
    // forms.
    if (m_visitas.isEditing() || m_visitas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Salve o visitante antes das atividades!"));
        return false;
    }
    return true;
}

void TFCadVisitas::openReport()
{
    if (m_visitas.isEditing())
        return;
    // Runs the print form for the visitors.
    ui::Form::run(new TFPrintVisitas(m_dm, this));
    // The search form may have picked another congregation: show it and read the visitors again.
    ui::runDbAction([this] {
        // Churches are read again and the scope is applied again before the visitors, so the
        // visitor list matches the congregation now selected.
        m_dm.TbIgrejas.refresh();
        m_scope->activate();
        m_visitas.refresh();
    });
}

void TFCadVisitas::openActivityKinds()
{
    if (m_visitas.isEditing())
        return;
    ui::Form::run(new TFVisAtiv(m_dm, this, &m_atividades));
    ui::runDbAction([this] { m_pedidos.refresh(); }); // a renamed kind shows its new name
}

void TFCadVisitas::openPlans()
{
    if (!mayFollowUp())
        return;
    // The plan form works on this form's plan table, so its changes show in the grid here.
    ui::Form::run(new TFVisitaPed(m_dm, m_pedidos, this));
}

void TFCadVisitas::openHistory()
{
    if (!mayFollowUp())
        return;
    // The history form also gets the visitor's name as text.
    ui::Form::run(new TFVisitaHistor(m_dm, m_historico, m_visitas.asString(QStringLiteral("Nome")), this));
}

} // namespace community
