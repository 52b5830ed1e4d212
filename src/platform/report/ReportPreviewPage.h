#pragma once

#include "RenderedDocument.h"

#include <QImage>
#include <QWidget>

namespace report {

// The preview's sheet of paper: one page of the document at the preview's scale, on a grey margin. The page is
// painted into an image when first shown and kept until the page or the scale changes.
class ReportPreviewPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 12; // px of grey around the paper

    ReportPreviewPage(const RenderedDocument& doc, QWidget* parent = nullptr);

    void setPage(int page);
    // The document once more of it is laid out; `repaint` when pages already shown may have changed (the page
    // counts filled in at the end).
    void setDocument(const RenderedDocument& doc, bool repaint);
    void setScale(double pxPerMm);
    double scale() const { return m_scale; }
    QSize paperSize() const; // px at the current scale
    QSize sizeHint() const override;

signals:
    void pageRendered(int page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image();

    RenderedDocument m_doc; // shares the preview's pages
    int m_page = 0;
    double m_scale = 1;
    QImage m_image;
    int m_imagePage = -1;
};

} // namespace report
