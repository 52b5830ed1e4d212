// The eight pages of the member registry, each a declaration of its boxes.
#include "TFCadMem.h"

#include "churches/SexoKeyFilter.h"
#include "forms/FormBuilder.h"
#include "forms/FormPages.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbChoiceBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/MaskLineEdit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace members {

namespace {

// Makes a plain text button with a fixed object name, so each button can be found by that name.
// The caller connects what it does.
QToolButton* textButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A box bound to the same field on a second page gets a name of its own, so each control has one.
template <class T> T* renamed(T* control, const QString& name)
{
    // Only the object name changes. The binding to the table field stays as the constructor set
    // it.
    control->setObjectName(name);
    return control;
}

} // namespace

// Builds the first page from top to bottom. Each newLine starts a new row of the four-column grid,
// and the number after a caption is how many of those columns the box spans.
void TFCadMem::buildGerais(QWidget* page)
{
    // Adds the computed UF field, which follows CdCidade into TbCidade. It must be added before
    // the read-only UF box on this page can show it.
    m_members.addLookup(QStringLiteral("UF"), QStringLiteral("CdCidade"), QStringLiteral("TbCidade"),
                        QStringLiteral("CdCidade"), QStringLiteral("UF"));
    m_members.addLookup(QStringLiteral("UFNasc"), QStringLiteral("CdCidNasc"), QStringLiteral("TbCidade"),
                        QStringLiteral("CdCidade"), QStringLiteral("UF"));
    // A builder bound to m_members. Every field call creates a box bound to the named column and
    // places its caption above it.
    forms::FormBuilder b(m_dm, m_members, page, forms::FormBuilder::Captions::Over, 4);
    b.field(QStringLiteral("Registro"), QStringLiteral("Registro"));
    m_name = b.field<ui::DbEdit>(QStringLiteral("Nome"), QStringLiteral("Nome"), 3);
    // The form watches this box so that leaving it blank while editing brings the warning and puts
    // focus back in the box, through nameLeft.
    m_name->installEventFilter(this);
    b.newLine();
    auto* sexo = b.field<ui::DbEdit>(QStringLiteral("Sx"), QStringLiteral("Sexo"));
    // The filter is parented to the box, so it is deleted with the box. Keys typed into Sexo reach
    // it before the box handles them.
    sexo->installEventFilter(new churches::SexoKeyFilter(sexo));
    m_civilState = b.field<ui::DbLookupCombo>(QStringLiteral("CdEstCiv"), QStringLiteral("Estado Civil"));
    b.newLine();
    b.field(QStringLiteral("Pai"), QStringLiteral("Pai"), 2);
    b.field(QStringLiteral("Mae"), QStringLiteral("Mãe"), 2);
    b.newLine();
    m_address = b.field<ui::DbEdit>(QStringLiteral("Endereco"), QStringLiteral("Endereço"), 2);
    // The tooltip matches eventFilter, which takes F5 in this box and opens the street directory
    // while the row is being edited.
    m_address->setToolTip(QStringLiteral("F5 = Buscar dados"));
    m_address->installEventFilter(this);
    b.field(QStringLiteral("CdBai"), QStringLiteral("Bairro +"), 2);
    b.newLine();
    b.field(QStringLiteral("CdCidade"), QStringLiteral("Cidade +"), 2);
    // A read-only box for the lookup added above. It changes whenever the chosen city changes.
    b.shown(QStringLiteral("UF"), QStringLiteral("UF"));
    // The postal code box and its "?" button share one cell. The margins are cleared so the pair
    // lines up with the boxes next to it.
    auto* cep = new QWidget(page);
    auto* cepLine = new QHBoxLayout(cep);
    cepLine->setContentsMargins(0, 0, 0, 0);
    auto* cepBox = new ui::DbEdit(&m_members, QStringLiteral("Cep"), cep);
    cepBox->setObjectName(QStringLiteral("cepEdit"));
    auto* ask = textButton(QStringLiteral("?"), "cepButton", cep);
    ask->setToolTip(QStringLiteral("Clique '?' para consultar"));
    connect(ask, &QToolButton::clicked, this, &TFCadMem::searchPostalCode);
    cepLine->addWidget(cepBox, 1);
    cepLine->addWidget(ask);
    b.add(QStringLiteral("Cep"), cep);
    b.newLine();
    b.field(QStringLiteral("Fone"), QStringLiteral("Fone"));
    b.field(QStringLiteral("Celular"), QStringLiteral("Celular"));
    m_birth = b.field<ui::DbDateEdit>(QStringLiteral("DataNascimento"), QStringLiteral("Data Nasc."));
    // The filter is installed on the date edit's inner line edit, because that is the widget whose
    // focus-out event eventFilter compares against.
    m_birth->lineEdit()->installEventFilter(this);
    // Not bound to any field. showAge fills it from DataNascimento and today's date, and it can
    // take neither typing nor focus.
    m_age = new QLineEdit(page);
    m_age->setObjectName(QStringLiteral("idadeEdit"));
    m_age->setReadOnly(true);
    m_age->setFocusPolicy(Qt::NoFocus);
    b.add(QStringLiteral("Idade"), m_age);
    b.newLine();
    b.field(QStringLiteral("CdCidNasc"), QStringLiteral("Naturalidade +"), 2);
    b.shown(QStringLiteral("UFNasc"), QStringLiteral("UF"));
    b.field(QStringLiteral("CdNacion"), QStringLiteral("Nacion +"));
    b.newLine();
    auto* mail = new QWidget(page);
    auto* mailLine = new QHBoxLayout(mail);
    mailLine->setContentsMargins(0, 0, 0, 0);
    auto* mailBox = new ui::DbEdit(&m_members, QStringLiteral("Email"), mail);
    mailBox->setObjectName(QStringLiteral("emailEdit"));
    // Addresses are stored in lower case. sendEmail later reads this same field.
    mailBox->setLetterCase(db::LetterCase::Lower);
    auto* send = textButton(QStringLiteral("Enviar e-mail"), "enviarEmailButton", mail);
    connect(send, &QToolButton::clicked, this, &TFCadMem::sendEmail);
    mailLine->addWidget(mailBox, 1);
    mailLine->addWidget(send);
    b.add(QStringLiteral("E-mail"), mail, 3);
    // Up to nine digits, and nothing else. The empty text also passes the pattern, so the field
    // can be cleared.
    auto* ours = b.field<ui::DbEdit>(QStringLiteral("CdAss"), QStringLiteral("Nosso Nr"));
    ours->setMaxLength(9);
    ours->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), ours));
    // Pushes the rows to the top of the page.
    b.stretch();
}

