#pragma once

#include "platform/ui/GridModel.h"

#include <QColor>

namespace meetings {

// The colours of a presence code: present green, justified blue, absent red.
class PresenceColours {
public:
    static QColor text(int code);
    static QColor background(int code);
    static QColor frame(int code);
    static ui::RowStyle rowStyle(int code);
};

} // namespace meetings
