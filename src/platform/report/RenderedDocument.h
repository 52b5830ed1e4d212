#pragma once

#include "ReportFont.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QSvgRenderer;

namespace report {

enum class Align : quint8 { Left, Center, Right, Justify };
enum class LineStyle : quint8 { Solid, Dashed, Dotted };

// A piece of one line in one font, placed from its item's top-left corner (mm): drawn as it stands.
struct TextRun {
    QString text;
    ReportFont font;
    double x = 0;
    double baseline = 0;
};

// One thing placed on a page, in millimetres from the paper's top-left corner. Text is already broken
// into lines: painting never wraps again. A long listing holds hundreds of thousands of these: the small members
// sit together so the item stays small.
struct RenderedItem {
    enum class Kind : quint8 { Text, Line, Rect, Image, Runs, Path, RoundedRect, Ellipse, Svg };
    Kind kind = Kind::Text;
    Align align = Align::Left;             // Text
    LineStyle penStyle = LineStyle::Solid; // Line, Rect and the vector shapes
    bool filled = false;                   // Rect and the vector shapes
    QRectF rect;                           // mm; for a line, from topLeft to bottomRight

    // Text
    QStringList lines;
    ReportFont font;
    double lineHeight = 0; // mm between baselines of consecutive lines
    double ascent = 0;     // mm from a line's top to its baseline

    // Line and rectangle
    double penWidth = 0.2; // mm
    QColor penColor = Qt::black;
    QColor fillColor = Qt::white;

    // Image: drawn into rect as it is (a proportional fit was worked out by the layout)
    QImage image;

    // Runs: one line of formatted or justified text, its words already placed; `lines` holds the line's text
    QVector<TextRun> runs;
    // Vector shapes: outlined with the pen above and filled like a rectangle
    double radius = 0;                 // RoundedRect: the corners, mm
    QPainterPath path;                 // Path: mm from rect's top-left corner, so moving rect moves it
    std::shared_ptr<QSvgRenderer> svg; // Svg: drawn into rect as vectors (the fit was worked out by the layout)
};

struct RenderedPage {
    QVector<RenderedItem> items;
};

struct RenderedDocument {
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<RenderedPage> pages;
    int recordCount = 0;

    QSizeF pageSizeMm() const;             // oriented
    QStringList pageTexts(int page) const; // every text line of the page, in placing order
    // A readable listing of every page and item: "page 1" then "text 10.0,20.0 40.0x5.0 'Nome'", one per line.
    // Shapes add their pen and style: "roundrect 10.0,20.0 40.0x5.0 pen 0.20 radius 2.0 dashed".
    QString dump() const;
};

} // namespace report
