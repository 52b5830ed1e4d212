/*
 * Runs the family register. m_families (TbFam) lists the families of the applied congregation, and
 * m_familyMembers follows the current family by CodFam. Nothing opens until a congregation is
 * applied. The scope's handler then narrows the leader box and the members panel to that
 * congregation, opens both tables the first time, and calls locateSubject. Every post of a family
 * row passes through beforeSave, and bindEditState ties the browse buttons and the Salvar/Cancelar
 * pair to the family table's edit state.
 */
#include "TFCadFam.h"

#include "FamilyMembersPanel.h"
#include "FamilyRules.h"
#include "datastore/CodeLookups.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRichEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

const QString CodFam = QStringLiteral("CodFam");
const QString Lider = QStringLiteral("Lider");
const QString Registro = QStringLiteral("Registro");

} // namespace

TFCadFam::TFCadFam(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_families(dm.database(), QStringLiteral("TbFam"), this),
      m_familyMembers(dm.database(), QStringLiteral("TbGrFam"), this)
{
    setObjectName(QStringLiteral("TFCadFam"));
    setWindowTitle(QStringLiteral("Cadastro de Familias"));

    // m_order gives the starting sort; the Ordem menu replaces it through setOrder.
    m_families.setOrder({m_order});
    // Bairro is shown from the family's own CdBai, looked up in TbBairro.
    m_families.addLookup(QStringLiteral("Bairro"), QStringLiteral("CdBai"), QStringLiteral("TbBairro"),
                         QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    // The leader's phones are read from the whole member table: a leader moved elsewhere still has them.
    m_families.addLookup(QStringLiteral("Fone"), Lider, QStringLiteral("TbCad"), Registro, QStringLiteral("Fone"));
    m_families.addLookup(QStringLiteral("Celular"), Lider, QStringLiteral("TbCad"), Registro,
                         QStringLiteral("Celular"));
    // Each post of a family row, whether new or altered, calls beforeSave with the row being
    // posted.
    m_families.onBeforePost(this, [this](db::DataSet& ds) { beforeSave(ds); });
    m_familyMembers.setIndexName(QStringLiteral("Is_CodFam"));
    // Member rows follow the current family through the Is_CodFam index, and their Nome is looked
    // up by RegMem in TbCad.
    m_familyMembers.setMasterLink(&m_families, {CodFam}, {CodFam});
    m_familyMembers.addLookup(QStringLiteral("Nome"), QStringLiteral("RegMem"), QStringLiteral("TbCad"), Registro,
                              QStringLiteral("Nome"));

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setAccessibleName(QStringLiteral("Igreja"));
    m_scope = new forms::CongregationScope(this, m_selector);
    // Families are kept to the rows whose CdIgr2 is the applied congregation.
    m_scope->restrictTable(m_families, QStringLiteral("CdIgr2"));

    m_toolBar = buildToolBar();
    m_body = buildFields();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));

    auto* igreja = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Igreja"), this);
    caption->setBuddy(m_selector);
    igreja->addWidget(caption);
    igreja->addWidget(m_selector, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(igreja);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_status);

    // Built after m_scope, which it takes by reference. It stays hidden until Adicionar Familiares
    // shows it, and its closeRequested hides it again.
    m_panel = new FamilyMembersPanel(dm, m_families, m_familyMembers, *m_scope, this);
    m_panel->hide();
    connect(m_panel, &FamilyMembersPanel::closeRequested, this, &TFCadFam::hidePanel);

    m_scope->onApply([this](int reg2) {
        // Leader choices are narrowed to members whose CodIgr is the applied congregation; before
        // the first apply the filter in buildFields admits only CodIgr 0.
        m_leader->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2));
        m_panel->restrictTo(reg2);
        // Only the first apply opens the tables; later applies find them active and go straight to
        // locateSubject.
        if (!m_families.isActive()) {
            m_families.open();
            m_familyMembers.open();
        }
        locateSubject();
    });
    setMinimumSize(860, 560);
}

TFCadFam::~TFCadFam()
{
    m_familyMembers.close();
    m_families.close();
}

