#pragma once

#include "CredentialData.h"

#include "platform/report/ReportDef.h"

// The pieces the credential layouts are drawn with, in millimetres from the band's corner.
namespace creden::kit {

using report::Align;
using report::Element;

report::ReportFont font(double size, bool bold = false, const QColor& color = Qt::black,
                        const QString& family = QStringLiteral("Arial"), bool italic = false);
Element text(double x, double y, double w, double h, const QString& text, const report::ReportFont& f,
             Align align = Align::Left);
Element field(double x, double y, double w, double h, const QString& field, const report::ReportFont& f,
              Align align = Align::Left, const QString& format = {});
// A value worked out from the member's row (several fields joined, a date written out).
Element computed(double x, double y, double w, double h, std::function<QString(const report::RowContext&)> value,
                 const report::ReportFont& f, Align align = Align::Left);
Element date(double x, double y, double w, double h, const QString& field, const report::ReportFont& f,
             Align align = Align::Left);
Element rule(double x1, double y1, double x2, double y2, const QColor& color = Qt::black, double pen = 0.3);
Element frame(double x, double y, double w, double h, const QColor& color = Qt::black, double pen = 0.3,
              double radius = 0);
Element fill(double x, double y, double w, double h, const QColor& color);
Element photo(double x, double y, double w, double h);
Element logo(double x, double y, double sizeMm, const CredentialData& data);
Element picture(double x, double y, double w, double h, const QImage& image);
double px(double pixels); // screen pixels of the original layouts, in mm

// The text a row's field holds, trimmed.
QString value(const report::RowContext& row, const char* field);
QString dateValue(const report::RowContext& row, const char* field);
// "Registro" as the lists show it: six digits.
QString registro(const report::RowContext& row);

// A page of credentials: A4 portrait with the layout's margins (top, bottom, left, right) and one detail band.
report::ReportDef page(const QString& title, double top, double bottom, double left, double right, double height);

} // namespace creden::kit
