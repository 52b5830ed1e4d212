/*
 * Sets up the event register on the RecordRegister base. The description supplies the table,
 * captions and grid columns, and the constructor adds the date, title and history fields before
 * assemble. document prints only the current row. def builds its bands: the church header, a
 * number and date line, a text band that grows to fit and a footer with date, time and page
 * number. The header uses the church data and the congregation chosen in the scope.
 */
#include "TFEventos.h"

#include "RecordPrintout.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "platform/report/BandLayout.h"

#include <QLayout>

namespace agenda {

using report::Band;
using report::Element;

namespace {

RecordRegisterDescription description()
{
    RecordRegisterDescription d;
    d.formClass = QStringLiteral("TFEventos");
    d.caption = QStringLiteral("Cadastro de Eventos");
    d.table = QStringLiteral("TbEvento");
    d.noCongregation = QStringLiteral("Para qual igreja deseja inserir um evento?");
    d.previewHint = QStringLiteral("Visualizar impressão");
    d.printHint = QStringLiteral("Imprimir");
    d.closeHint = QStringLiteral("Fechar");
    // With Data as the only grid column, the list shows events by their date alone.
    d.gridColumns = {{QStringLiteral("Data"), QStringLiteral("Data")}};
    return d;
}

} // namespace

TFEventos::TFEventos(forms::TDm& dm, QWidget* parent) : RecordRegister(dm, description(), parent)
{
    auto* boxes = new QWidget(this);
    // With four columns, Data takes one cell and Titulo spans the other three; Evento spans all
    // four on its own row.
    forms::FormBuilder b(dm, records(), boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    QWidget* data = b.field(QStringLiteral("Data"), QStringLiteral("Data"));
    b.field(QStringLiteral("Titulo"), QStringLiteral("Título"), 3);
    b.field(QStringLiteral("Evento"), QStringLiteral("Histórico"), 4);
    assemble(boxes, data);
}

report::ReportDef TFEventos::def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QDateTime& printedAt)
{
    report::ReportDef d = printout::page(QStringLiteral("Eventos"));
    d.printedAt = printedAt;
    Band numbers;
    numbers.type = Band::Type::Detail;
    // Height 7 with fields at y 1 and height 5 leaves one unit above and below the line.
    numbers.height = 7;
    numbers.add(Element::label(QRectF(0, 1, 18, 5), QStringLiteral("Número:"), printout::font(10, true)));
    numbers.add(Element::data(QRectF(18, 1, 30, 5), QStringLiteral("Reg"), printout::font(10)));
    numbers.add(Element::label(QRectF(60, 1, 12, 5), QStringLiteral("Data:"), printout::font(10, true)));
    numbers.add(Element::data(QRectF(72, 1, 30, 5), QStringLiteral("Data"), printout::font(10), report::Align::Left,
                              QStringLiteral("dd/MM/yyyy")));
    Band text;
    text.type = Band::Type::Detail;
    text.height = 6;
    Element evento = Element::data(QRectF(0, 1, printout::Width, 5), QStringLiteral("Evento"), printout::font(10));
    // The event text spans the full printable width and wraps. Both element and band may grow, so
    // a long history is not cut to five units.
    evento.wordWrap = evento.canGrow = true;
    text.add(evento);
    text.canGrow = true;
    Band footer;
    footer.type = Band::Type::PageFooter;
    footer.height = 7;
    // The rule sits at 0.5, and the footer fields start at 1.5 so they sit below it.
    footer.add(Element::line(QPointF(0, 0.5), QPointF(printout::Width, 0.5)));
    footer.add(Element::sys(QRectF(0, 1.5, 80, 5), report::SystemField::DateTime, QStringLiteral("Data:  "),
                            printout::font(9)));
    footer.add(Element::sys(QRectF(printout::Width - 40, 1.5, 40, 5), report::SystemField::PageNumber,
                            QStringLiteral("Pag.: "), printout::font(9), report::Align::Right));
    // The bands are listed in the order header, number line, text, footer.
    d.bands = {printout::header(church, congregation, QString::fromUtf8(Title)), numbers, text, footer};
    return d;
}

report::RenderedDocument TFEventos::document(const QDateTime& printedAt) const
{
    const int congregation = scope()->code();
    db::Database& db = records().database();
    // Only these three fields are taken, the ones the data elements in def refer to.
    const report::MemoryRowSource row =
        printout::currentRow(records(), {QStringLiteral("Reg"), QStringLiteral("Data"), QStringLiteral("Evento")});
    return report::BandLayout::layout(
        def(datastore::ChurchHeader::church(db), datastore::ChurchHeader::congregation(db, congregation), printedAt),
        row);
}

} // namespace agenda
