/*
 * Shows a laid-out report in a modal dialog while its layout is still running. The constructor
 * lays out only until one page is ready. A zero-interval timer then lays out SliceRows more rows
 * per turn of the event loop and passes each grown document to the page widget. The tool bar and
 * the PgUp/PgDn shortcuts move through the pages ready so far. Zoom is either fixed, or refit to
 * the page or its width whenever the scroll area is resized. Printing and saving a PDF first
 * finish the layout under a wait cursor, so both work on the whole document.
 */
#include "ReportPreview.h"

#include "PdfExport.h"
#include "ReportPreviewPage.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Zooming in multiplies the zoom by this and zooming out divides by it: 100% becomes 125%, then
// 156%.
constexpr double ZoomStep = 1.25;
// Rows laid out per slice while the preview is open: short enough to keep the window responsive.
constexpr int SliceRows = 2000;

// The wait cursor while a long print or PDF runs.
class BusyCursor {
public:
    // The override cursor stays until the guard's scope ends, so each print or PDF block shows the
    // wait cursor for exactly its own work.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// A tool bar, not a row of buttons: on a narrow screen what does not fit goes into its overflow menu.
QToolBar* ReportPreview::buildToolBar()
{
    auto* bar = new QToolBar(this);
    // Each button gets an object name, a caption and a tip, and its click calls the given member
    // of this dialog.
    const auto add = [this, bar](const char* name, const QString& caption, const QString& tip, auto slot) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(tip);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, slot);
        bar->addWidget(button);
        return button;
    };
    const auto label = [this, bar](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(6, 0, 6, 0);
        bar->addWidget(label);
        return label;
    };
    add("printButton", QStringLiteral("Imprimir"), QStringLiteral("Imprime o relatório"), &ReportPreview::print);
    add("savePdfButton", QStringLiteral("Salvar PDF"), QStringLiteral("Grava o relatório num arquivo PDF"),
        &ReportPreview::savePdf);
    bar->addSeparator();
    m_firstButton =
        add("firstButton", QStringLiteral("Primeira"), QStringLiteral("Primeira página"), &ReportPreview::firstPage);
    m_priorButton = add("priorButton", QStringLiteral("Anterior"), QStringLiteral("Página anterior (PgUp)"),
                        &ReportPreview::priorPage);
    m_pageLabel = label("pageLabel");
    m_nextButton =
        add("nextButton", QStringLiteral("Próxima"), QStringLiteral("Próxima página (PgDn)"), &ReportPreview::nextPage);
    m_lastButton =
        add("lastButton", QStringLiteral("Última"), QStringLiteral("Última página"), &ReportPreview::lastPage);
    bar->addSeparator();
    m_zoomInButton =
        add("zoomInButton", QStringLiteral("Ampliar"), QStringLiteral("Aumenta o zoom"), &ReportPreview::zoomIn);
    m_zoomOutButton =
        add("zoomOutButton", QStringLiteral("Reduzir"), QStringLiteral("Diminui o zoom"), &ReportPreview::zoomOut);
    add("fitPageButton", QStringLiteral("Página inteira"), QStringLiteral("Mostra a página inteira"),
        &ReportPreview::setFitPage);
    add("fitWidthButton", QStringLiteral("Largura da página"), QStringLiteral("Ajusta a página à largura da janela"),
        &ReportPreview::setFitWidth);
    m_zoomLabel = label("zoomLabel");
    // Wide enough for "0000%" plus padding, so the tool bar does not shift as the zoom text
    // changes length.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000%")) + 12);
    // The expanding spacer pushes the close button to the far end of the bar.
    auto* stretch = new QWidget(this);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(stretch);
    add("closeButton", QStringLiteral("Fechar"), QStringLiteral("Fecha a visualização (Esc)"), &ReportPreview::reject);
    return bar;
}

ReportPreview::ReportPreview(const RenderedDocument& doc, QWidget* parent) : ReportPreview(LayoutJob::of(doc), parent)
{}

