/*
 * Builds, once, the table of member listing variants and finds one by its form class. build fills
 * six variants. registro, endereco and nossoNr start as copies of nome and change only what
 * differs, while datas and fichas start from the struct's defaults. listingVariants keeps the
 * table in a function-local static, so the pointers listingVariant returns stay valid for the rest
 * of the run; an unknown form class gives nullptr.
 */
#include "ListingVariant.h"

namespace reports {

namespace {

using report::Align;
using report::ListingColumn;
using Grid = QVector<ui::DbGrid::Column>;

// Messages that a variant shows when no kind or no congregation has been chosen.
const QString kKind = QStringLiteral("Defina o campo membro!");
const QString kIgreja = QStringLiteral("Defina o campo igreja!");
// Day-first format used by every date column of the "Datas" listing.
const QString kDate = QStringLiteral("dd/MM/yyyy");

QVector<ListingColumn> addressColumns(const ListingColumn& first)
{
    // The given first column, then Nome, Endereço, Bairro and Fone. The report prints Bairro,
    // although the address grid below does not show it.
    return {first, ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
            ListingColumn(QStringLiteral("Endereco"), 55, QStringLiteral("Endereço")),
            ListingColumn(QStringLiteral("Bairro"), 32, QStringLiteral("Bairro")),
            ListingColumn(QStringLiteral("Fone"), 24, QStringLiteral("Fone"))};
}

// The register number, right-aligned in a column 14 wide; nome, registro and endereco all begin
// with it.
const ListingColumn kRegistro(QStringLiteral("Registro"), 14, QStringLiteral("Registro"), Align::Right);

// The grid's columns, titled as the report heads them.
Grid grid(const QStringList& fields)
{
    // A field with no entry keeps its own name as its title: "Nome" stays "Nome" and "CdAss"
    // becomes "Nosso Nr".
    static const QHash<QString, QString> titles{
        {"CdAss", "Nosso Nr"},      {"Endereco", "Endereço"},       {"DataNascimento", "Nascimento"},
        {"DataBatismo", "Batismo"}, {"DataAdmissao", "Admissão"},   {"DataExclusao", "Exclusão"},
        {"Alteracao", "Alteração"}, {"EstadoCivil", "Estado Civil"}};
    Grid g;
    for (const QString& f : fields)
        g.append({f, titles.value(f, f)});
    return g;
}

QVector<ListingVariant> build()
{
    const Grid addressGrid = grid({"Registro", "Nome", "Endereco", "Fone"});
    QVector<ListingVariant> variants;

    ListingVariant nome;
    nome.formClass = QStringLiteral("TFRNome");
    nome.windowTitle = QStringLiteral("Relatório por Ordem de Nome");
    nome.kindMessage = kKind;
    nome.congregationMessage = kIgreja;
    nome.order = {QStringLiteral("Nome")};
    nome.title = QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Ordem de Nome");
    nome.columns = addressColumns(kRegistro);
    nome.grid = addressGrid;
    variants.append(nome);

    // Copied from nome, so registro keeps nome's kind message, columns and grid. It changes the
    // congregation message to one naming the district, orders by Registro, prints on Letter paper
    // and shows a preview at start.
    ListingVariant registro = nome;
    registro.formClass = QStringLiteral("TFRRegistro");
    registro.windowTitle = QStringLiteral("Relatório em Ordem de Registro");
    registro.congregationMessage = QStringLiteral("Defina o campo Distrito!");
    registro.order = {QStringLiteral("Registro")};
    registro.title = QStringLiteral("Secretaria de igrejas - Listagem de Membros / Ordem de Registro");
    registro.paper = QPageSize::Letter;
    registro.previewAtStart = true;
    variants.append(registro);

    // endereco keeps nome's messages, columns and grid, and sorts by address with the name
    // breaking ties.
    ListingVariant endereco = nome;
    endereco.formClass = QStringLiteral("TFREndereco");
    endereco.windowTitle = QStringLiteral("Relatório por ordem de endereço");
    endereco.order = {QStringLiteral("Endereco"), QStringLiteral("Nome")};
    endereco.title = QStringLiteral("Secretaria de igrejas - Listagem de Membros / Ordem de Endereço");
    endereco.paper = QPageSize::Letter;
    variants.append(endereco);

    // nossoNr swaps the Registro column for CdAss, right-aligned and 16 wide. It is the only
    // variant that does not preselect a congregation.
    ListingVariant nossoNr = nome;
    nossoNr.formClass = QStringLiteral("TFPrintNossoNr");
    nossoNr.windowTitle = QStringLiteral("Relatório por \"Nosso Número\"");
    nossoNr.order = {QStringLiteral("CdAss")};
    nossoNr.title = QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Ordem de Nosso Número");
    nossoNr.columns =
        addressColumns(ListingColumn(QStringLiteral("CdAss"), 16, QStringLiteral("Nosso Nr"), Align::Right));
    nossoNr.grid = grid({"CdAss", "Nome", "Endereco", "Fone"});
    nossoNr.preselectCongregation = false;
    variants.append(nossoNr);

    // Built from defaults, not from nome: A4 paper, a preselected congregation, and the
    // congregation box checked first.
    ListingVariant datas;
    datas.formClass = QStringLiteral("TFRDatas");
    datas.windowTitle = QStringLiteral("Relatório Datas");
    datas.congregationCheckedFirst = true;
    datas.kindMessage = kKind;
    datas.congregationMessage = kIgreja;
    datas.order = {QStringLiteral("Nome")};
    datas.title = QStringLiteral("Secretaria de igrejas - Listagem de Membros / Datas");
    datas.columns = {kRegistro, ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome"))};
    // The field names are ASCII and read as Latin-1; the captions hold accented letters such as
    // "Admissão" and are read as UTF-8. Each date column is 19 wide and left-aligned.
    for (const auto& [field, caption] : {std::pair{"DataNascimento", "Nascimento"},
                                         {"DataBatismo", "Batismo"},
                                         {"DataAdmissao", "Admissão"},
                                         {"DataExclusao", "Exclusão"},
                                         {"Alteracao", "Alteração"}})
        datas.columns.append(
            ListingColumn(QString::fromLatin1(field), 19, QString::fromUtf8(caption), Align::Left, kDate));
    datas.grid =
        grid({"Registro", "Nome", "DataNascimento", "DataBatismo", "DataAdmissao", "DataExclusao", "Alteracao"});
    datas.previewAtStart = true;
    variants.append(datas);

    // No columns are set: recordCards makes this variant print one card per member, so only the
    // grid lists fields.
    ListingVariant fichas;
    fichas.formClass = QStringLiteral("TFRFixas");
    fichas.windowTitle = QStringLiteral("Relatório de Fichas de Membros");
    fichas.congregationCheckedFirst = true;
    fichas.kindMessage = kKind;
    fichas.congregationMessage = QStringLiteral("Defina o campo Igreja!");
    fichas.order = {QStringLiteral("Nome")};
    fichas.title = QStringLiteral("Secretaria de igrejas - Ficha de Membros");
    fichas.grid = grid({"Registro", "Nome", "CdAss", "Sx", "EstadoCivil", "Fone"});
    fichas.recordCards = true;
    variants.append(fichas);
    return variants;
}

} // namespace

const QVector<ListingVariant>& listingVariants()
{
    // Built on first use; C++ runs a local static's initialiser once, even with concurrent first
    // calls.
    static const QVector<ListingVariant> variants = build();
    return variants;
}

const ListingVariant* listingVariant(const QString& formClass)
{
    // A linear search over the six entries; the first one with a matching form class wins.
    for (const ListingVariant& s : listingVariants())
        if (s.formClass == formClass)
            return &s;
    return nullptr;
}

} // namespace reports
