#pragma once

#include "platform/report/ReportDef.h"

#include <QImage>
#include <QString>

namespace cerbat {

// What the front of a certificate prints for one member.
struct CertificateFront {
    QString name;
    report::ReportFont nameFont;
    QString text; // the front text, then the baptism date in words on a line of its own
    report::ReportFont textFont;
    QImage background; // null: the built-in one
    QImage logo;
    QString congregation; // blank lines when the member's congregation is not found
    QString address;
    QString neighbourhood;
    QString city;
};

// A4 portrait, one band of 153.2 x 190 mm.
report::ReportDef certificateFront(const CertificateFront& front);
// The vow in one box of 182 x 123 mm, left-aligned and wrapped.
report::ReportDef certificateBack(const QString& text, const report::ReportFont& font);

} // namespace cerbat