ReportPreview::ReportPreview(std::unique_ptr<LayoutJob> job, QWidget* parent) : QDialog(parent), m_job(std::move(job))
{
    // The first page before anything is shown; the rest follows in slices.
    while (m_job->readyPages() < 1 && m_job->step(50)) {
    }
    m_doc = m_job->document();
    setModal(true);
    setWindowTitle(m_doc.title);

    QToolBar* bar = buildToolBar();
    // The widget starts with the document as it stands now; takeDocument hands it each newer one.
    m_sheet = new ReportPreviewPage(m_doc, this);
    connect(m_sheet, &ReportPreviewPage::pageRendered, this, &ReportPreview::pageRendered);
    m_view = new QScrollArea(this);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->setWidget(m_sheet);
    // The filter sees the scroll area's resizes, so a fit mode follows the window's size.
    m_view->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_view, 1);

    // Shortcuts, not key handlers: the scroll area would take PgUp/PgDn for scrolling.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, &ReportPreview::priorPage);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &ReportPreview::nextPage);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.85);
    // The tool bar must exist first: applyZoom writes to the zoom label and the zoom buttons.
    setFitPage();
    refresh();

    m_layoutTimer = new QTimer(this);
    // Interval 0 fires on each pass of the event loop, so slices of layout alternate with the
    // user's input.
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &ReportPreview::layOutMore);
    if (!m_job->done())
        m_layoutTimer->start();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    // While the job runs, only pages it reports ready are counted, so a page still being filled is
    // not offered.
    return m_job->done() ? int(m_doc.pages.size()) : std::min(m_job->readyPages(), int(m_doc.pages.size()));
}

void ReportPreview::layOutMore()
{
    // One slice, then the grown document goes to the widget and the labels.
    m_job->step(SliceRows);
    takeDocument();
}

void ReportPreview::takeDocument()
{
    m_doc = m_job->document();
    // The page counts are filled in at the end: the page on show may carry one.
    m_sheet->setDocument(m_doc, m_job->done());
    // The timer stops and completed is emitted only once the job reports done.
    if (m_job->done()) {
        m_layoutTimer->stop();
        emit completed();
    }
    refresh();
}

void ReportPreview::finishLayout()
{
    if (m_job->done())
        return;
    {
        BusyCursor busy;
        // The rest of the layout runs in one go; the wait cursor ends before the document is
        // taken.
        m_job->finish();
    }
    takeDocument();
}

void ReportPreview::setPage(int page)
{
    // Clamped to the ready pages: with 3 pages, setPage(7) shows page index 2; with none, index 0.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    // A new page is shown from its top.
    m_view->verticalScrollBar()->setValue(0);
    refresh();
}

void ReportPreview::setZoom(double zoom)
{
    // An explicit zoom leaves fit mode, so later resizes keep this zoom.
    m_fit = Fit::None;
    applyZoom(zoom);
}

void ReportPreview::zoomIn()
{
    setZoom(m_zoom * ZoomStep);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / ZoomStep);
}

void ReportPreview::setFitPage()
{
    m_fit = Fit::Page;
    applyFit();
}

void ReportPreview::setFitWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

double ReportPreview::screenPxPerMm() const
{
    return logicalDpiX() / 25.4;
}

void ReportPreview::applyFit()
{
    // The paper in screen pixels at zoom 1: at 96 dpi, A4 portrait is 210 × 96 / 25.4 ≈ 793.7 px
    // wide.
    const QSizeF paper = m_doc.pageSizeMm() * screenPxPerMm(); // at zoom 1
    if (m_fit == Fit::None || paper.isEmpty())
        return;
    // The viewport less the page widget's margin on each side.
    const QSize room = m_view->maximumViewportSize() - QSize(2, 2) * ReportPreviewPage::Margin;
    // Fit to width first; page mode then takes the smaller of the width and height ratios, so the
    // whole sheet shows.
    double zoom = room.width() / paper.width();
    if (m_fit == Fit::Page) {
        zoom = std::min(zoom, room.height() / paper.height());
    } else if (paper.height() * zoom > room.height()) {
        // Taller than the window: the vertical scroll bar takes its share of the width.
        zoom = (room.width() - m_view->verticalScrollBar()->sizeHint().width()) / paper.width();
    }
    applyZoom(zoom);
}

