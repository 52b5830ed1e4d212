/*
 * Builds the one screen behind the admission, removal and change listings. A Kind supplies the
 * form class, title, date field, report title and column heads, and the constructor lays out the
 * congregation row, two date boxes, the buttons, a grid and a counter. filtrar checks the
 * congregation, turns each readable date into an inclusive bound on the kind's date field and
 * selects. Only a successful selection enables Print. Print builds a Legal, two-column listing
 * whose subtitle repeats the dates as they were typed.
 */
#include "PeriodFilterScreen.h"

#include "forms/LookupIgreja.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/MaskLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The date boxes' text and the report's date column both use this pattern, so a box reading
// 05/03/2021 parses to 5 March 2021.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Gives an invalid date for an empty box or for any text the pattern can't read, and filtrar adds
// no bound for an invalid date.
QDate dateOf(const ui::DbDateEdit* box)
{
    return QDate::fromString(box->text(), kDateFormat);
}

} // namespace

// Each kind is a function-local static built on its first call, so the returned reference stays
// valid for the whole run. m_kind and the registered factories hold it by reference and rely on
// that.
const PeriodFilterScreen::Kind& PeriodFilterScreen::admissoes()
{
    static const Kind k{QStringLiteral("TFFiltroAdm"),
                        QStringLiteral("Filtro Admissão de Membros"),
                        QStringLiteral("DataAdmissao"),
                        QStringLiteral("Secretaria de igrejas - Listagem de Membros / Admissão"),
                        {QStringLiteral("Codigo"), QStringLiteral("Admissão"), QStringLiteral("Nome")}};
    return k;
}

const PeriodFilterScreen::Kind& PeriodFilterScreen::remocoes()
{
    static const Kind k{QStringLiteral("TFFiltroExc"),
                        QStringLiteral("Filtro Exclusão de Membros"),
                        QStringLiteral("DataExclusao"),
                        QStringLiteral("Secretaria de igrejas - Listagem de Membros / Remoção"),
                        {QStringLiteral("Registro"), QStringLiteral("Data Rem."), QStringLiteral("Nome")}};
    return k;
}

const PeriodFilterScreen::Kind& PeriodFilterScreen::alteracoes()
{
    static const Kind k{QStringLiteral("TFAlteracao"),
                        QStringLiteral("Filtro Alteração de Membros"),
                        QStringLiteral("Alteracao"),
                        QStringLiteral("Secretaria de igrejas - Listagem de Membros / Alterações"),
                        {QStringLiteral("Registro"), QStringLiteral("Alteração"), QStringLiteral("Nome")}};
    return k;
}

PeriodFilterScreen::PeriodFilterScreen(forms::TDm& dm, const Kind& kind, QWidget* parent)
    : MemberReportScreen(dm, kind.formClass, kind.windowTitle, parent), m_kind(kind)
{
    QHBoxLayout* congregation = buildCongregationRow(QStringLiteral("Igreja:"), true);

    m_inicio = new ui::DbDateEdit(this);
    m_inicio->setObjectName(QStringLiteral("dataInicioEdit"));
    m_final = new ui::DbDateEdit(this);
    m_final->setObjectName(QStringLiteral("dataFinalEdit"));
    auto* filtrar = new QPushButton(QStringLiteral("&Filtrar"), this);
    filtrar->setObjectName(QStringLiteral("filtrarButton"));
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setEnabled(false);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(filtrar, &QPushButton::clicked, this, &PeriodFilterScreen::filtrar);
    connect(m_print, &QPushButton::clicked, this, &PeriodFilterScreen::print);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* period = new QHBoxLayout;
    // Both boxes are treated alike: a label whose shortcut moves to the box's line edit, and a
    // width that fits a masked date plus 40 pixels.
    for (auto [caption, box] : {std::pair{"Data Início", m_inicio}, {"Data Final", m_final}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box->lineEdit());
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
        period->addWidget(label);
        period->addWidget(box);
        period->addSpacing(8);
    }
    period->addStretch(1);
    for (QPushButton* b : {filtrar, m_print, sair})
        period->addWidget(b);

    // value(1) gives an empty caption instead of failing when the kind has fewer than two heads.
    const QString dateHead = m_kind.heads.value(1);
    // Each pair is a field and its column caption. The third column shows the kind's own date
    // field, so the grid shows the date being filtered.
    ui::DbGrid* grid = buildGrid({{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                  {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                  {m_kind.dateField, dateHead},
                                  {QStringLiteral("Endereco"), QStringLiteral("Endereço")},
                                  {QStringLiteral("Fone"), QStringLiteral("Fone")}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(congregation);
    layout->addLayout(period);
    layout->addWidget(grid, 1);
    layout->addWidget(buildCounter(QStringLiteral("  Registros")), 0, Qt::AlignRight);
    setMinimumSize(760, 520);
}

void PeriodFilterScreen::filtrar()
{
    // Unless all congregations are chosen, a code of 0 means none was picked, so the search stops
    // and the cursor goes back to the chooser.
    if (!allCongregations() && congregation() == 0) {
        ui::dialogs().information(QStringLiteral("Qual igreja deseja pesquisar?"));
        m_selector->setFocus();
        return;
    }
    // Real date comparisons on bound values: a two-digit year would put 1905 and 2005 together.
    db::Filter where;
    // Bounds are inclusive: 01/01/2020 and 31/12/2020 give date >= 2020-01-01 and date <=
    // 2020-12-31. A final date alone gives only the upper bound, and with neither date the filter
    // stays empty.
    if (const QDate from = dateOf(m_inicio); from.isValid())
        where = db::Filter::ge(m_kind.dateField, from);
    if (const QDate to = dateOf(m_final); to.isValid())
        where = where.isEmpty() ? db::Filter::le(m_kind.dateField, to) : where && db::Filter::le(m_kind.dateField, to);
    // Print is enabled only after a selection succeeds, and nothing in this screen turns it off
    // again.
    if (select(where))
        m_print->setEnabled(true);
}

void PeriodFilterScreen::print()
{
    // Stops with the message when the selection holds no rows.
    if (refuseEmpty(QStringLiteral("Não há registros para impressão")))
        return;
    // Passes a builder instead of a finished document, so the layout happens inside
    // previewDocument and not before it.
    previewDocument([this] { return reportDocument(); });
}

QString PeriodFilterScreen::typed(const ui::DbDateEdit* box) const
{
    // A box whose mask holds nothing gives an empty string, so the subtitle shows a blank instead
    // of the mask's placeholder characters.
    return box->lineEdit()->editMask().isEmpty(box->text()) ? QString() : box->text();
}

report::RenderedDocument PeriodFilterScreen::reportDocument() const
{
    report::Listing l = listing(m_kind.reportTitle);
    // With only a start date of 01/03/2020 typed, the subtitle reads "Período: 01/03/2020  até  ".
    l.subtitles = {QStringLiteral("Período: ") + typed(m_inicio) + QStringLiteral("  até  ") + typed(m_final)};
    l.page.paper = QPageSize::Legal;
    l.detailColumns = 2;
    // The heads come from the kind in the order code, date, name. The date column prints with the
    // same dd/MM/yyyy pattern the boxes use.
    l.columns = {{QStringLiteral("Registro"), 16, m_kind.heads.value(0), report::Align::Right},
                 {m_kind.dateField, 20, m_kind.heads.value(1), report::Align::Left, kDateFormat},
                 {QStringLiteral("Nome"), 0, m_kind.heads.value(2)}};
    return layout(l);
}

} // namespace reports