QToolBar* TFCadFam::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    QToolButton* add =
        forms::addToolButton(bar, QStringLiteral("Adicionar Familia"), "adicionarButton", QStyle::SP_FileIcon);
    QToolButton* alter =
        forms::addToolButton(bar, QStringLiteral("Alterar"), "alterarButton", QStyle::SP_FileDialogContentsView);
    QToolButton* remove =
        forms::addToolButton(bar, QStringLiteral("Excluir Membro da Família"), "excluirButton", QStyle::SP_TrashIcon);
    QToolButton* cancel =
        forms::addToolButton(bar, QStringLiteral("Cancelar"), "cancelarButton", QStyle::SP_DialogCancelButton);
    QToolButton* save =
        forms::addToolButton(bar, QStringLiteral("Salvar"), "salvarButton", QStyle::SP_DialogSaveButton);
    bar->addSeparator();
    QToolButton* members = forms::addToolButton(bar, QStringLiteral("Adicionar Familiares"), "familiaresButton",
                                                QStyle::SP_FileDialogNewFolder);
    QMenu* orders =
        forms::addMenuButton(bar, QStringLiteral("Ordem"), "ordemButton", QStyle::SP_ArrowDown, "ordemMenu");
    // Each entry holds the menu caption, the field passed to setOrder and the action's object
    // name; LidNom and End are family fields used only as sort keys here.
    const QList<std::tuple<QString, QString, const char*>> orderItems{
        {QStringLiteral("Familia 1..2.."), CodFam, "ordemCodigoAction"},
        {QStringLiteral("Líder Cod.."), Lider, "ordemLiderAction"},
        {QStringLiteral("Lider A..Z"), QStringLiteral("LidNom"), "ordemNomeAction"},
        {QStringLiteral("Endereço"), QStringLiteral("End"), "ordemEnderecoAction"}};
    for (const auto& [text, field, name] : orderItems) {
        QAction* a = orders->addAction(text);
        a->setObjectName(QLatin1String(name));
        // field is captured by value, so each action keeps its own sort field after the loop ends,
        // and a failing setOrder is handled inside runDbAction.
        connect(a, &QAction::triggered, this, [this, field] { ui::runDbAction([&] { setOrder(field); }); });
    }
    // Only the code order has a tooltip, and a QMenu shows action tooltips only after
    // setToolTipsVisible(true).
    orders->actions().constFirst()->setToolTip(QStringLiteral("Lista em ordem de código da famílias"));
    orders->setToolTipsVisible(true);
    QToolButton* refresh =
        forms::addToolButton(bar, QStringLiteral("Atualizar Dados"), "atualizarButton", QStyle::SP_BrowserReload);
    QToolButton* labels = forms::addToolButton(bar, QStringLiteral("Imprimir Etiquetas das Famílias"),
                                               "etiquetasButton", QStyle::SP_FileDialogDetailedView);
    QMenu* reports = forms::addMenuButton(bar, QStringLiteral("Relatórios de Famíliares"), "relatoriosButton",
                                          QStyle::SP_FileDialogListView, "relatoriosMenu");
    using L = FamilyReports::Layout;
    const QList<std::tuple<QString, L, const char*>> reportItems{
        {QStringLiteral("Minimo"), L::Minimo, "minimoAction"},
        {QStringLiteral("Simples"), L::Simples, "simplesAction"},
        {QStringLiteral("Simples s/ Linha"), L::SimplesSemLinha, "simplesSemLinhaAction"},
        {QStringLiteral("Completo"), L::Completo, "completoAction"},
        {QStringLiteral("Lider da Família"), L::Lider, "liderAction"}};
    for (const auto& [text, layout, name] : reportItems) {
        QAction* a = reports->addAction(text);
        a->setObjectName(QLatin1String(name));
        // Each action keeps the layout captured for it and opens a preview in that layout.
        connect(a, &QAction::triggered, this, [this, layout] { previewReport(layout); });
    }
    bar->addSeparator();
    QToolButton* exit = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);

    connect(add, &QToolButton::clicked, this, &TFCadFam::addFamily);
    connect(alter, &QToolButton::clicked, this, &TFCadFam::alterFamily);
    connect(remove, &QToolButton::clicked, this, &TFCadFam::deleteFamily);
    connect(cancel, &QToolButton::clicked, this, &TFCadFam::cancel);
    connect(save, &QToolButton::clicked, this, &TFCadFam::save);
    connect(members, &QToolButton::clicked, this, &TFCadFam::showPanel);
    connect(refresh, &QToolButton::clicked, this, &TFCadFam::refreshCopies);
    connect(labels, &QToolButton::clicked, this, &TFCadFam::previewLabels);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    // addMenuButton returns the menu, so its buttons are fetched by object name for bindEditState.
    // The first list holds the browse buttons and the second Salvar and Cancelar.
    bindEditState(&m_families,
                  {add, alter, remove, members, bar->findChild<QToolButton*>(QStringLiteral("ordemButton")), refresh,
                   labels, bar->findChild<QToolButton*>(QStringLiteral("relatoriosButton")), exit},
                  {save, cancel});
    return bar;
}

