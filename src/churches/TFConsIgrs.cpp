/*
 * Provides a read-only browser of congregations. m_qry selects TbIgr2 under the AND of a kind
 * filter and an active filter, and each choice on the top row rebuilds one of these and reopens
 * the query. Choosing a kind other than Todas fills the Pesquisa drop-down from that kind's table
 * and leaves the query closed until a value is picked. The members table follows m_qry through a
 * master link on Reg2 and CodIgr. followRow passes the pastor, treasurer and secretary codes of
 * the current row to three member cards.
 */
#include "TFConsIgrs.h"

#include "MemberCard.h"
#include "forms/FormBuilder.h"
#include "TFPrintConsIgreja.h"
#include "datastore/Conventions.h"
#include "datastore/PlaceLookups.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "forms/TDm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace churches {

namespace {

using Nav = ui::DbNavigator::Button;

// Reg2 is both the congregation code in TbIgr2 and the key of the Igreja kind.
const QString kReg2 = QStringLiteral("Reg2");
const QString kTodas = QStringLiteral("Todas");

// Each filter kind: the congregation field it compares and the list the "Pesquisa" drop-down offers.
struct Kind {
    // The caption in the Filtro drop-down, also the key kindOf matches.
    QString text;
    // The TbIgr2 column that valueChosen compares with the picked value.
    QString field;
    // The table, key column and name column that searchList reads, as Chave and Texto.
    QString table, key, name;
};

const QList<Kind>& kinds()
{
    static const QList<Kind> list{
        {QStringLiteral("Bairro"), QStringLiteral("CdBairro"), QStringLiteral("TbBairro"), QStringLiteral("CodBairr"),
         QStringLiteral("Bairro")},
        {QStringLiteral("Cidade"), QStringLiteral("CdCidade"), QStringLiteral("TbCidade"), QStringLiteral("CdCidade"),
         QStringLiteral("Cidade")},
        {QStringLiteral("Campo"), QStringLiteral("CdCampo"), QStringLiteral("TbCampo"), QStringLiteral("CodCampo"),
         QStringLiteral("Campo")},
        {QStringLiteral("Igreja"), kReg2, QStringLiteral("TbIgr2"), kReg2, QStringLiteral("Igreja")},
        // A congregation's pastor is one of the members: the list holds the members named as pastor somewhere.
        {QStringLiteral("Pastor"), QStringLiteral("CdPastor"), QStringLiteral("TbCad"), QStringLiteral("Registro"),
         QStringLiteral("Nome")},
        {kTodas, {}, {}, {}, {}},
    };
    return list;
}

// Linear search over the static list; the pointer stays valid, and unknown text gives null.
const Kind* kindOf(const QString& text)
{
    for (const Kind& k : kinds())
        if (k.text == text)
            return &k;
    return nullptr;
}

// Every congregation query is select * from TbIgr2 ordered by name; only the filter differs.
db::QueryDef congregations(const db::Filter& where)
{
    db::QueryDef q;
    q.from = QStringLiteral("TbIgr2");
    q.select = {QStringLiteral("*")};
    q.where = where;
    q.order = {{QStringLiteral("Igreja")}};
    return q;
}

} // namespace

