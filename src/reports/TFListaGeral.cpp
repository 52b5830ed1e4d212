/*
 * Lists members by congregation, kind, both or neither. Each choice is paired with a "Geral"
 * checkbox, and ticking the box clears the choice while picking a value unticks the box. search()
 * turns the choices into a filter and a title, fills the grid sorted by name, and shows the title
 * and a zero-padded count. The title box stays editable, and listing() uses its current text as
 * the report title. preview() streams the layout so long lists open at once.
 */
#include "TFListaGeral.h"

#include "MemberReport.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace reports {

namespace {

const QString kGeral = QStringLiteral("Geral");

// Each box starts ticked, so the window opens with every congregation and every kind chosen.
QCheckBox* geralBox(QWidget* bar, const char* name)
{
    auto* box = new QCheckBox(kGeral, bar);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

} // namespace

TFListaGeral::TFListaGeral(forms::TDm& dm, QWidget* parent) : MemberSearchWindow(dm, parent)
{
    setObjectName(QStringLiteral("TFListaGeral"));
    setWindowTitle(QStringLiteral("Lista Geral de Membros"));
    addCongregationChooser(QStringLiteral("Igreja"));
    m_congregation->setCurrentIndex(-1); // "Geral" is ticked
    m_allCongregations = geralBox(bar(), "igrejaGeralCheck");
    addToBar(m_allCongregations);
    addKindChooser(QStringLiteral("Membros"));
    m_allKinds = geralBox(bar(), "membroGeralCheck");
    addToBar(m_allKinds);
    addButtons();

    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Título"), row);
    m_title = new QLineEdit(row);
    m_title->setObjectName(QStringLiteral("tituloEdit"));
    caption->setBuddy(m_title);
    m_count = new QLabel(QStringLiteral("000"), row);
    m_count->setObjectName(QStringLiteral("contadorLabel"));
    m_count->setFrameShape(QFrame::StyledPanel);
    m_count->setMinimumWidth(64);
    m_count->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_count);
    addRow(row);
    // Igre_ja is shown under the caption "Igreja".
    setGridColumns({{QStringLiteral("Registro"), {}},
                    {QStringLiteral("Nome"), {}},
                    {QStringLiteral("Fone"), {}},
                    {QStringLiteral("Igre_ja"), QStringLiteral("Igreja")}});

    // A choice and its "Geral" exclude each other.
    connect(m_congregation, &forms::LookupIgreja::picked, m_allCongregations,
            [this] { m_allCongregations->setChecked(false); });
    // Choosing a kind unticks its "Geral" box.
    connect(m_kind, &forms::KindChooser::chosen, m_allKinds, [this] { m_allKinds->setChecked(false); });
    // Ticking "Geral" clears the congregation with its signals blocked, so the clearing cannot
    // reach the handler above and untick the box again.
    connect(m_allCongregations, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const QSignalBlocker blocker(m_congregation);
            m_congregation->setCurrentIndex(-1);
        }
        choiceChanged();
    });
    connect(m_allKinds, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_kind->clearChoice();
        choiceChanged();
    });
}

// The filter depends on the two boxes. Both ticked gives Registro > 0 and the general title. Only
// congregations ticked with kind 3 gives Membro = 3. Congregation 5 with kinds ticked gives CodIgr
// = 5 and a title ending in "- Geral". With neither ticked, CodIgr and Membro are both required.
void TFListaGeral::search()
{
    const bool allCongregations = m_allCongregations->isChecked();
    const bool allKinds = m_allKinds->isChecked();
    if (!allCongregations && m_congregation->currentCode() <= 0)
        return refuse(QStringLiteral("Defina o campo igreja!"), m_congregation);
    if (!allKinds && m_kind->code() <= 0)
        return refuse(QStringLiteral("Defina o campo membro!"), m_kind);

    db::Filter where;
    QString title;
    const QString igreja = m_congregation->currentText();
    const QString kind = m_kind->kindName();
    if (allCongregations && allKinds) {
        where = db::Filter::gt(QStringLiteral("Registro"), 0);
        title = QStringLiteral("Lista Geral de Membros");
    } else if (allCongregations) {
        where = db::Filter::eq(QStringLiteral("Membro"), m_kind->code());
        title = QStringLiteral("Lista Geral de Membros - ") + kind;
    } else {
        where = db::Filter::eq(QStringLiteral("CodIgr"), m_congregation->currentCode());
        title = QStringLiteral("Lista de Membros / Igreja: ") + igreja + QStringLiteral(" - ");
        if (allKinds) {
            title += kGeral;
        } else {
            where = where && db::Filter::eq(QStringLiteral("Membro"), m_kind->code());
            title += kind;
        }
    }
    // Rows are sorted by name, and a failed selection leaves the title and count unchanged.
    if (!select(where, {QStringLiteral("Nome")}))
        return;
    m_title->setText(title);
    // The count is padded to three digits, so 7 shows as "007" and 1234 stays "1234".
    m_count->setText(QStringLiteral("%1").arg(rowCount(), 3, 10, QLatin1Char('0')));
    searched();
}

// Letter paper is used, and the fields come from the rows of the last search.
report::Listing TFListaGeral::listing(const QDateTime& printedAt) const
{
    report::Listing l = MemberReport::listing(m_dm.database(), m_title->text(), QPageSize::Letter, {}, printedAt);
    using report::ListingColumn;
    l.fields = m_members.fields();
    l.columns = {ListingColumn(QStringLiteral("Registro"), 14, QStringLiteral("Registro"), report::Align::Right),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 ListingColumn(QStringLiteral("Fone"), 28, QStringLiteral("Fone")),
                 ListingColumn(QStringLiteral("Celular"), 28, QStringLiteral("Celular")),
                 ListingColumn(QStringLiteral("Igre_ja"), 45, QStringLiteral("Igreja"))};
    return l;
}

report::RenderedDocument TFListaGeral::document(const QDateTime& printedAt) const
{
    return listing(printedAt).layout(report::DataSetRowSource(m_members));
}

// With no rows it only tells the user. The report definition and row source are built inside
// runDbAction, so a database error stops the preview from opening.
void TFListaGeral::preview()
{
    if (rowCount() == 0)
        return ui::dialogs().information(QStringLiteral("Não há registros para impressão!"));
    ui::runDbAction([this] {
        const report::ReportDef def = listing(os::clock().now()).def();
        const report::DataSetRowSource members(m_members);
        // A list of every member runs to thousands of pages: the preview opens on the first while it lays out the rest.
        report::preview(report::BandLayout::start(def, members), this);
    });
}

} // namespace reports