QWidget* TFCadFam::buildFields()
{
    auto* body = new QWidget(this);
    auto* listBox = new QGroupBox(QStringLiteral("Famílias Cadastradas"), body);
    m_familyGrid = new ui::DbGrid(
        &m_families,
        {{CodFam, QStringLiteral("CodFam")}, {QStringLiteral("LidNom"), QStringLiteral("Lider da Família")}}, listBox);
    m_familyGrid->setObjectName(QStringLiteral("familiaGrid"));
    // The navigator only moves between families, and it is bound to the edit state with no second
    // list.
    auto* navigator = ui::DbNavigator::moving(&m_families, listBox);
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->addWidget(m_familyGrid, 1);
    listColumn->addWidget(navigator);
    bindEditState(&m_families, {navigator}, {});

    auto* fields = new QWidget(body);
    forms::FormBuilder b(m_dm, m_families, fields, forms::FormBuilder::Captions::Over, 4);
    b.shown(CodFam, QStringLiteral("CodFam"));
    // The leader box stores TbCad's Registro in Lider and shows the member's Nome, spanning two
    // columns.
    m_leader =
        b.lookup(Lider, QStringLiteral("Líder"), {QStringLiteral("TbCad"), Registro, QStringLiteral("Nome"), {}}, 2);
    m_leader->setToolTip(QStringLiteral("Selecione o Lider da Família"));
    m_leader->setMaxVisibleItems(15);
    // Starts at CodIgr 0 until the scope handler sets the applied congregation.
    m_leader->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 0));
    // After the box's own handler wrote the pick into the row.
    connect(m_leader, &QComboBox::activated, this, &TFCadFam::leaderPicked);
    // The same Lider field is shown again as a number under the caption "Registro:".
    b.shown(Lider, QStringLiteral("Registro:"))->setObjectName(QStringLiteral("registroEdit"));
    b.newLine();
    b.shown(QStringLiteral("End"), QStringLiteral("Endereço"), 2);
    b.shown(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 2);
    b.newLine();
    b.shown(QStringLiteral("Fone"), QStringLiteral("Fone"));
    b.shown(QStringLiteral("Celular"), QStringLiteral("Celular"));
    b.newLine();
    auto* details = new ui::DbRichEdit(&m_families, QStringLiteral("Detalhes"), fields);
    details->setObjectName(QStringLiteral("detalhesEdit"));
    b.add(QStringLiteral("Detalhes da Família"), details, 4);

    auto* memberBox = new QGroupBox(QStringLiteral("Membros da Família"), body);
    m_memberGrid =
        new ui::DbGrid(&m_familyMembers,
                       {{QStringLiteral("RegMem"), QStringLiteral("RegMem")}, {QStringLiteral("Nome"), {}}}, memberBox);
    m_memberGrid->setObjectName(QStringLiteral("membrosGrid"));
    // Events aimed at the member grid pass through this form's eventFilter first.
    m_memberGrid->installEventFilter(this);
    auto* memberColumn = new QVBoxLayout(memberBox);
    memberColumn->addWidget(m_memberGrid);

    auto* right = new QVBoxLayout;
    right->addWidget(fields);
    right->addWidget(memberBox, 1);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    // The family list and the fields share the width in a 2 to 3 ratio.
    row->addWidget(listBox, 2);
    row->addLayout(right, 3);
    return body;
}

QString TFCadFam::statusText() const
{
    // Reads back whatever was last written into the status label.
    return m_status->text();
}

} // namespace community
