/*
 * Writes a document to PDF through the shared page painter, into a QSaveFile so the file at the
 * path changes only on commit. paintAll walks the pages, asks the progress callback before each
 * one and starts a new page after the first. writePdf sets the resolution, title and a margin-free
 * page layout; on any failure it cancels the save and reports either the cancellation or a write
 * error.
 */
#include "PdfExport.h"

#include "PagePainter.h"
#include "TextFileWriter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

// The writer's resolution and the paperRect target use this same value, so painter units and paper
// line up.
constexpr int PdfDpi = 1200;

bool paintAll(QPdfWriter& writer, const RenderedDocument& doc, const PdfProgress& progress, bool* stopped)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRectF paper = paperRect(doc, PdfDpi);
    // A document without pages still makes a valid file: one blank page.
    const int pages = std::max(1, int(doc.pages.size()));
    for (int page = 0; page < pages; ++page) {
        if (progress && !progress(page, pages)) {
            *stopped = true;
            return false;
        }
        // The writer opens with a first page already, so a new page is started only from the
        // second on.
        if (page > 0 && !writer.newPage())
            return false;
        paintPage(painter, doc, page, paper);
    }
    return painter.end();
}

} // namespace

bool writePdf(const RenderedDocument& doc, const QString& path, QString* error, const PdfProgress& progress)
{
    QSaveFile file(path);
    bool stopped = false;
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&file);
        writer.setResolution(PdfDpi);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Sacrium"));
        writer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(), QPageLayout::Millimeter));
        if (paintAll(writer, doc, progress, &stopped) && file.commit())
            return true;
    }
    file.cancelWriting();
    if (error)
        *error = stopped ? QStringLiteral("Gravação do arquivo cancelada.") : TextFileWriter::writeError(path);
    return false;
}

} // namespace report
