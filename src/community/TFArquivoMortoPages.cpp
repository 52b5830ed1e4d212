/*
 * Builds the archive's tabs. Most pages are FormBuilder layouts over m_members, so every tab
 * follows the same current member. The list page adds a name search over that table, and the
 * ministries page switches m_ministries between active and inactive rows. The family page pairs
 * the member's own family fields with the chained family table. Every table behind these widgets
 * was set read-only in the constructor.
 */
#include "TFArquivoMorto.h"

#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRichEdit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace community {

using forms::FormBuilder;

void TFArquivoMorto::buildGerais(QWidget* page)
{
    // Captions sit over the fields, in four columns.
    FormBuilder b(m_dm, m_members, page, FormBuilder::Captions::Over, 4);
    b.field(QStringLiteral("Registro"), QStringLiteral("Registro"));
    b.field(QStringLiteral("CdAss"), QStringLiteral("Código"));
    b.field(QStringLiteral("Nome"), QStringLiteral("Nome"), 2);
    b.field(QStringLiteral("Sx"), QStringLiteral("Sexo"));
    b.field(QStringLiteral("CdEstCiv"), QStringLiteral("Estado Civil"));
    b.field(QStringLiteral("Pai"), QStringLiteral("Pai"));
    b.field(QStringLiteral("Mae"), QStringLiteral("Mãe"));
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereço"), 2);
    b.field(QStringLiteral("CdBai"), QStringLiteral("Bairro"), 2);
    b.field(QStringLiteral("CdCidade"), QStringLiteral("Cidade"), 2);
    b.shown(QStringLiteral("UF"), QStringLiteral("UF"));
    b.field(QStringLiteral("Cep"), QStringLiteral("Cep"));
    b.field(QStringLiteral("Fone"), QStringLiteral("Fone"));
    b.field(QStringLiteral("Celular"), QStringLiteral("Celular"));
    b.field(QStringLiteral("DataNascimento"), QStringLiteral("Data Nasc."));
    b.field(QStringLiteral("CdCidNasc"), QStringLiteral("Naturalidade"));
    b.shown(QStringLiteral("UF_Nasc"), QStringLiteral("UF"));
    b.field(QStringLiteral("CdNacion"), QStringLiteral("Nacion"));
    b.field(QStringLiteral("Email"), QStringLiteral("E-mail"), 2);
    b.field(QStringLiteral("Ativo"), QStringLiteral("Membro Ativo"));
    // The church phone is not a member field: showCongregationPhone fills it from TbIgr2 when a
    // congregation is applied, so it stays the same from one member to the next.
    m_churchPhone = new QLineEdit(page);
    m_churchPhone->setObjectName(QStringLiteral("foneIgrejaEdit"));
    m_churchPhone->setReadOnly(true);
    b.add(QStringLiteral("Fone Igreja"), m_churchPhone);
    b.stretch();
}

void TFArquivoMorto::buildPessoais(QWidget* page)
{
    // The personal page uses three columns over the same member row.
    FormBuilder b(m_dm, m_members, page, FormBuilder::Captions::Over, 3);
    b.field(QStringLiteral("CdProfs"), QStringLiteral("Profissão"));
    b.field(QStringLiteral("FoneComercial"), QStringLiteral("Fone Comercial"));
    b.field(QStringLiteral("LocalTrab"), QStringLiteral("Local Trab."));
    b.field(QStringLiteral("CdInst"), QStringLiteral("Grau de Instrucao"));
    b.field(QStringLiteral("CPF"), QStringLiteral("CPF"));
    b.field(QStringLiteral("RGI"), QStringLiteral("RGI"));
    b.stretch();
}

