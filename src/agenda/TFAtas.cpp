/*
 * Minutes register over TbAtas. Its input boxes are a date field and a formatted-text editor for
 * the minute. def() builds three bands: the shared header, a growing detail band that prints the
 * minute through MinuteText::printable, and a footer with the minute's number and date, the print
 * date and the page number. document() takes the current row alone as data and lays the definition
 * out over it.
 */
#include "TFAtas.h"

#include "MinuteText.h"
#include "RecordPrintout.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "platform/report/BandLayout.h"
#include "platform/ui/DbRichEdit.h"

#include <QLayout>

namespace agenda {

using report::Band;
using report::Element;

namespace {

RecordRegisterDescription description()
{
    RecordRegisterDescription d;
    d.formClass = QStringLiteral("TFAtas");
    d.caption = QStringLiteral("Cadastro de Atas");
    d.table = QStringLiteral("TbAtas");
    d.noCongregation = QStringLiteral("Para qual igreja deseja inserir uma ata?");
    d.previewHint = QStringLiteral("Visualizar");
    d.printHint = QStringLiteral("Relatório");
    d.closeHint = QStringLiteral("Sair");
    // The list shows only the register number and the date of each minute.
    d.gridColumns = {{QStringLiteral("Reg"), QStringLiteral("Reg")}, {QStringLiteral("Data"), QStringLiteral("Data")}};
    return d;
}

} // namespace

TFAtas::TFAtas(forms::TDm& dm, QWidget* parent) : RecordRegister(dm, description(), parent)
{
    // Finds the base class's list by the object name RecordRegister gives it.
    findChild<QWidget*>(QStringLiteral("registrosGrid"))->setToolTip(QStringLiteral("Escolha a ata para consultar"));
    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, records(), boxes, forms::FormBuilder::Captions::Over, 4);
    boxes->layout()->setContentsMargins(0, 0, 0, 0);
    QWidget* data = b.field(QStringLiteral("Data"), QStringLiteral("Data"));
    data->setToolTip(QStringLiteral("Data da ata"));
    b.newLine();
    auto* ata = new ui::DbRichEdit(&records(), QStringLiteral("Ata"));
    ata->setObjectName(QStringLiteral("ataEdit"));
    // The editor decides whether stored text is an HTML document or plain text by the same rule
    // the printout uses, so both treat a minute alike.
    ata->setMarkupTest(&MinuteText::isMarkup);
    ata->setMinimumHeight(300);
    // A span of 4 takes the full width of the four-column builder.
    b.add(QStringLiteral("Ata"), ata, 4);
    // Runs last, after the boxes are filled. The date box takes the cursor when a row starts.
    assemble(boxes, data);
}

report::ReportDef TFAtas::def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                              int reg, const QDate& date, const QDateTime& printedAt)
{
    report::ReportDef d = printout::page(QStringLiteral("Ata da Igreja"));
    d.printedAt = printedAt;
    Band text;
    text.type = Band::Type::Detail;
    // The band starts 6 mm high around a 5 mm element. With canGrow set, the band grows with the
    // minute's length.
    text.height = 6;
    Element ata = Element::formatted(QRectF(0, 1, printout::Width, 5), QStringLiteral("Ata"), printout::font(10));
    // The element prints the computed text instead of the raw field: HTML passes through unchanged
    // and plain text is escaped.
    ata.compute = [](const report::RowContext& row) {
        return MinuteText::printable(row.value(QStringLiteral("Ata")).toString());
    };
    text.add(ata);
    text.canGrow = true;
    Band footer;
    footer.type = Band::Type::PageFooter;
    footer.height = 7;
    footer.add(Element::line(QPointF(0, 0.5), QPointF(printout::Width, 0.5)));
    footer.add(Element::label(QRectF(0, 1.5, 17, 5), QStringLiteral("Registro:"), printout::font(9, true)));
    // reg and date are fixed into labels when the definition is built, so every page's footer
    // shows the same minute.
    footer.add(Element::label(QRectF(17, 1.5, 20, 5), QString::number(reg), printout::font(9)));
    footer.add(Element::label(QRectF(40, 1.5, 10, 5), QStringLiteral("Data:"), printout::font(9, true)));
    footer.add(Element::label(QRectF(50, 1.5, 22, 5), date.toString(QStringLiteral("dd/MM/yyyy")), printout::font(9)));
    footer.add(Element::label(QRectF(80, 1.5, 27, 5), QStringLiteral("Data Impressão"), printout::font(9, true)));
    footer.add(Element::sys(QRectF(107, 1.5, 30, 5), report::SystemField::Date, {}, printout::font(9)));
    // The page number is right-aligned in the last 40 mm: x = 190 − 40 = 150.
    footer.add(Element::sys(QRectF(printout::Width - 40, 1.5, 40, 5), report::SystemField::PageNumber,
                            QStringLiteral("Página: "), printout::font(9), report::Align::Right));
    d.bands = {printout::header(church, congregation, QString::fromUtf8(Title)), text, footer};
    return d;
}

report::RenderedDocument TFAtas::document(const QDateTime& printedAt) const
{
    db::Database& db = records().database();
    const report::MemoryRowSource row = printout::currentRow(records(), {QStringLiteral("Ata")});
    // With no current row the source is empty, reg is 0 and the date is invalid, so the footer
    // prints "0" and an empty date.
    const bool any = row.rowCount() > 0;
    const int reg = any ? records().asInt(QStringLiteral("Reg")) : 0;
    const QDate date = any ? records().asDate(QStringLiteral("Data")) : QDate();
    // The church and congregation are read at print time. Errors here or in the layout throw to
    // the caller; in RecordRegister that call runs inside runDbAction.
    return report::BandLayout::layout(def(datastore::ChurchHeader::church(db),
                                          datastore::ChurchHeader::congregation(db, scope()->code()), reg, date,
                                          printedAt),
                                      row);
}

} // namespace agenda