// Personal data, laid out with the same four-column builder as the first page.
void TFCadMem::buildPessoais(QWidget* page)
{
    forms::FormBuilder b(m_dm, m_members, page, forms::FormBuilder::Captions::Over, 4);
    b.field(QStringLiteral("CdProfs"), QStringLiteral("Profissão"), 2);
    b.field(QStringLiteral("FoneComercial"), QStringLiteral("Fone Comercial"));
    b.field(QStringLiteral("LocalTrab"), QStringLiteral("Local Trab."));
    b.newLine();
    b.field(QStringLiteral("CdInst"), QStringLiteral("Grau de Instrução"), 2);
    b.field(QStringLiteral("CPF"), QStringLiteral("CPF"));
    b.field(QStringLiteral("RGI"), QStringLiteral("RG"));
    b.newLine();
    b.field(QStringLiteral("TituloEleitor"), QStringLiteral("Título de Eleitor"), 2);
    b.field(QStringLiteral("CdSangue"), QStringLiteral("Grupo Sanguíneo"));
    // Starts empty. fieldChanged shows the red notice once a blood group is chosen during an edit.
    m_bloodWarning = new QLabel(page);
    m_bloodWarning->setObjectName(QStringLiteral("avisoSangueLabel"));
    m_bloodWarning->setStyleSheet(QStringLiteral("color: red;"));
    b.add({}, m_bloodWarning);
    b.newLine();
    b.field(QStringLiteral("TemFilho"), QStringLiteral("Tem Filho(s)"));
    b.field(QStringLiteral("Avo"), QStringLiteral("Avô / Avó"));
    b.newLine();
    b.field(QStringLiteral("Sapato"), QStringLiteral("Sapato"));
    b.field(QStringLiteral("Cintura"), QStringLiteral("Cintura"));
    // The sizes form a fixed list given here, shown in the order given.
    b.add(QStringLiteral("Camisa"),
          renamed(new ui::DbChoiceBox({"2", "4", "6", "8", "10", "12", "14", "P", "M", "G", "GG", "EG"}, &m_members,
                                      QStringLiteral("Camisa"), page),
                  QStringLiteral("camisaCombo")));
    b.newLine();
    b.field(QStringLiteral("Altura"), QStringLiteral("Altura"));
    b.field(QStringLiteral("Peso"), QStringLiteral("Peso"));
    b.stretch();
}

