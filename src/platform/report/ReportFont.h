#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

// A font as a report names it: the original family names ("Arial", "Times New Roman", "MS Sans Serif",
// "Bookman Old Style") are mapped to installed metric-compatible families in one place, FontTable.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    QFont toQFont() const; // point size, mapped family
    bool operator==(const ReportFont& o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }
};

class FontTable {
public:
    // The installed family that stands in for `family`; unknown names are passed through.
    static QString resolve(const QString& family);
};

} // namespace report
