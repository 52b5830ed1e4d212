/*
 * Builds the age screen's two printouts and runs the stored-age update. listing() assembles a
 * shared Listing from the screen's state: the congregation header block, the range kept by the
 * last search and the sex and kind captions it recorded. The simple and detailed documents each
 * add their own columns and lay that listing out over the rows m_list currently holds. print()
 * refuses an inactive or empty list and opens the preview only when the layout ran without a
 * database error.
 */
#include "TFIdade.h"
#include "datastore/ChurchHeader.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The age screen's printouts and the age update.
namespace reports {

namespace {

using report::Align;
using report::Band;
using report::Element;
using report::ListingColumn;
using report::SystemField;

// Builds a page footer 8 units tall: a rule, the date on the left, the record count centred in a
// 60-wide box and the page number right-aligned. With a width of 190, the count box spans 65 to
// 125.
Band footer(double width, double fontSize)
{
    report::ReportFont font;
    font.pointSize = fontSize;
    Band band;
    band.type = Band::Type::PageFooter;
    band.height = 8;
    band.add(Element::line(QPointF(0, 0.5), QPointF(width, 0.5)));
    band.add(Element::sys(QRectF(0, 1.5, 70, 5), SystemField::DateTime, QStringLiteral("Data: "), font));
    band.add(Element::sys(QRectF(width / 2 - 30, 1.5, 60, 5), SystemField::RecordCount, QStringLiteral("Registros: "),
                          font, Align::Center));
    band.add(Element::sys(QRectF(width - 40, 1.5, 40, 5), SystemField::PageNumber, QStringLiteral("Pag.:"), font,
                          Align::Right));
    return band;
}

} // namespace

void TFIdade::updateAges()
{
    const QDate today = os::clock().today();
    // A failed update returns here, so the ini date is not written.
    if (!ui::runDbAction([&] { AgeSearch::updateAges(m_dm.database(), today); }))
        return;
    // Only a finished update is dated.
    os::IniFile(AgeSearch::iniFile()).writeDate(AgeSearch::iniSection(), AgeSearch::iniKey(), today);
    showLastUpdate();
    // The button is disabled once the update has succeeded.
    m_atualizar->setEnabled(false);
    ui::dialogs().information(QStringLiteral("Atualização da idade feita com sucesso!"));
}

report::Listing TFIdade::listing(const QString& layout) const
{
    // For all congregations, the header block comes from allCongregations() and its pastor line is
    // replaced by "!.!.!".
    const bool all = m_todasIgrejas->isChecked();
    datastore::CongregationInfo block =
        all ? datastore::ChurchHeader::allCongregations()
            : datastore::ChurchHeader::congregation(m_dm.database(), m_igreja->currentCode());
    if (all)
        block.pastor = QStringLiteral("!.!.!");
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("Igreja:"), block.igreja},
        {QStringLiteral("Distrito:"), block.distrito},
        {QStringLiteral("Idade:"), QStringLiteral("%1  à  %2 anos").arg(m_from).arg(m_to)},
        {QStringLiteral("Pastor:"), block.pastor}};
    report::Listing l;
    l.caption = QStringLiteral("Relatório - Idade / ") + layout;
    l.title = QStringLiteral("Secretaria de Igrejas - Idade/") + layout;
    // The subtitle uses the order label and the captions saved at search time, not the combos'
    // current values.
    l.subtitles = {m_orderLabel->text() + QStringLiteral(" - Sexo: ") + m_searchSex + QStringLiteral(" /  Membro: ") +
                   m_searchKind};
    l.page.paper = QPageSize::A4;
    l.printedAt = os::clock().now();
    l.titleRule = true;
    const datastore::ChurchInfo church = datastore::ChurchHeader::church(m_dm.database());
    // church and lines are captured by value. The church block goes first, the lines are placed
    // below it at the height it used, and the sum is the header's height.
    l.header = [church, lines](Band& band) {
        const double used = datastore::ChurchHeader::addChurch(band, church, 0);
        return used + datastore::ChurchHeader::addLines(band, lines, used);
    };
    // The listing's own footer is turned off and the custom footer band is appended in its place.
    l.footer = false;
    l.bands.append(footer(l.width(), l.fontSize));
    l.fields = m_list.fields();
    return l;
}

report::RenderedDocument TFIdade::simpleDocument() const
{
    report::Listing l = listing(QStringLiteral("Simples"));
    // The simple layout asks for two detail columns of four narrow fields each.
    l.detailColumns = 2;
    l.columns = {ListingColumn(QStringLiteral("Registro"), 12, QStringLiteral("Reg."), Align::Right),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 ListingColumn(QStringLiteral("IdadeAnos"), 10, QStringLiteral("Idade"), Align::Right),
                 ListingColumn(QStringLiteral("Sx"), 6, QStringLiteral("Sx"), Align::Center)};
    return l.layout(report::DataSetRowSource(m_list));
}

report::RenderedDocument TFIdade::detailsDocument() const
{
    report::Listing l = listing(QStringLiteral("Detalhes"));
    l.columns = {ListingColumn(QStringLiteral("Registro"), 12, QStringLiteral("Reg."), Align::Right),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 ListingColumn(QStringLiteral("IdadeAnos"), 10, QStringLiteral("Idade"), Align::Right),
                 ListingColumn(QStringLiteral("Sx"), 6, QStringLiteral("Sx"), Align::Center),
                 ListingColumn(QStringLiteral("DataNascimento"), 26, QStringLiteral("Data Nascimento"), Align::Left,
                               QStringLiteral("dd/MM/yyyy")),
                 ListingColumn(QStringLiteral("Fone"), 26, QStringLiteral("Fone")),
                 ListingColumn(QStringLiteral("Celular"), 26, QStringLiteral("Celular"))};
    return l.layout(report::DataSetRowSource(m_list));
}

void TFIdade::print(bool simple)
{
    // Nothing is laid out when the list is closed or has no rows.
    if (!m_list.isActive() || m_list.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão"));
        return;
    }
    report::RenderedDocument doc;
    // The document is built inside runDbAction, and the preview opens only if that succeeded.
    if (ui::runDbAction([&] { doc = simple ? simpleDocument() : detailsDocument(); }))
        report::preview(doc, this);
}

void TFIdade::printSimple()
{
    print(true);
}

void TFIdade::printDetails()
{
    print(false);
}

} // namespace reports
