/*
 * Maps the three presence codes to colours for text, background, the side frame and a grid row
 * style; any other code falls back to black text on white.
 */
#include "PresenceColours.h"

#include "MeetingStore.h"

namespace meetings {

QColor PresenceColours::text(int code)
{
    switch (code) {
    case Present:
        return QColor(0x00, 0x80, 0x00);
    case Justified:
        return QColor(0x00, 0x00, 0xFF);
    case Absent:
        return QColor(0xFF, 0x00, 0x00);
    default:
        return QColor(Qt::black);
    }
}

QColor PresenceColours::background(int code)
{
    switch (code) {
    case Present:
        return QColor(0xEB, 0xFE, 0xEB);
    case Justified:
        return QColor(0xEB, 0xEB, 0xFE);
    case Absent:
        return QColor(0xFE, 0xEB, 0xEB);
    default:
        return QColor(Qt::white);
    }
}

QColor PresenceColours::frame(int code)
{
    // Present uses a brighter green for the frame than for its text, while the other codes reuse
    // their text colour, so code 0 gets a black frame.
    return code == Present ? QColor(0x00, 0xFF, 0x00) : text(code);
}

ui::RowStyle PresenceColours::rowStyle(int code)
{
    ui::RowStyle style;
    // Codes outside 1 to 3 leave the row style at its defaults.
    if (code >= Present && code <= Absent) {
        style.text = text(code);
        style.background = background(code);
    }
    return style;
}

} // namespace meetings
