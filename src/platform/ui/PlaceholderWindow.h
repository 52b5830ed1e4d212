#pragma once

#include <QString>

#include <functional>

class QApplication;

namespace ui {

// Runs a program whose forms are not built yet: a plain window with the HTML `describe` returns (it opens what it
// needs on the way). A database error is shown and ends the program with 1.
int runPlaceholderWindow(QApplication& app, const std::function<QString()>& describe);

} // namespace ui
