/*
 * Runs the register of congregations on its own TbIgr2 table, with a read-only members table
 * linked by Reg2 and CodIgr. Hooks on the table fill new rows, guard deletes and refresh the data
 * module's shared congregation view after posts and deletes. Row moves and state changes run
 * followRow, which narrows each leader drop-down to the members of the current congregation and
 * repaints the title through showActive. The names read at open feed a duplicate check that runs
 * when the name box loses focus, deferred through the event filter.
 */
#include "TFIgrejas.h"

#include "CongregationUsage.h"
#include "TFConsIgrs.h"
#include "datastore/CodeLookups.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"
#include "forms/CongregationCodeDelegate.h"
#include "forms/FormBuilder.h"
#include "forms/FormPages.h"
#include "forms/TDm.h"

#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace churches {

namespace {

using Nav = ui::DbNavigator::Button;

const QString kIgreja = QStringLiteral("Igreja");
const QString kReg2 = QStringLiteral("Reg2");
const QString kAtivo = QStringLiteral("Ativo");

} // namespace

TFIgrejas::TFIgrejas(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_igrejas(dm.database(), QStringLiteral("TbIgr2")),
      m_membros(dm.database(), QStringLiteral("TbCad"))
{
    setObjectName(QStringLiteral("TFIgrejas"));
    setWindowTitle(QStringLiteral("Cadastro de Igrejas"));

    m_igrejas.setOrder({kIgreja});
    datastore::addPlaceLookups(m_igrejas, {}, QStringLiteral("CdCidade"), {{}, {}, QStringLiteral("UF")});
    m_membros.setOrder({QStringLiteral("Nome")});
    m_membros.setReadOnly(true);
    m_membros.setMasterLink(&m_igrejas, {kReg2}, {QStringLiteral("CodIgr")});
    // A new row goes through startRow: Igreja tab, focus on Campo, Ativo set.
    m_igrejas.onNewRecord([this](db::DataSet& ds) { startRow(ds); });
    m_igrejas.onBeforeDelete([this](db::DataSet& ds) { guardDelete(ds); });
    // The main window and every selector read the shared view: let them see a saved or removed congregation.
    const auto refreshShared = [this](db::DataSet&) {
        if (m_dm.TbIgrejas.isActive())
            m_dm.TbIgrejas.refresh();
    };
    m_igrejas.onAfterPost(refreshShared);
    m_igrejas.onAfterDelete(refreshShared);

    ui::runDbAction([this] {
        m_dm.reopenSharedTables();
        m_igrejas.open();
        m_membros.open();
        // The newest congregation when codes were given without gaps; otherwise the first stays current.
        if (!m_igrejas.locate(db::Filter::eq(kReg2, m_igrejas.recordCount())))
            m_igrejas.first();
        // m_names is filled only here, from the rows present when the form opens.
        for (int row = 0; row < m_igrejas.recordCount(); ++row)
            m_names.append(m_igrejas.valueAt(row, kIgreja).toString());
    });

    auto* bar = new QWidget(this);
    buildToolBar(bar);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("tituloLabel"));
    QFont font = m_title->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    m_title->setFont(font);

    m_tabs = new forms::FormPages(this);
    // Pages are added in this order; startRow relies on Igreja being page 0.
    buildIgrejaTab(m_tabs->addPage(QStringLiteral("Igreja")));
    buildAdminTab(m_tabs->addPage(QStringLiteral("Administração")));
    buildListaTab(m_tabs->addPage(QStringLiteral("Lista")));
    buildMembrosTab(m_tabs->addPage(QStringLiteral("Membros")));

    m_navigator = new ui::DbNavigator(
        &m_igrejas, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post, Nav::Cancel},
        this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                           QStringLiteral("Último"), QStringLiteral("Novo"), QStringLiteral("Alterar"),
                           QStringLiteral("Salvar"), QStringLiteral("Cancelar")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_title);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_navigator);

    connect(&m_igrejas, &db::DataSet::scrolled, this, &TFIgrejas::followRow);
    connect(&m_igrejas, &db::DataSet::rowsReset, this, &TFIgrejas::followRow);
    // Other states rerun followRow; entering Edit records the name so checkName lets the row keep
    // it.
    connect(&m_igrejas, &db::DataSet::stateChanged, this, [this](db::DataSet::State s) {
        // Starting an edit keeps the row: its lists stay as they are while a box writes into it.
        if (s == db::DataSet::State::Edit)
            m_nameAtEdit = m_igrejas.asString(kIgreja);
        else
            followRow();
    });
    // Typing the name updates the title as it changes.
    connect(&m_igrejas, &db::DataSet::fieldChanged, this, [this](const QString& field) {
        if (field == kIgreja)
            showActive();
    });
    // Ticking Ativo repaints the title and the check box text at once.
    connect(m_ativo, &QCheckBox::toggled, this, &TFIgrejas::showActive);
    // The data sets opened before these connections existed, so the first row is followed here.
    followRow();
}