void ReportPreview::applyZoom(double zoom)
{
    // The zoom buttons are disabled at the limits, so repeated clicks stop there.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    m_sheet->setScale(screenPxPerMm() * m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(std::lround(m_zoom * 100)));
    m_zoomInButton->setEnabled(m_zoom < MaxZoom);
    m_zoomOutButton->setEnabled(m_zoom > MinZoom);
}

void ReportPreview::refresh()
{
    const int count = pageCount();
    // While the rest is laid out the count still grows.
    m_pageLabel->setText(QStringLiteral("Página %1 de %2%3")
                             .arg(count == 0 ? 0 : m_page + 1)
                             .arg(count)
                             .arg(m_job->done() ? QString() : QStringLiteral("…")));
    // With no pages, count − 1 is −1, so next and last stay disabled.
    m_firstButton->setEnabled(m_page > 0);
    m_priorButton->setEnabled(m_page > 0);
    m_nextButton->setEnabled(m_page < count - 1);
    m_lastButton->setEnabled(m_page < count - 1);
    m_sheet->setPage(m_page);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // applyFit returns at once in fixed-zoom mode, so only the fit modes react to a resize.
    if (watched == m_view && event->type() == QEvent::Resize)
        applyFit();
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // At least 1, so a document with no pages still gives the dialog a valid range.
    dialog.setMinMax(1, std::max(1, pageCount()));
    return dialog.exec() == QDialog::Accepted;
}

void ReportPreview::print()
{
    // Finished first, so the dialog's page range and the printed pages cover the whole report.
    finishLayout();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_doc);
    if (!choosePrinter(printer))
        return;
    // The dialog may bring the printer's own margins back; the pages are painted from the paper's corner.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    bool printed = false;
    {
        BusyCursor busy;
        // The page on show goes along with the document and the printer.
        printed = printPages(m_doc, printer, m_page);
    }
    if (!printed)
        ui::dialogs().error(QStringLiteral("Não foi possível imprimir o relatório."));
}

QString ReportPreview::proposedPdfName() const
{
    // Characters that file names cannot hold; each run of them becomes one dash, and simplified()
    // collapses the spaces first: "Vendas a/b" gives "Vendas a-b".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]+"));
    QString name = m_doc.title.simplified().replace(unsafe, QStringLiteral("-"));
    // An empty or all-invalid title still gives a name.
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(name + QStringLiteral(".pdf"));
}

void ReportPreview::savePdf()
{
    QString name = ui::dialogs().saveFileName(QStringLiteral("Salvar PDF"), proposedPdfName(),
                                              QStringLiteral("Arquivos PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // An extension is added only when there is none: "relatorio" becomes "relatorio.pdf", while
    // "relatorio.txt" is kept as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    // Finished after the file dialog, so cancelling does not force the rest of the layout.
    finishLayout();
    QString error;
    bool written = false;
    {
        BusyCursor busy;
        written = writePdf(m_doc, name, &error);
    }
    if (!written)
        ui::dialogs().error(error);
}

void preview(const RenderedDocument& doc, QWidget* parent)
{
    // exec blocks until the dialog closes; the dialog lives on the stack only for that time.
    ReportPreview dialog(doc, parent);
    dialog.exec();
}

void preview(std::unique_ptr<LayoutJob> job, QWidget* parent)
{
    ReportPreview dialog(std::move(job), parent);
    dialog.exec();
}

} // namespace report
