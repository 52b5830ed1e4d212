/*
 * Declares the main window's menus and toolbar as constant data. buildTree lists every menu, entry
 * and separator in display order in a flat vector, with a level that gives the nesting. The small
 * helpers fill each MenuItemDef aggregate so the list reads one item per call. toolBar lists the
 * buttons the same way. Both lists are built on first call and kept in function-local statics, so
 * every caller gets the same vector. An entry either opens a form named by its class or carries a
 * MenuCommand.
 */
#include "MenuTree.h"

#include <QStyle>

namespace shell {

namespace {

using K = MenuItemDef::Kind;
using C = MenuCommand;

// Brace-initialises MenuItemDef in its member order: level, kind, object name, caption, shortcut,
// hint, command, form class, visible. A menu gets no shortcut, no command (None) and no form
// class, and it is visible.
MenuItemDef menu(int level, const char* name, const QString& caption, const QString& hint = {})
{
    return {level, K::Menu, QString::fromLatin1(name), caption, {}, hint, C::None, {}, true};
}

// Kind Entry with command OpenForm. The form class is the only field that tells which form opens,
// and one class can stand under several entries: TFCadPatr appears under Cadastro, Consultas,
// Relatórios and Etiqueta, told apart by object name and hint. In the parameters, shortcut comes
// after hint, but in the aggregate it comes before it.
MenuItemDef form(int level, const char* name, const QString& caption, const char* formClass, const QString& hint = {},
                 const QString& shortcut = {})
{
    return {level, K::Entry,    QString::fromLatin1(name),      caption, shortcut,
            hint,  C::OpenForm, QString::fromLatin1(formClass), true};
}

// An entry that carries `cmd` instead of a form class.
MenuItemDef command(int level, const char* name, const QString& caption, C cmd, const QString& hint = {},
                    const QString& shortcut = {})
{
    return {level, K::Entry, QString::fromLatin1(name), caption, shortcut, hint, cmd, {}, true};
}

// `visible` is false only for the separator before Config Etiquetas. That entry is the last of
// Etiqueta and is also marked not visible, so the two are marked alike.
MenuItemDef separator(int level, bool visible = true)
{
    return {level, K::Separator, {}, {}, {}, {}, C::None, {}, visible};
}

// Takes the item by value and returns the copy with visible false. It is used for Config Etiquetas
// and Imagens, which stay in the tree with their object names and form classes.
MenuItemDef hidden(MenuItemDef item)
{
    item.visible = false;
    return item;
}

// Order and levels form the tree: each item belongs to the nearest earlier item one level up.
// "agendaMenu" (level 1) sits in "cadastroMenu" (0), "contatosAction" and "tarefasAction" (2) sit
// in Agenda, and "atasAction" (1) goes back to Cadastro. Each level-0 menu starts a new top menu,
// seven in all. The '&' in each caption marks a distinct mnemonic letter: C, o, R, E, i, F, j.
// Keys bound here are F5, F6, F3, F12, F1 and Alt+F4. TFIdade serves four entries (Idade and Sexo
// in Consultas, Por Idade and Por Sexo in Relatórios).
QVector<MenuItemDef> buildTree()
{
    // clang-format off
    QVector<MenuItemDef> t{
        menu(0, "cadastroMenu", QStringLiteral("&Cadastro"), QStringLiteral("Menu de cadastros")),
        menu(1, "agendaMenu", QStringLiteral("Agenda"), QStringLiteral("Cadastro e consulta da agenda")),
        form(2, "contatosAction", QStringLiteral("Contatos"), "TFAgFon"),
        form(2, "tarefasAction", QStringLiteral("Tarefas"), "TFTarefa"),
        form(1, "atasAction", QStringLiteral("Atas"), "TFAtas", QStringLiteral("Cadastro e consulta de atas")),
        form(1, "cepsAction", QStringLiteral("Ceps"), "TFCeps", QStringLiteral("Cadastro e consulta de ceps")),
        form(1, "comemoracoesAction", QStringLiteral("Comemorações"), "TFDatCom"),
        form(1, "eventosAction", QStringLiteral("Eventos"), "TFEventos", QStringLiteral("Cadastro de eventos")),
        form(1, "familiasAction", QStringLiteral("Famílias"), "TFCadFam",
             QStringLiteral("Cadastro de famílias e relatórios")),
        form(1, "grupoCelulaAction", QStringLiteral("Grupo/Célula"), "TFGrup1"),
        menu(1, "igrejaMenu", QStringLiteral("Igreja")),
        form(2, "administracaoAction", QStringLiteral("Administração"), "TFIgrejaMatriz"),
        form(2, "igrejasAction", QStringLiteral("Igrejas"), "TFIgrejas"),
        form(1, "pastorAction", QStringLiteral("Pastor"), "TFPastor"),
        form(1, "membrosAction", QStringLiteral("Membros"), "TFCadMem", QStringLiteral("Cadastro de membros"),
             QStringLiteral("F5")),
        form(1, "patrimonioAction", QStringLiteral("Patrimônio"), "TFCadPatr",
             QStringLiteral("Cadastro do patrimônio")),
        form(1, "reuniaoAction", QStringLiteral("Reuniao"), "TFReuniao", {}, QStringLiteral("F6")),
        menu(1, "tabelasLocaisMenu", QStringLiteral("Tabelas Locais")),
        form(2, "admissaoAction", QStringLiteral("Admissão"), "TFCadAdm",
             QStringLiteral("Cadastra motivos de admissão de membros")),
        form(2, "bairrosAction", QStringLiteral("Bairros"), "TFCadBairro", QStringLiteral("Cadastra novos bairros")),
        form(2, "cartaoMembroAction", QStringLiteral("Cartão de Membro"), "TFCredencial"),
        form(2, "cidadesAction", QStringLiteral("Cidades"), "TFCidades"),
        form(2, "grauInstrucaoAction", QStringLiteral("Grau de Instrução"), "TFCadGrauInst",
             QStringLiteral("Cadastra novo Grau Acadêmico")),
        form(2, "situacaoMembroAction", QStringLiteral("Situação do Membro"), "TFCadSitMem",
             QStringLiteral("Nova situação de membro")),
        form(2, "ministeriosAction", QStringLiteral("Ministérios"), "TFCadMinist",
             QStringLiteral("Cadastro de Departamentos")),
        form(2, "profissoesAction", QStringLiteral("Profissões"), "TFCadProfs", QStringLiteral("Cadastra profissões")),
        form(2, "setoresAction", QStringLiteral("Setores"), "TFSetor"),
        form(1, "visitasAction", QStringLiteral("Visitas"), "TFCadVisitas", QStringLiteral("Cadastro das visitas")),
        separator(1),
        form(1, "remocaoAction", QStringLiteral("Remoção"), "TFCadRem",
             QStringLiteral("Castro de motivos de remossão de membros")),
        separator(1),
        command(1, "sairAction", QStringLiteral("Sair"), C::Exit, QStringLiteral("Sair do sistema"),
                QStringLiteral("Alt+F4")),

        menu(0, "consultasMenu", QStringLiteral("C&onsultas"), QStringLiteral("Menu de Consultas")),
        form(1, "consAdmissoesAction", QStringLiteral("Admissões"), "TFFiltroAdm",
             QStringLiteral("Consulta as admissões por período")),
        form(1, "consAlteracoesAction", QStringLiteral("Alterações"), "TFAlteracao",
             QStringLiteral("Consulta de alterações por período")),
        form(1, "consAniversariantesAction", QStringLiteral("Aniversariantes"), "TFAnivers",
             QStringLiteral("Consulta e relatório de aniversariantes")),
        form(1, "consArquivoMortoAction", QStringLiteral("Arquivo Morto"), "TFArquivoMorto"),
        form(1, "consCalendarioAction", QStringLiteral("Calendário"), "TFCalendar",
             QStringLiteral("Consulta calendário")),
        form(1, "consCriancasAction", QStringLiteral("Crianças"), "TFCriancas"),
        form(1, "consIdadeAction", QStringLiteral("Idade"), "TFIdade", QStringLiteral("Consuta por idade ")),
        form(1, "consIgrejasAction", QStringLiteral("Igrejas"), "TFConsIgrs"),
        form(1, "consMembrosAction", QStringLiteral("Membros"), "TFConsulta", QStringLiteral("Consulta de membros"),
             QStringLiteral("F3")),
        form(1, "consSexoAction", QStringLiteral("Sexo"), "TFIdade", QStringLiteral("Consulta por sexo")),
        form(1, "consRemocaoAction", QStringLiteral("Remoção"), "TFFiltroExc",
             QStringLiteral("Consulta pela data de remoção")),
        separator(1),
        form(1, "consPatrimonioAction", QStringLiteral("Patrimônio"), "TFCadPatr",
             QStringLiteral("Consulta de patrimônio")),
        form(1, "consVisitantesAction", QStringLiteral("Visitantes"), "TFPrintVisitas",
             QStringLiteral("Consulta de visitantes")),

        menu(0, "relatoriosMenu", QStringLiteral("&Relatórios"), QStringLiteral("Menu de Relatórios")),
        form(1, "relAniversariantesAction", QStringLiteral("Aniversariantes"), "TFAnivers",
             QStringLiteral("Relatório e consulta de aniversariantes")),
        form(1, "relExportarListaAction", QStringLiteral("Exportar Lista"), "TFExportaLista"),
        menu(1, "relFichaMembroMenu", QStringLiteral("Ficha de Membro"), QStringLiteral("Ficha de membros")),
        form(2, "relFicha1Action", QStringLiteral("Ficha 1"), "TFRFixas"),
        form(2, "relFicha2Action", QStringLiteral("Ficha 2"), "TFFichaMem2"),
        form(1, "relTelefonesAction", QStringLiteral("Lista de Telefones"), "TFRFone",
             QStringLiteral("Lista simples de telefones")),
        form(1, "relListaGeralAction", QStringLiteral("Lista Geral de Membros"), "TFListaGeral"),
        form(1, "relNossoNrAction", QStringLiteral("Lista por Nosso Nr"), "TFPrintNossoNr"),
        form(1, "relSituacaoAction", QStringLiteral("Situação do Membro"), "TFRSituacao",
             QStringLiteral("Relatório por situação de membro")),
        form(1, "relMinisteriosAction", QStringLiteral("Por Ministérios"), "TFPrintMinisterio",
             QStringLiteral("Relatório de membros por departamentos")),
        form(1, "relDatasAction", QStringLiteral("Por Datas"), "TFRDatas",
             QStringLiteral("Relatório com as principais datas do membro")),
        form(1, "relEnderecoAction", QStringLiteral("Por Endereço"), "TFREndereco",
             QStringLiteral("Relatório por endereço")),
        form(1, "relIdadeAction", QStringLiteral("Por Idade"), "TFIdade",
             QStringLiteral("Relatório de membros por idade")),
        form(1, "relNomeAction", QStringLiteral("Por Nome"), "TFRNome",
             QStringLiteral("Relatório em ordem alfabética")),
        form(1, "relRegistroAction", QStringLiteral("Por Registro"), "TFRRegistro",
             QStringLiteral("Relatório de mebros por ordem de registro")),
        form(1, "relSexoAction", QStringLiteral("Por Sexo"), "TFIdade", QStringLiteral("Relatório por sexo")),
        form(1, "relUltimaAlteracaoAction", QStringLiteral("Última Alteração"), "TFRAlteracao",
             QStringLiteral("Consulta e relatório da última alteração no cadastro")),
        separator(1),
        form(1, "relPatrimonioAction", QStringLiteral("Patrimônio"), "TFCadPatr",
             QStringLiteral("Relatório do patrimônio")),
        form(1, "relVisitantesAction", QStringLiteral("Visitantes"), "TFPrintVisitas",
             QStringLiteral("Relatório dos visitantes")),

        menu(0, "etiquetaMenu", QStringLiteral("&Etiqueta"), QStringLiteral("Menu de Etiquetas")),
        form(1, "etqAniversariantesAction", QStringLiteral("Aniversariantes"), "TFAnivers",
             QStringLiteral("Imprime etiquetas por data de aniversário")),
        form(1, "etqFamiliasAction", QStringLiteral("Famílias"), "TFCadFam", QStringLiteral("Etiqueta por família")),
        form(1, "etqMembrosAction", QStringLiteral("Membros"), "TFEtiqMem", QStringLiteral("Etiqueta por membro")),
        form(1, "etqMinisteriosAction", QStringLiteral("Ministérios"), "TFPrintMinisterio",
             QStringLiteral("Etiqueta de membros por ministérios")),
        form(1, "etqPastorAction", QStringLiteral("Pastor"), "TFEtiqPastor"),
        form(1, "etqPatrimonioAction", QStringLiteral("Patrimônio"), "TFCadPatr",
             QStringLiteral("Etiqueta do patrimônio")),
        form(1, "etqSituacaoAction", QStringLiteral("Situação do Membro"), "TFRSituacao",
             QStringLiteral("Etiqueta de membro por situação")),
        form(1, "etqVisitantesAction", QStringLiteral("Visitantes"), "TFPrintVisitas",
             QStringLiteral("Etiqueta dos visitantes")),
        separator(1, false),
        hidden(form(1, "etqConfigAction", QStringLiteral("Config Etiquetas"), "TFEtiqConfig")),

        menu(0, "officeMenu", QStringLiteral("Off&ice")),
        form(1, "cartaMudancaAction", QStringLiteral("Carta de Mudança"), "TFCartaMudan"),
        form(1, "cartaRecomendacaoAction", QStringLiteral("Carta de Recomendação"), "TFCartaRecom"),
        form(1, "cartaTransfSetorAction", QStringLiteral("Carta deTransferencia de Setor"), "TFCartaTransfSetor"),
        separator(1),
        form(1, "organizarCredenciaisAction", QStringLiteral("Organizar Credenciais"), "TFCredencialOrganize"),
        command(1, "imprimirCredenciaisAction", QStringLiteral("Imprimir Crendeciais"), C::StartCreden),
        form(1, "fichaMembroAction", QStringLiteral("Ficha de Membro"), "TFFichaMembro"),
        separator(1),
        command(1, "cartasAniversariantesAction", QStringLiteral("Aniversariantes"), C::BirthdayLetters),
        form(1, "apresentacaoAction", QStringLiteral("Apresentação"), "TFCartaApres"),
        command(1, "certificadoBatismoAction", QStringLiteral("Certificado de Batismo"), C::StartCerBat),
        form(1, "conviteAction", QStringLiteral("Convite"), "TFConvite"),
        menu(1, "transferenciaMenu", QStringLiteral("Transferência")),
        form(2, "transfEnviarAction", QStringLiteral("Enviar"), "TFCartaTransf"),
        form(2, "transfPedirAction", QStringLiteral("Pedir"), "TFPedTrans"),
        form(1, "transfInternaAction", QStringLiteral("Transferência Interna de Membro"), "TFTransfereMembro"),

        menu(0, "ferramentasMenu", QStringLiteral("&Ferramentas"), QStringLiteral("Menu de Ferramentas")),
        command(1, "backupAction", QStringLiteral("Backup"), C::Backup, QStringLiteral("Geração de beckup"),
                QStringLiteral("F12")),
        command(1, "pastaBackupAction", QStringLiteral("Abrir Pasta de Backup's"), C::OpenBackupFolder),
        command(1, "restaurarBackupAction", QStringLiteral("Restaurar Backup"), C::RestoreBackup),
        command(1, "calculadoraAction", QStringLiteral("Calculadora"), C::Calculator,
                QStringLiteral("Calculadora do windows")),
        command(1, "loginConfigAction", QStringLiteral("Login Config"), C::UserAdmin,
                QStringLiteral("Criação e alteração do login")),
        command(1, "loginHistoricoAction", QStringLiteral("Login Histórico"), C::AccessHistory,
                QStringLiteral("Mostra os acessos ao programa")),
        menu(1, "telaFundoMenu", QStringLiteral("Tela de Fundo")),
        command(2, "fundoInserirAction", QStringLiteral("Inserir"), C::PictureInsert),
        command(2, "fundoRetirarAction", QStringLiteral("Retirar"), C::PictureRemove),
        hidden(form(1, "imagensAction", QStringLiteral("Imagens"), "TFControle")),

        menu(0, "ajudaMenu", QStringLiteral("A&juda"), QStringLiteral("Menu de Ajuda")),
        command(1, "creditosAction", QStringLiteral("Créditos"), C::Credits,
                QStringLiteral("Detalhes sobre o sistema")),
        command(1, "helpAction", QStringLiteral("Help"), C::Help, QStringLiteral("Ajuda do sistema"),
                QStringLiteral("F1")),
        command(1, "siteAction", QStringLiteral("Site"), C::Site),
    };
    // clang-format on
    return t;
}

// A toolbar button holds an object name, a hint, a command, a form class and the QStyle icon
// stored as its int value. The empty formClass of the command buttons becomes an empty QString.
ToolButtonDef button(const char* name, const QString& hint, C cmd, const char* formClass, QStyle::StandardPixmap icon)
{
    return {QString::fromLatin1(name), hint, cmd, QString::fromLatin1(formClass), int(icon)};
}

} // namespace

// Function-local static: built on the first call, with initialisation that C++11 makes
// thread-safe, and the same vector is returned afterwards, so callers may keep the reference.
const QVector<MenuItemDef>& menuTree()
{
    static const QVector<MenuItemDef> tree = buildTree();
    return tree;
}

// Fourteen entries, two of them empty defs ({}) with no name, hint or form class. They stand
// between the form buttons, the tool buttons and Sair. Calculadora and Backup carry the same
// commands as their Ferramentas entries. Enviar E-mail opens TFMail, which no menu entry opens.
// Sair has no hint.
const QVector<ToolButtonDef>& toolBar()
{
    static const QVector<ToolButtonDef> buttons{
        button("membrosButton", QStringLiteral("Cadastro de Membros"), C::OpenForm, "TFCadMem",
               QStyle::SP_FileDialogDetailedView),
        button("igrejasButton", QStringLiteral("Cadastro de Igrejas"), C::OpenForm, "TFIgrejas",
               QStyle::SP_DirHomeIcon),
        button("patrimonioButton", QStringLiteral("Patrimônio"), C::OpenForm, "TFCadPatr", QStyle::SP_DriveHDIcon),
        button("cepsButton", QStringLiteral("CEPs"), C::OpenForm, "TFCeps", QStyle::SP_FileDialogContentsView),
        button("atasButton", QStringLiteral("Atas"), C::OpenForm, "TFAtas", QStyle::SP_FileIcon),
        button("eventosButton", QStringLiteral("Eventos"), C::OpenForm, "TFEventos", QStyle::SP_FileDialogInfoView),
        button("agendaButton", QStringLiteral("Agenda de Atividades"), C::OpenForm, "TFTarefa",
               QStyle::SP_FileDialogListView),
        button("emailButton", QStringLiteral("Enviar E-mail"), C::OpenForm, "TFMail", QStyle::SP_ArrowForward),
        {},
        button("calendarioButton", QStringLiteral("Calendário"), C::OpenForm, "TFCalendar", QStyle::SP_FileDialogStart),
        button("calculadoraButton", QStringLiteral("Calculadora"), C::Calculator, "", QStyle::SP_ComputerIcon),
        button("backupButton", QStringLiteral("Backup"), C::Backup, "", QStyle::SP_DialogSaveButton),
        {},
        button("sairButton", {}, C::Exit, "", QStyle::SP_DialogCloseButton),
    };
    return buttons;
}

} // namespace shell