void TFArquivoMorto::buildLista(QWidget* page)
{
    auto* search = new QLineEdit(page);
    search->setObjectName(QStringLiteral("pesquisaNomeEdit"));
    search->setAccessibleName(QStringLiteral("Pesquisa Nome"));
    // Each keystroke moves the shared member table to the matching Nome, so every tab jumps with
    // it. Empty text does nothing.
    connect(search, &QLineEdit::textChanged, this, &TFArquivoMorto::searchName);
    auto* caption = new QLabel(QStringLiteral("Pesquisa Nome"), page);
    caption->setBuddy(search);
    // The grid shares m_members with the other pages: picking a row here changes what all the tabs
    // show.
    auto* grid = new ui::DbGrid(&m_members,
                                {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Endereco"), QStringLiteral("Endereço")}},
                                page);
    grid->setObjectName(QStringLiteral("listaGrid"));
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(search, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(grid, 1);
}

void TFArquivoMorto::buildEclesiasticos(QWidget* page)
{
    FormBuilder b(m_dm, m_members, page, FormBuilder::Captions::Over, 4);
    b.field(QStringLiteral("Membro"), QStringLiteral("Membro"));
    b.field(QStringLiteral("CdSitu"), QStringLiteral("Situação"));
    b.field(QStringLiteral("DataAdmissao"), QStringLiteral("Data Admissão"));
    b.field(QStringLiteral("CdAdm"), QStringLiteral("Admitido por"));
    b.field(QStringLiteral("ObsAdm"), QStringLiteral("Obs. Admissão"), 2);
    b.field(QStringLiteral("DataBatismo"), QStringLiteral("Data Batismo"));
    b.field(QStringLiteral("PrOficiante"), QStringLiteral("Pr. Oficiante"));
    b.field(QStringLiteral("LocBatismo"), QStringLiteral("Local Batismo"));
    b.field(QStringLiteral("CdCidBatismo"), QStringLiteral("Cidade"));
    b.shown(QStringLiteral("UF_CidBat"), QStringLiteral("UF"));
    b.field(QStringLiteral("BatEspSan"), QStringLiteral("Bat Esp San"));
    b.field(QStringLiteral("DataBatEspSan"), QStringLiteral("Data"));
    b.field(QStringLiteral("DataExclusao"), QStringLiteral("Data remoção"));
    b.field(QStringLiteral("CdRem"), QStringLiteral("Removido por:"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Obs"), 2);
    b.stretch();
}

void TFArquivoMorto::buildMinisterios(QWidget* page)
{
    auto* filter = new QGroupBox(QStringLiteral(" Filtro "), page);
    m_currentMinistries = new QRadioButton(QStringLiteral("Ministérios Atuais"), filter);
    m_currentMinistries->setObjectName(QStringLiteral("atuaisRadio"));
    auto* former = new QRadioButton(QStringLiteral("Ministérios Anteriores"), filter);
    former->setObjectName(QStringLiteral("anterioresRadio"));
    // The two radios share a parent and are auto-exclusive, so checking either one toggles Atuais.
    // The single connection below therefore catches both directions.
    former->setChecked(true);
    auto* choice = new QHBoxLayout(filter);
    choice->addWidget(m_currentMinistries);
    choice->addWidget(former);
    choice->addStretch();
    connect(m_currentMinistries, &QRadioButton::toggled, this, &TFArquivoMorto::showMinistries);

    m_ministryCaption = new QLabel(page);
    m_ministryCaption->setObjectName(QStringLiteral("ministeriosLabel"));
    QFont font = m_ministryCaption->font();
    font.setBold(true);
    m_ministryCaption->setFont(font);
    m_ministryGrid = new ui::DbGrid(&m_ministries,
                                    {{QStringLiteral("Ministe_rio"), QStringLiteral("Ministerio")},
                                     {QStringLiteral("DataEntrada"), {}},
                                     {QStringLiteral("ObjetivoEntrada"), {}},
                                     {QStringLiteral("DataConsagracao"), {}},
                                     {QStringLiteral("DataSaida"), {}},
                                     {QStringLiteral("MotivoSaida"), {}}},
                                    page);
    m_ministryGrid->setObjectName(QStringLiteral("ministeriosGrid"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    layout->addWidget(m_ministryCaption);
    layout->addWidget(m_ministryGrid, 1);
    // Called directly because Anteriores was checked before the connection existed, so no toggle
    // set the caption, colour and filter.
    showMinistries(false);
}

void TFArquivoMorto::showMinistries(bool current)
{
    m_ministryCaption->setText(current ? QStringLiteral("Ministérios Atuais")
                                       : QStringLiteral("Ministérios Realizados"));
    QPalette palette = m_ministryGrid->palette();
    // Current ministries get a light blue base; former ones take the palette's tooltip base
    // colour.
    palette.setColor(QPalette::Base, current ? QColor(0xd6, 0xec, 0xff) : palette.color(QPalette::ToolTipBase));
    m_ministryGrid->setPalette(palette);
    // Ativo true lists current ministries and false lists former ones. With false this repeats the
    // constructor's first filter.
    ui::runDbAction([&] { m_ministries.setFilter(db::Filter::eq(QStringLiteral("Ativo"), current)); });
}

void TFArquivoMorto::buildHistorico(QWidget* page)
{
    // Shows the member's Historico rich text, and it cannot be edited here.
    auto* history = new ui::DbRichEdit(&m_members, QStringLiteral("Historico"), page);
    history->setObjectName(QStringLiteral("historicoEdit"));
    history->setReadOnly(true);
    auto* dates = new QWidget(page);
    // The registration and update dates sit under the history, with captions on the left in two
    // columns.
    FormBuilder b(m_dm, m_members, dates, FormBuilder::Captions::Left, 2);
    b.shown(QStringLiteral("DataCad"), QStringLiteral("Data Cad."));
    b.shown(QStringLiteral("Alteracao"), QStringLiteral("Última Atualização"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(history, 1);
    layout->addWidget(dates);
}

void TFArquivoMorto::buildFamilia(QWidget* page)
{
    auto* boxes = new QWidget(page);
    FormBuilder b(m_dm, m_members, boxes, FormBuilder::Captions::Over, 4);
    // Pai, Mae and CdEstCiv also appear on the Gerais page; these copies get their own object
    // names so the two editors of one field have different names.
    b.field(QStringLiteral("Pai"), QStringLiteral("Pai"), 2)->setObjectName(QStringLiteral("paiFamiliaEdit"));
    b.field(QStringLiteral("Mae"), QStringLiteral("Mãe"), 2)->setObjectName(QStringLiteral("maeFamiliaEdit"));
    b.field(QStringLiteral("Conjuge"), QStringLiteral("Conjugê"), 2);
    b.field(QStringLiteral("DataCasamento"), QStringLiteral("Data Casamento"));
    b.field(QStringLiteral("CdEstCiv"), QStringLiteral("Estado Civil"))
        ->setObjectName(QStringLiteral("estCivFamiliaCombo"));
    // Family names come from m_familyMembers, whose Nome is looked up by RegMem in the whole
    // member table.
    auto* grid = new ui::DbGrid(&m_familyMembers, {{QStringLiteral("Nome"), QStringLiteral("Família")}}, page);
    grid->setObjectName(QStringLiteral("familiaGrid"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boxes);
    layout->addWidget(grid, 1);
}

} // namespace community