TFConsIgrs::TFConsIgrs(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_qry(dm.database()), m_membros(dm.database(), QStringLiteral("TbCad"))
{
    setObjectName(QStringLiteral("TFConsIgrs"));
    setWindowTitle(QStringLiteral("Consulta de Igrejas"));

    // The starting state matches the drop-downs: Todas, all codes above zero, and Sim (active
    // only).
    m_kind = kTodas;
    m_kindWhere = db::Filter::gt(kReg2, 0);
    m_activeFilter = db::Filter::eq(QStringLiteral("Ativo"), true);
    m_qry.addLookup(QStringLiteral("Camp_o"), QStringLiteral("CdCampo"), QStringLiteral("TbCampo"),
                    QStringLiteral("CodCampo"), QStringLiteral("Campo"));
    datastore::addPlaceLookups(m_qry, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"),
                               datastore::kMarkedPlaceNames);
    m_membros.setReadOnly(true);
    m_membros.setOrder({QStringLiteral("Nome")});
    // m_membros shows the TbCad rows whose CodIgr equals the current congregation's Reg2.
    m_membros.setMasterLink(&m_qry, {kReg2}, {QStringLiteral("CodIgr")});

    auto* top = new QWidget(this);
    buildTop(top);

    auto* lista = new ui::DbGrid(
        &m_qry,
        {{QStringLiteral("Igreja"), QStringLiteral("Igreja")}, {QStringLiteral("Camp_o"), QStringLiteral("Campo")}},
        this);
    lista->setObjectName(QStringLiteral("listaGrid"));
    m_pastor = new MemberCard(dm.database(), QStringLiteral("pastor"), this);
    m_tesoureiro = new MemberCard(dm.database(), QStringLiteral("tesoureiro"), this);
    m_secretario = new MemberCard(dm.database(), QStringLiteral("secretario"), this);
    auto* membros = new ui::DbGrid(&m_membros,
                                   {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                    {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                    {QStringLiteral("Celular"), QStringLiteral("Celular")}},
                                   this);
    membros->setObjectName(QStringLiteral("membrosGrid"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    m_tabs->addTab(lista, QStringLiteral("Lista"));
    auto* igreja = new QWidget(this);
    buildIgrejaTab(igreja);
    m_tabs->addTab(igreja, QStringLiteral("Igreja"));
    m_tabs->addTab(m_pastor, QStringLiteral("Pastor"));
    m_tabs->addTab(m_tesoureiro, QStringLiteral("Tesouraria"));
    m_tabs->addTab(m_secretario, QStringLiteral("Secretaria"));
    m_tabs->addTab(membros, QStringLiteral("Membros"));

    auto* navigator = new ui::DbNavigator(&m_qry, {Nav::First, Nav::Prior, Nav::Next, Nav::Last}, this);
    navigator->setObjectName(QStringLiteral("navigator"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(navigator);

    // Every row move, reload or state change refreshes the three member cards.
    connect(&m_qry, &db::DataSet::scrolled, this, &TFConsIgrs::followRow);
    connect(&m_qry, &db::DataSet::rowsReset, this, &TFConsIgrs::followRow);
    connect(&m_qry, &db::DataSet::stateChanged, this, &TFConsIgrs::followRow);

    ui::runDbAction([this] {
        m_dm.reopenSharedTables();
        m_membros.open();
    });
    // The first load uses the Todas and Sim filters set above.
    reopen();
    m_legenda->setText(QStringLiteral("Pesquisa Geral"));
}

TFConsIgrs::~TFConsIgrs()
{
    // The linked members table closes before the query it follows.
    m_membros.close();
    m_qry.close();
}

void TFConsIgrs::buildTop(QWidget* box)
{
    auto* toolBar = new QToolBar(box);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    QAction* relatorio = toolBar->addAction(QStringLiteral("Relatório"));
    relatorio->setObjectName(QStringLiteral("relatorioAction"));
    QAction* sair = toolBar->addAction(QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("sairAction"));
    connect(relatorio, &QAction::triggered, this, &TFConsIgrs::printReport);
    connect(sair, &QAction::triggered, this, &QDialog::reject);

    m_filtro = new QComboBox(box);
    m_filtro->setObjectName(QStringLiteral("filtroCombo"));
    for (const Kind& k : kinds())
        m_filtro->addItem(k.text);
    // Qt emits activated only on a user's choice, so this starting text does not run kindChosen.
    m_filtro->setCurrentText(kTodas);
    m_pesquisa = new QComboBox(box);
    m_pesquisa->setObjectName(QStringLiteral("pesquisaCombo"));
    m_pesquisa->setMaxVisibleItems(15);
    // Stays disabled until a kind other than Todas is chosen.
    m_pesquisa->setEnabled(false);
    m_ativa = new QComboBox(box);
    m_ativa->setObjectName(QStringLiteral("ativaCombo"));
    m_ativa->addItems({QStringLiteral("Sim"), QStringLiteral("Não"), kTodas});
    m_legenda = new QLabel(box);
    m_legenda->setObjectName(QStringLiteral("legendaLabel"));
    m_contador = new QLineEdit(box);
    m_contador->setObjectName(QStringLiteral("contadorEdit"));
    m_contador->setReadOnly(true);
    m_contador->setFocusPolicy(Qt::NoFocus);
    connect(m_filtro, &QComboBox::activated, this, &TFConsIgrs::kindChosen);
    connect(m_pesquisa, &QComboBox::activated, this, &TFConsIgrs::valueChosen);
    connect(m_ativa, &QComboBox::activated, this, &TFConsIgrs::activeChosen);

    auto* row = new QHBoxLayout;
    for (auto [caption, widget] :
         {std::pair<const char*, QWidget*>{"Filtro", m_filtro}, {"Pesquisa", m_pesquisa}, {"Igr Ativa", m_ativa}}) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), box));
        // Only the Pesquisa drop-down stretches.
        row->addWidget(widget, widget == m_pesquisa ? 1 : 0);
    }
    row->addWidget(m_contador);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addLayout(row);
    layout->addWidget(m_legenda);
}

void TFConsIgrs::buildIgrejaTab(QWidget* page)
{
    forms::FormBuilder b(m_dm, m_qry, page);
    for (const auto& [field, caption] :
         {std::pair{"Reg2", "Código"}, {"Igreja", "Igreja/apelido"}, {"Endereco", "Endereço"}, {"Bairr_o", "Bairro"},
          {"Cidad_e", "Cidade"}, {"U_F", "UF"}, {"Cep", "Cep"}, {"CaixaPostal", "Caixa Postal"},
          {"CaixaCep", "Cep_Cx Postal"}, {"Camp_o", "Campo"}, {"IgrejaFone", "Telefone"}, {"IgrejaEmail", "E-mail"},
          {"Cnpj", "CNPJ"}})
        b.shown(QString::fromUtf8(field), QString::fromUtf8(caption));
    auto* ativo = new ui::DbCheckBox(QStringLiteral("Ativo"), &m_qry, QStringLiteral("Ativo"), page);
    ativo->setObjectName(QStringLiteral("ativoCheck"));
    b.add({}, ativo);
    b.stretch();
}

// Needs a kind that kindOf knows and that has a table; Todas or unknown text would dereference
// null or empty members. Example for Cidade: select TbCidade.CdCidade AS Chave, TbCidade.Cidade AS
// Texto from TbCidade ordered by TbCidade.Cidade.
db::QueryDef TFConsIgrs::searchList(const QString& kind) const
{
    const Kind* k = kindOf(kind);
    db::QueryDef q;
    q.from = k->table;
    q.select = {k->table + u'.' + k->key + QStringLiteral(" AS Chave"),
                k->table + u'.' + k->name + QStringLiteral(" AS Texto")};
    q.order = {{k->table + u'.' + k->name}};
    // Members are listed only when they are pastor of some congregation, and distinct keeps a
    // pastor of two congregations to one entry.
    if (kind == QStringLiteral("Pastor")) {
        q.joins = {{QStringLiteral("TbIgr2"), QStringLiteral("TbCad.Registro"), QStringLiteral("TbIgr2.CdPastor"),
                    db::Join::Kind::Inner}};
        q.distinct = true;
    }
    return q;
}

void TFConsIgrs::kindChosen(int index)
{
    m_kind = m_filtro->itemText(index);
    // The query stays closed until valueChosen, so the list is empty for a kind without a value.
    m_qry.close();
    m_pesquisa->clear();
    if (m_kind == kTodas) {
        m_kindWhere = db::Filter::gt(kReg2, 0);
        m_pesquisa->setEnabled(false);
        reopen();
    } else {
        m_pesquisa->setEnabled(true);
        ui::runDbAction([this] {
            db::Query list(m_dm.database());
            list.setDefinition(searchList(m_kind));
            list.open();
            // Each entry shows the Texto column and keeps the Chave value as item data, which
            // valueChosen reads back.
            for (int row = 0; row < list.recordCount(); ++row)
                m_pesquisa->addItem(list.displayTextAt(row, QStringLiteral("Texto")),
                                    list.valueAt(row, QStringLiteral("Chave")));
        });
        // No entry starts selected, so the user has to pick a value.
        m_pesquisa->setCurrentIndex(-1);
        showCount();
    }
    m_legenda->setText(QStringLiteral("Pesquisa : ") + m_kind);
}

void TFConsIgrs::valueChosen(int index)
{
    const Kind* k = kindOf(m_kind);
    // An index of -1, an unknown kind or the Todas kind changes nothing.
    if (index < 0 || !k || k->field.isEmpty())
        return;
    // Example: picking the city whose key is 12 makes the kind filter CdCidade = 12; reopen ANDs
    // it with the active filter.
    m_kindWhere = db::Filter::eq(k->field, m_pesquisa->itemData(index));
    reopen();
    m_legenda->setText(QStringLiteral("Pesquisa : ") + m_kind + QStringLiteral(" : ") + m_pesquisa->itemText(index));
}

void TFConsIgrs::activeChosen(int index)
{
    // The indexes follow the Ativa entries: 0 Sim, 1 Não, 2 Todas.
    switch (index) {
    case 0:
        m_activeFilter = db::Filter::eq(QStringLiteral("Ativo"), true);
        break;
    case 1:
        // A congregation never marked active shows as not active on the register, and is listed with them.
        m_activeFilter = !db::Filter::eq(QStringLiteral("Ativo"), true) || db::Filter::isNull(QStringLiteral("Ativo"));
        break;
    default:
        // Todas sets an empty filter, so the active flag plays no part.
        m_activeFilter = db::Filter();
    }
    // A kind without a chosen value keeps the list empty.
    if (m_qry.isActive())
        reopen();
    m_legenda->setText(QStringLiteral("Pesquisa : ") + m_kind + QStringLiteral(" : Ativas = ") +
                       m_ativa->itemText(index));
}

void TFConsIgrs::reopen()
{
    ui::runDbAction([this] {
        m_qry.close();
        // Both filters are ANDed into a fresh definition each time.
        m_qry.setDefinition(congregations(m_kindWhere && m_activeFilter));
        m_qry.open();
    });
    showCount();
}

void TFConsIgrs::showCount()
{
    // Six digits, zero-padded: 42 rows show as 000042.
    m_contador->setText(QStringLiteral("%1").arg(m_qry.recordCount(), 6, 10, QLatin1Char('0')));
}

void TFConsIgrs::followRow()
{
    // A closed query or no current row sends an empty QVariant to each card.
    const bool hasRow = m_qry.isActive() && m_qry.recNo() >= 0;
    const auto field = [&](const char* name) { return hasRow ? m_qry.value(QString::fromLatin1(name)) : QVariant(); };
    m_pastor->showMember(field("CdPastor"));
    m_tesoureiro->showMember(field("CdTesoureiro"));
    m_secretario->showMember(field("CdSecretario"));
}

void TFConsIgrs::printReport()
{
    // The report previews m_qry as it is currently filtered.
    ui::runDbAction([this] { TFPrintConsIgreja::preview(m_dm.database(), m_qry, this); });
}

} // namespace churches
