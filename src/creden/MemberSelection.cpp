/*
 * Keeps the member query behind the credential screen as a selection condition plus an optional
 * filter, which apply combines into one query on TbCad, with lookups for the names the layouts
 * print. Selection and search methods replace the selection through reopen, while filter methods
 * replace or switch off only the filter. Nothing is queried until reopen or orderBy first runs. A
 * rejected search returns an error text and leaves the query untouched.
 */
#include "MemberSelection.h"

#include "datastore/MemberLookups.h"

namespace creden {

namespace {

const QString Membro = QStringLiteral("Membro");
const QString Registro = QStringLiteral("Registro");

db::Filter active()
{
    // Active members only. Searches and clearing use this, while the credential-type choice
    // instead excludes Membro 2 and requires PrintCredencial.
    return db::Filter::eq(Membro, 1);
}

// The names the layouts read, beside the member registry's own.
void addLayoutLookups(db::DataSet& q)
{
    // Each lookup resolves a named value from a key column through another table. For example,
    // Cid_Nasc takes CdCidNasc, finds the matching CdCidade row in TbCidade and yields its Cidade.
    datastore::addMemberLookups(q);
    const auto add = [&q](const char* name, const char* key, const char* table, const char* tableKey,
                          const char* result) {
        q.addLookup(QLatin1String(name), QLatin1String(key), QLatin1String(table), QLatin1String(tableKey),
                    QLatin1String(result));
    };
    add("EstadoCivi_l", "CdEstCiv", "TbEstCiv", "CdEstCiv", "EstadoCivil");
    add("Cid_Nasc", "CdCidNasc", "TbCidade", "CdCidade", "Cidade");
    add("UF_CidNasc", "CdCidNasc", "TbCidade", "CdCidade", "UF");
    add("Cidad_e", "CdCidade", "TbCidade", "CdCidade", "Cidade");
    add("U_F", "CdCidade", "TbCidade", "CdCidade", "UF");
    add("Nasci_on", "CdNacion", "TbNacion", "Cod", "Nacion");
    add("Congrega_cao", "CodIgr", "TbIgr2", "Reg2", "Igreja");
    add("Tipo_Sangue", "CdSangue", "TbSangue", "Cod", "Nome");
}

} // namespace

MemberSelection::MemberSelection(db::Database& db, QObject* parent) : m_query(db, parent)
{
    addLayoutLookups(m_query);
    // This condition is stored but not queried, because m_opened is still false; it first applies
    // if orderBy runs before any other selection.
    m_selection = db::Filter::ne(Membro, 2) && db::Filter::eq(QStringLiteral("PrintCredencial"), true);
}

void MemberSelection::selectType(int cod)
{
    reopen(db::Filter::ne(Membro, 2) && db::Filter::eq(QStringLiteral("PrintCredencial"), true) &&
           db::Filter::eq(QStringLiteral("CdCredencial"), cod));
}

QString MemberSelection::searchNames(const QString& from, const QString& to)
{
    // QString compares by UTF-16 code units, so every lowercase letter sorts after every uppercase
    // one: from "b" to "C" is rejected.
    if (from > to)
        return QStringLiteral("Pesquisa inválida, Texto inicial maior que o final!");
    // The bounds widen the typed text: "A" to "Z" becomes "A " to "Zz", so both "Ana" and "Zeca"
    // fall inside the range.
    reopen(active() && db::Filter::between(QStringLiteral("Nome"), from + u' ', to + u'z', db::Compare::Exact));
    m_description = QStringLiteral("Pesquisa de Membros de ") + from + QStringLiteral(" à ") + to;
    return {};
}

QString MemberSelection::searchNumbers(int from, int to)
{
    if (from > to)
        return QStringLiteral("Pesquisa inválida, número inicial maior que final!");
    reopen(active() && db::Filter::between(Registro, from, to));
    m_description = QStringLiteral("Pesquisa de Membros do registro nº ") + QString::number(from) +
                    QStringLiteral(" até o registro nº ") + QString::number(to);
    return {};
}

QString MemberSelection::searchList(const QString& list)
{
    const QList<int> numbers = parseList(list);
    if (numbers.isEmpty())
        return QStringLiteral("Quais os registros???");
    QVariantList values;
    for (int n : numbers)
        values << n;
    reopen(active() && db::Filter::in(Registro, values));
    m_description = QStringLiteral("Pesquisa dos Registros: ") + list;
    return {};
}

void MemberSelection::clearSearch()
{
    reopen(active());
    m_description = QStringLiteral("Pesquisa de Membros todos membros ativos");
}

void MemberSelection::orderBy(const QString& field)
{
    m_order = field;
    // This opens the query even when no search has run yet, using the selection the constructor
    // set.
    m_opened = true;
    apply();
}

void MemberSelection::filterCongregation(int reg2)
{
    m_filter = db::Filter::eq(QStringLiteral("CodIgr"), reg2);
    m_filterOn = true;
    apply();
}

void MemberSelection::filterOff()
{
    m_filterOn = false;
    apply();
}

void MemberSelection::filterWorkers()
{
    m_filter = db::Filter::gt(QStringLiteral("CdMin"), 0);
    m_filterOn = true;
    apply();
}

void MemberSelection::filterMinistry(int codMnt)
{
    m_filter = db::Filter::eq(QStringLiteral("CdMin"), codMnt);
    m_filterOn = true;
    apply();
}

void MemberSelection::filterOffice(int cod)
{
    m_filter = db::Filter::eq(QStringLiteral("CdCargo"), cod);
    m_filterOn = true;
    apply();
}

QList<int> MemberSelection::parseList(const QString& text)
{
    QList<int> numbers;
    // For example, "3,,10,3, 25,-4" gives 3, 10, 25: the empty item fails toInt, the repeated 3 is
    // dropped and -4 is refused.
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        if (ok && n >= 0 && !numbers.contains(n))
            numbers << n;
    }
    return numbers;
}

void MemberSelection::reopen(const db::Filter& selection)
{
    m_selection = selection;
    m_opened = true;
    apply();
}

// A filter changed before any selection leaves the list empty, as it starts.
void MemberSelection::apply()
{
    if (!m_opened)
        return;
    db::QueryDef q;
    q.from = QStringLiteral("TbCad");
    q.select = {QStringLiteral("*")};
    // The filter joins only when it is switched on and non-empty. m_filterOn starts true with an
    // empty filter, so at first the selection applies alone.
    q.where = m_filterOn && !m_filter.isEmpty() ? (m_selection && m_filter) : m_selection;
    q.order = {db::OrderItem{m_order}};
    m_query.setDefinition(q);
    // An already active query is left to setDefinition; only a closed query is opened here.
    if (!m_query.isActive())
        m_query.open();
}

} // namespace creden