TFIgrejas::~TFIgrejas()
{
    // Any pending row is dropped before the tables close.
    m_igrejas.cancel();
    m_membros.close();
    m_igrejas.close();
}

void TFIgrejas::buildToolBar(QWidget* bar)
{
    auto* toolBar = new QToolBar(bar);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    QAction* consulta = toolBar->addAction(QStringLiteral("Consulta"));
    consulta->setObjectName(QStringLiteral("consultaAction"));
    QAction* sair = toolBar->addAction(QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("sairAction"));
    connect(consulta, &QAction::triggered, this, &TFIgrejas::openQuery);
    connect(sair, &QAction::triggered, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
}

void TFIgrejas::buildIgrejaTab(QWidget* page)
{
    forms::FormBuilder b(m_dm, m_igrejas, page);
    b.field(kReg2, QStringLiteral("Código"));
    m_nome = b.field<ui::DbEdit>(kIgreja, QStringLiteral("Igreja/apelido"));
    m_nome->setToolTip(QStringLiteral("Nome que será usado para pesquisa"));
    // The filter watches this box for focus leaving, which starts the duplicate check.
    m_nome->installEventFilter(this);
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereço"));
    b.field(QStringLiteral("CdBairro"), QStringLiteral("Bairro"));
    b.field(QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    b.shown(QStringLiteral("UF"), QStringLiteral("UF"))->setLetterCase(ui::LetterCase::Upper);
    b.field(QStringLiteral("Cep"));
    b.field(QStringLiteral("CaixaPostal"), QStringLiteral("Caixa Postal"));
    b.field(QStringLiteral("CaixaCep"), QStringLiteral("Cep_Cx Postal"));
    m_campo = b.field<ui::DbLookupCombo>(QStringLiteral("CdCampo"), QStringLiteral("Campo"));
    m_campo->setToolTip(QStringLiteral("F5 = Novo Campo"));
    b.field(QStringLiteral("IgrejaFone"), QStringLiteral("Telefone"));
    b.field(QStringLiteral("IgrejaEmail"), QStringLiteral("E-mail"));
    b.field(QStringLiteral("Cnpj"), QStringLiteral("CNPJ"));
    m_ativo = b.field<ui::DbCheckBox>(kAtivo, QStringLiteral("Ativo = Sim"));
    b.stretch();
}

void TFIgrejas::buildAdminTab(QWidget* page)
{
    // The leaders are members, listed by name and stored by register number.
    const datastore::CodeLookup members{QStringLiteral("TbCad"), QStringLiteral("Registro"), QStringLiteral("Nome"), {}};
    forms::FormBuilder b(m_dm, m_igrejas, page);
    for (const auto& [field, caption] : {std::pair{"CdPastor", "Pastor"}, std::pair{"CdTesoureiro", "Tesoureiro"},
                                         std::pair{"CdSecretario", "Secretario"}}) {
        // Each leader combo is kept so followRow can filter its lookup table.
        ui::DbLookupCombo* combo = b.lookup(QLatin1String(field), QLatin1String(caption), members);
        combo->setToolTip(QStringLiteral("F7 Limpa"));
        m_leaders.append(combo);
    }
    b.stretch();
}

void TFIgrejas::buildListaTab(QWidget* page)
{
    m_lista = new ui::DbGrid(&m_igrejas, {{kReg2, QStringLiteral("Reg")}, {kIgreja, kIgreja}}, page);
    m_lista->setObjectName(QStringLiteral("listaGrid"));
    // Column 0 holds Reg2 and gets its own delegate.
    m_lista->setItemDelegateForColumn(0, new forms::CongregationCodeDelegate(m_lista));
    // Ctrl+Delete with the usual question; the member guard runs as the row is removed.
    m_lista->setDeleteConfirmation();
    (new QVBoxLayout(page))->addWidget(m_lista);
}

void TFIgrejas::buildMembrosTab(QWidget* page)
{
    auto* grid = new ui::DbGrid(&m_membros,
                                {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Celular"), QStringLiteral("Celular")}},
                                page);
    grid->setObjectName(QStringLiteral("membrosGrid"));
    (new QVBoxLayout(page))->addWidget(grid);
}

void TFIgrejas::startRow(db::DataSet& ds)
{
    m_tabs->setCurrentIndex(0);
    m_campo->setFocus(Qt::OtherFocusReason);
    // A new congregation starts as active.
    ds.setValue(kAtivo, true);
}

void TFIgrejas::guardDelete(db::DataSet& ds)
{
    // An empty refusal lets the delete go on; otherwise the user is warned and db::Abort refuses
    // it.
    const QString refusal = congregationDeleteRefusal(m_dm.database(), ds.value(kReg2));
    if (!refusal.isEmpty()) {
        ui::dialogs().warning(refusal);
        throw db::Abort();
    }
    // The message is shown from the before-delete hook, ahead of the removal itself.
    ui::dialogs().information(QStringLiteral("Registro removido com sucesso!"));
}

void TFIgrejas::openQuery()
{
    // Opens the read-only query browser over this form.
    ui::Form::run(new TFConsIgrs(m_dm, this));
}

void TFIgrejas::followRow()
{
    const bool inserting = m_igrejas.state() == db::DataSet::State::Insert;
    // A row being inserted counts as current even without a record number.
    const bool hasRow = m_igrejas.isActive() && (inserting || m_igrejas.recNo() >= 0);
    // The leaders are members of this congregation; a congregation being added has none yet.
    const QVariant reg2 = hasRow && !inserting ? m_igrejas.value(kReg2) : QVariant(-1);
    // Filtering re-reads each list once; the drop-down follows its table.
    for (ui::DbLookupCombo* combo : std::as_const(m_leaders))
        ui::runDbAction([&] { combo->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2)); });
    // Example: on congregation 3, each leader list holds only members whose CodIgr is 3; while
    // inserting, the filter asks for CodIgr -1 instead.
    showActive();
}

void TFIgrejas::showActive()
{
    // The check box is bound to Ativo, so its state is the current row's flag.
    const bool active = m_ativo->isChecked();
    m_ativo->setText(active ? QStringLiteral("Ativo = Sim") : QStringLiteral("Ativo = Não"));
    // With the table closed the title is empty; an inactive congregation's name turns red.
    m_title->setText(m_igrejas.isActive() ? m_igrejas.asString(kIgreja) : QString());
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, active ? this->palette().color(QPalette::WindowText) : QColor(Qt::red));
    m_title->setPalette(palette);
}

void TFIgrejas::checkName()
{
    // Runs only while adding or changing, and the flag stops a second check starting while the
    // warning is up.
    if (!m_igrejas.isEditing() || m_checkingName)
        return;
    const QString typed = m_nome->text();
    // An empty name or one not in the names list passes.
    if (typed.isEmpty() || !m_names.contains(typed))
        return;
    // Leaving the box of a row that keeps its own name finds only itself.
    if (m_igrejas.state() == db::DataSet::State::Edit && typed == m_nameAtEdit)
        return;
    m_checkingName = true;
    ui::dialogs().warning(QStringLiteral("Igreja já cadastrada!"));
    // Focus goes back to the name box so the name can be changed.
    m_nome->setFocus(Qt::OtherFocusReason);
    m_checkingName = false;
}

bool TFIgrejas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nome && event->type() == QEvent::FocusOut) {
        // The check is queued with a zero timer so it runs after the focus move finishes, not
        // inside the event.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus for a moment is not the user leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, &TFIgrejas::checkName);
    }
    // The event always continues to the base filter; this one never swallows it.
    return ui::Form::eventFilter(watched, event);
}

} // namespace churches
