#include "PdfExport.h"

#include "PagePainter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr int PdfDpi = 1200;

bool fail(QString* error, const QString& path)
{
    if (error)
        *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    return false;
}

} // namespace

bool writePdf(const RenderedDocument& doc, const QString& path, QString* error)
{
    QPdfWriter writer(path);
    writer.setResolution(PdfDpi);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Sacrium"));
    writer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, path);
    const QRectF paper = paperRect(doc, PdfDpi);
    // A document without pages still makes a valid file: one blank page.
    const int pages = std::max(1, int(doc.pages.size()));
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage())
            return fail(error, path);
        paintPage(painter, doc, page, paper);
    }
    if (!painter.end())
        return fail(error, path);
    return true;
}

} // namespace report
