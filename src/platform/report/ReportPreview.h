#pragma once

#include "LayoutJob.h"
#include "RenderedDocument.h"
#include "ReportPreviewPrint.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrinter;
class QToolButton;
class QScrollArea;
class QTimer;
class QToolBar;

namespace report {

class ReportPreviewPage;

// The modal preview of a laid-out document: one page at a time, zoom, print and save as PDF. It only paints the
// pages it was given; the layout is never run again. Given a layout job, it opens on the first page and lays out
// the rest in slices while the user reads; printing and saving wait for the whole document.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(const RenderedDocument& doc, QWidget* parent = nullptr);
    explicit ReportPreview(std::unique_ptr<LayoutJob> job, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; } // 0-based
    int pageCount() const;                     // the pages ready so far
    bool complete() const { return m_job->done(); }
    double zoom() const { return m_zoom; } // 1 = the paper's real size on the screen

    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 5.0;

public slots:
    void setPage(int page); // 0-based, clamped
    void firstPage() { setPage(0); }
    void priorPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount() - 1); }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void setFitPage();
    void setFitWidth();
    void print();
    void savePdf();

signals:
    void pageRendered(int page); // the page's image was painted for the screen
    void completed();            // the whole document is laid out

protected:
    // Lets the user choose the printer and the pages; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { None, Page, Width };

    QToolBar* buildToolBar();
    void applyFit();
    void applyZoom(double zoom);
    double screenPxPerMm() const;
    QString proposedPdfName() const;
    void refresh();
    void layOutMore();
    void takeDocument();
    void finishLayout();

    std::unique_ptr<LayoutJob> m_job;
    RenderedDocument m_doc; // a shallow copy of the job's: pages are shared
    QTimer* m_layoutTimer = nullptr;
    int m_page = 0;
    double m_zoom = 1;
    Fit m_fit = Fit::Page;
    QScrollArea* m_view = nullptr;
    ReportPreviewPage* m_sheet = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QToolButton* m_zoomInButton = nullptr;
    QToolButton* m_zoomOutButton = nullptr;
    QToolButton* m_firstButton = nullptr;
    QToolButton* m_priorButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_lastButton = nullptr;
};

// Shows `doc` in the modal preview and returns when the user closes it.
void preview(const RenderedDocument& doc, QWidget* parent = nullptr);
void preview(std::unique_ptr<LayoutJob> job, QWidget* parent = nullptr);

} // namespace report