// Church data. The credential group is added after the builder's rows, into the page's own layout.
void TFCadMem::buildEclesiasticos(QWidget* page)
{
    // Same lookup as UF and UFNasc, here following the baptism city.
    m_members.addLookup(QStringLiteral("UFBatismo"), QStringLiteral("CdCidBatismo"), QStringLiteral("TbCidade"),
                        QStringLiteral("CdCidade"), QStringLiteral("UF"));
    forms::FormBuilder b(m_dm, m_members, page, forms::FormBuilder::Captions::Over, 4);
    m_kind = b.field<ui::DbLookupCombo>(QStringLiteral("Membro"), QStringLiteral("Membro"));
    // Registers this page's first box under the index of the page before it. Ministerios and
    // Historico do the same with their first controls, so m_pages must exist before these pages
    // are built.
    m_pages->setNextFocus(Pessoais, m_kind);
    b.field(QStringLiteral("CdSitu"), QStringLiteral("Situação"));
    b.field(QStringLiteral("CdAdm"), QStringLiteral("Admitido por"));
    b.field(QStringLiteral("ObsAdm"), QStringLiteral("Obs. Admissão"));
    b.newLine();
    b.field(QStringLiteral("DataAdmissao"), QStringLiteral("Data Admissão"));
    b.field(QStringLiteral("DataExclusao"), QStringLiteral("Data Remoção"));
    b.field(QStringLiteral("CdRem"), QStringLiteral("Removido por:"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Obs"));
    b.newLine();
    b.field(QStringLiteral("DataBatismo"), QStringLiteral("Data Batismo"));
    b.field(QStringLiteral("PrOficiante"), QStringLiteral("Pr. Oficiante"));
    b.field(QStringLiteral("LocBatismo"), QStringLiteral("Local Batismo"));
    b.field(QStringLiteral("CdCidBatismo"), QStringLiteral("Cidade"));
    b.newLine();
    b.shown(QStringLiteral("UFBatismo"), QStringLiteral("UF"));
    // The check box shows "Sim" and is bound to BatEspSan.
    b.add(QStringLiteral("Bat Esp San"),
          renamed(new ui::DbCheckBox(QStringLiteral("Sim"), &m_members, QStringLiteral("BatEspSan"), page),
                  QStringLiteral("batEspSanCheck")));
    b.field(QStringLiteral("DataBatEspSan"), QStringLiteral("Data"));

    // The fields that decide whether a credential is printed and what kind it is.
    auto* group = new QGroupBox(QStringLiteral("  Dados para Impressão da Credencial  "), page);
    group->setObjectName(QStringLiteral("credencialGroup"));
    // A second builder lays out the group box itself, with the same captions-over, four-column
    // layout.
    forms::FormBuilder c(m_dm, m_members, group, forms::FormBuilder::Captions::Over, 4);
    c.field(QStringLiteral("CdMin"), QStringLiteral("Função Eclesiástica +"), 2);
    // The button blanks CdEclesia, CdMin and CdCargo of the current member, through clearMinistry.
    auto* clear = textButton(QStringLiteral("Limpa Ministério"), "limpaMinisterioButton", group);
    connect(clear, &QToolButton::clicked, this, &TFCadMem::clearMinistry);
    c.add({}, clear);
    c.newLine();
    c.field(QStringLiteral("CdCredencial"), QStringLiteral("Credencial de +"), 2);
    c.field(QStringLiteral("DataConsag"), QStringLiteral("Data Consagração"));
    // fieldChanged and followMember enable this box only while CdCredencial has a value.
    m_printCredential = c.field(QStringLiteral("PrintCredencial"), QStringLiteral("Print Credencial"));
    // Assumes the page already has a QVBoxLayout. The static_cast does not check this.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addWidget(group);
    column->addStretch();
}

// Lists the member's participations, either current or past, with a button that opens the editor
// for them.
void TFCadMem::buildMinisterios(QWidget* page)
{
    m_participationHeading = new QLabel(page);
    m_participationHeading->setObjectName(QStringLiteral("ministeriosLabel"));
    QFont font = m_participationHeading->font();
    font.setBold(true);
    m_participationHeading->setFont(font);

    // Both radio buttons share one parent, so Qt keeps only one of them checked.
    auto* filter = new QGroupBox(QStringLiteral(" Filtro "), page);
    filter->setObjectName(QStringLiteral("filtroGroup"));
    m_currentMinistries = new QRadioButton(QStringLiteral("Ministérios Atuais"), filter);
    m_currentMinistries->setObjectName(QStringLiteral("atuaisRadio"));
    auto* previous = new QRadioButton(QStringLiteral("Ministérios Anteriores"), filter);
    previous->setObjectName(QStringLiteral("anterioresRadio"));
    auto* filterLine = new QHBoxLayout(filter);
    filterLine->addWidget(m_currentMinistries);
    filterLine->addWidget(previous);
    // Checked before the connection is made, so no toggled signal fires during setup. The first
    // filtering happens in the call at the end of this method.
    m_currentMinistries->setChecked(true);
    // Only this button is connected. Choosing the other one unchecks this one, which then sends
    // false, so both choices reach showParticipations.
    connect(m_currentMinistries, &QRadioButton::toggled, this, [this](bool on) { showParticipations(on); });

    m_participationButton = textButton(QStringLiteral("Novo / Alterar"), "novoAlterarButton", page);
    connect(m_participationButton, &QToolButton::clicked, this, &TFCadMem::openParticipations);

    m_participationGrid = new ui::DbGrid(&m_participations,
                                         {{QStringLiteral("Ministerio"), QStringLiteral("Ministerio")},
                                          {QStringLiteral("Funcao"), QStringLiteral("Função Ministerial")},
                                          {QStringLiteral("DataEntrada"), QStringLiteral("Entrada")},
                                          {QStringLiteral("DataConsagracao"), QStringLiteral("Consagração")},
                                          {QStringLiteral("ObjetivoEntrada"), QStringLiteral("Objetivo")},
                                          {QStringLiteral("DataSaida"), QStringLiteral("Saída")},
                                          {QStringLiteral("MotivoSaida"), QStringLiteral("Motivo")}},
                                         page);
    m_participationGrid->setObjectName(QStringLiteral("ministeriosGrid"));
    m_pages->setNextFocus(Eclesiasticos, m_participationGrid);

    auto* top = new QHBoxLayout;
    top->addWidget(filter);
    top->addStretch();
    top->addWidget(m_participationButton);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_participationHeading);
    layout->addLayout(top);
    layout->addWidget(m_participationGrid, 1);
    // Must run after the grid and the heading exist, because showParticipations sets the heading
    // text and the grid palette.
    showParticipations(true);
}

void TFCadMem::buildHistorico(QWidget* page)
{
    // The whole page is the member's free-text history, bound to Historico.
    auto* history = new ui::DbRichEdit(&m_members, QStringLiteral("Historico"), page);
    history->setObjectName(QStringLiteral("historicoEdit"));
    history->setAccessibleName(QStringLiteral("Histórico"));
    m_pages->setNextFocus(Ministerios, history);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(history, 1);
    auto* dates = new QWidget(page);
    // The two dates sit below the history with their captions to the left. Both are read-only.
    forms::FormBuilder b(m_dm, m_members, dates, forms::FormBuilder::Captions::Left, 2);
    b.shown(QStringLiteral("DataCad"), QStringLiteral("Data Cad."));
    b.shown(QStringLiteral("Alteracao"), QStringLiteral("Última Atualização"));
    layout->addWidget(dates);
}

void TFCadMem::buildFamilia(QWidget* page)
{
    auto* boxes = new QWidget(page);
    forms::FormBuilder b(m_dm, m_members, boxes, forms::FormBuilder::Captions::Over, 4);
    m_familyButton = textButton(QStringLiteral("Família"), "familiaButton", boxes);
    // The button works only when a form named TFCadFam is registered. openFamily opens that form
    // with the current Registro.
    m_familyButton->setEnabled(forms::FormRegistry::has(QStringLiteral("TFCadFam")));
    connect(m_familyButton, &QToolButton::clicked, this, &TFCadMem::openFamily);
    b.add({}, m_familyButton);
    b.newLine();
    // Pai and Mae already have boxes on the first page, so these second boxes for the same fields
    // get names of their own.
    renamed(b.field(QStringLiteral("Pai"), QStringLiteral("Pai"), 2), QStringLiteral("paiFamiliaEdit"));
    renamed(b.field(QStringLiteral("Mae"), QStringLiteral("Mãe"), 2), QStringLiteral("maeFamiliaEdit"));
    b.newLine();
    // enableSpouse turns both spouse boxes on or off together, and may blank them.
    m_spouse.append(b.field(QStringLiteral("Conjuge"), QStringLiteral("Conjugê"), 2));
    m_spouse.append(b.field(QStringLiteral("DataCasamento"), QStringLiteral("Data Casamento")));
    renamed(b.field(QStringLiteral("CdEstCiv"), QStringLiteral("Estado Civil")), QStringLiteral("estCivFamiliaCombo"));
    // Shows m_familyMembers, the other people in the member's family, by name.
    auto* grid = new ui::DbGrid(&m_familyMembers, {{QStringLiteral("Nome"), QStringLiteral("Família")}}, page);
    grid->setObjectName(QStringLiteral("familiaGrid"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boxes);
    layout->addWidget(grid, 1);
}

// The member list over the same table as the form. Moving in the grid moves the current member.
void TFCadMem::buildLista(QWidget* page)
{
    m_nameSearch = new QLineEdit(page);
    m_nameSearch->setObjectName(QStringLiteral("pesquisaNomeEdit"));
    // Taking focus here switches the list to name order, through eventFilter, so the name search
    // runs over names in sequence.
    m_nameSearch->installEventFilter(this);
    // textEdited fires only for the user's own typing, not for setText. Each change moves to the
    // first match, through searchName.
    connect(m_nameSearch, &QLineEdit::textEdited, this, &TFCadMem::searchName);
    auto* caption = new QLabel(QStringLiteral("Pesquisa Nome"), page);
    caption->setBuddy(m_nameSearch);
    m_list = new ui::DbGrid(&m_members,
                            {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                             {QStringLiteral("Nome"), QStringLiteral("Nome")},
                             {QStringLiteral("Endereco"), QStringLiteral("Endereço")}},
                            page);
    m_list->setObjectName(QStringLiteral("listaGrid"));
    auto* line = new QHBoxLayout;
    line->addWidget(caption);
    line->addWidget(m_nameSearch, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(line);
    layout->addWidget(m_list, 1);
}

// One row per count, each with a label and a coloured bar.
void TFCadMem::buildEstimativas(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // This order must match the code array in showEstimates and the order of m_estimates. Index 0
    // is Ativos, and so on.
    const QList<std::tuple<QString, const char*, QString>> rows{
        {QStringLiteral("Ativos"), "ativos", QStringLiteral("green")},
        {QStringLiteral("Crianças"), "criancas", QStringLiteral("blue")},
        {QStringLiteral("Congregados"), "congregados", QStringLiteral("teal")},
        {QStringLiteral("Inativos"), "inativos", QStringLiteral("red")}};
    int row = 0;
    for (const auto& [caption, name, colour] : rows) {
        auto* count = new QLabel(page);
        // For example, the first row gives the objects "ativosLabel" and "ativosBar".
        count->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        auto* bar = new QProgressBar(page);
        bar->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
        // The number is shown by the label next to the bar, so the bar itself shows only its fill.
        bar->setTextVisible(false);
        bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(colour));
        bar->setAccessibleName(caption);
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(count, row, 1);
        grid->addWidget(bar, row, 2);
        m_estimates.append({count, bar});
        ++row;
    }
    // The bars take up all the extra width.
    grid->setColumnStretch(2, 1);
    // After the loop, row is 4, so the stretch sits below the last count and keeps the rows at the
    // top.
    grid->setRowStretch(row, 1);
}

} // namespace members
