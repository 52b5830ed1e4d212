#include "TFRFone.h"

#include "MemberReport.h"
#include "datastore/ChurchHeader.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace reports {

namespace {

const QString kTodos = QStringLiteral("Todos");
const QString kNoRows = QStringLiteral("Não há registros para impressão!");

} // namespace

TFRFone::TFRFone(forms::TDm& dm, QWidget* parent) : MemberSearchWindow(dm, parent)
{
    setObjectName(QStringLiteral("TFRFone"));
    setWindowTitle(QStringLiteral("Relatório - Lista de Telefones"));
    addCongregationChooser(QStringLiteral("Igreja"));
    addKindChooser(QStringLiteral("Membros"));
    m_todos = new QRadioButton(kTodos, bar());
    m_todos->setObjectName(QStringLiteral("todosRadio"));
    m_todos->setAutoExclusive(false); // a kind clears it; no other radio button does
    addToBar(m_todos);
    m_withPhone = new QCheckBox(QStringLiteral("Somente que  tem telefone"), bar());
    m_withPhone->setObjectName(QStringLiteral("somenteFoneCheck"));
    addToBar(m_withPhone);
    addButtons();
    m_count = new QLabel(QStringLiteral("0  Registros"), this);
    m_count->setObjectName(QStringLiteral("registrosLabel"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addBelow(m_count);
    setGridColumns({{QStringLiteral("Registro"), {}},
                    {QStringLiteral("Nome"), {}},
                    {QStringLiteral("Fone"), {}},
                    {QStringLiteral("Celular"), {}},
                    {QStringLiteral("FoneComercial"), QStringLiteral("Trabalho")}});

    connect(m_kind, &forms::KindChooser::chosen, m_todos, [this] { m_todos->setChecked(false); });
    connect(m_todos, &QRadioButton::clicked, this, [this] {
        // A radio that is not auto-exclusive can be unticked by a click, so it is forced back on:
        // only choosing a kind clears it.
        m_todos->setChecked(true);
        m_kind->clearChoice(); // "Todos" stands for every kind: no single kind stays shown beside it
        choiceChanged();
    });
    connect(m_withPhone, &QCheckBox::clicked, this, &TFRFone::choiceChanged);
}

void TFRFone::search()
{
    // Code 0 or below means no congregation; refuse shows the message for the given control and
    // the search stops.
    if (m_congregation->currentCode() <= 0)
        return refuse(QStringLiteral("Qual igreja deseja pesquisar?"), m_congregation);
    if (!m_todos->isChecked() && m_kind->code() <= 0)
        return refuse(QStringLiteral("Defina a forma de cadastro!"), m_kind);

    const QString fone = QStringLiteral("Fone");
    db::Filter where = db::Filter::eq(QStringLiteral("CodIgr"), m_congregation->currentCode());
    if (!m_todos->isChecked())
        where = where && db::Filter::eq(QStringLiteral("Membro"), m_kind->code());
    // Both a null and an empty Fone count as having no phone, so both are excluded.
    if (m_withPhone->isChecked())
        where = where && db::Filter::notNull(fone) && db::Filter::ne(fone, QString());
    // When select fails, the remembered search, the counter and the action states keep their
    // previous values.
    if (!select(where, {QStringLiteral("Nome")}))
        return;
    // These three values are what document prints, so the header matches the rows loaded even if
    // the choices change later.
    m_searchedCongregation = m_congregation->currentCode();
    m_searchedKind = m_todos->isChecked() ? kTodos : m_kind->kindName();
    m_searchedWithPhone = m_withPhone->isChecked();
    m_count->setText(QString::number(rowCount()) + QStringLiteral("  Registros"));
    // Searching is switched off and previewing on once rows for the current choices are loaded.
    searchAction()->setEnabled(false);
    previewAction()->setEnabled(true);
}

report::RenderedDocument TFRFone::document(const QDateTime& printedAt) const
{
    db::Database& db = m_dm.database();
    // The district, church and pastor shown in the header are looked up for the searched
    // congregation when the document is built.
    const datastore::CongregationInfo info = datastore::ChurchHeader::congregation(db, m_searchedCongregation);
    // The title follows the phone option of the search, not the box's current state.
    const QString title =
        m_searchedWithPhone ? QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Somente quem tem telefone")
                            : QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Telefones");
    report::Listing l = MemberReport::listing(db, title, QPageSize::Letter,
                                              {{QStringLiteral("Membros:"), m_searchedKind},
                                               {QStringLiteral("Distrito:"), info.distrito},
                                               {QStringLiteral("Igreja:"), info.igreja},
                                               {QStringLiteral("Pastor:"), info.pastor}},
                                              printedAt);
    using report::ListingColumn;
    // Column order and headings follow the grid, with FoneComercial headed "Trabalho".
    l.columns = {ListingColumn(QStringLiteral("Registro"), 14, QStringLiteral("Registro"), report::Align::Right),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 ListingColumn(QStringLiteral("Fone"), 32, QStringLiteral("Fone")),
                 ListingColumn(QStringLiteral("Celular"), 32, QStringLiteral("Celular")),
                 ListingColumn(QStringLiteral("FoneComercial"), 32, QStringLiteral("Trabalho"))};
    // Rows are read from m_members through a DataSetRowSource, with its field list copied onto the
    // listing.
    l.fields = m_members.fields();
    return l.layout(report::DataSetRowSource(m_members));
}

void TFRFone::preview()
{
    // With no rows, only the message is shown and no document is built.
    if (rowCount() == 0)
        return ui::dialogs().information(kNoRows);
    report::RenderedDocument doc;
    // The build runs inside runDbAction, which returns whether it succeeded; a failed build opens
    // no preview.
    if (ui::runDbAction([&] { doc = document(os::clock().now()); }))
        report::preview(doc, this);
}

} // namespace reports
