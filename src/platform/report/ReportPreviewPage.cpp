/*
 * Shows one page of a document as a widget: a paper-sized image with a drop shadow on a dark
 * margin. setPage, setDocument and setScale only record the change and drop the cached image where
 * needed. The next paint renders the page through the page painter into an image sized for the
 * screen's pixel ratio. That image is reused until the page, scale, document or ratio changes.
 */
#include "ReportPreviewPage.h"

#include "PagePainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace report {

ReportPreviewPage::ReportPreviewPage(const RenderedDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    // paintEvent fills every exposed pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPreviewPage::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    update();
}

void ReportPreviewPage::setDocument(const RenderedDocument& doc, bool repaint)
{
    m_doc = doc;
    if (!repaint)
        return;
    m_imagePage = -1;
    update();
}

void ReportPreviewPage::setScale(double pxPerMm)
{
    if (pxPerMm == m_scale)
        return;
    m_scale = pxPerMm;
    m_imagePage = -1;
    resize(sizeHint());
    update();
}

QSize ReportPreviewPage::paperSize() const
{
    const QSizeF mm = m_doc.pageSizeMm();
    // Each side is at least 1 px; e.g. 210 mm at 2 px/mm gives 420 px.
    return {std::max(1, int(std::lround(mm.width() * m_scale))), std::max(1, int(std::lround(mm.height() * m_scale)))};
}

QSize ReportPreviewPage::sizeHint() const
{
    return paperSize() + QSize(2 * Margin, 2 * Margin);
}

const QImage& ReportPreviewPage::image()
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(paperSize()) * ratio).toSize();
    // The pixel size is part of the cache key, so moving to a screen with another ratio paints the
    // page again.
    if (m_imagePage == m_page && m_image.size() == pixels)
        return m_image;
    m_image = QImage(pixels, QImage::Format_RGB32);
    {
        QPainter painter(&m_image);
        paintPage(painter, m_doc, m_page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    m_image.setDevicePixelRatio(ratio);
    m_imagePage = m_page;
    emit pageRendered(m_page);
    return m_image;
}

void ReportPreviewPage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const QRect paper(QPoint(Margin, Margin), paperSize());
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 90));
    if (event->rect().intersects(paper))
        painter.drawImage(paper.topLeft(), image());
}

} // namespace report
