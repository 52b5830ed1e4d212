#pragma once

namespace reports {

// Makes the listings, report screens and label screens available to the main window's menus. Called once before
// the main window is built, after the church forms.
void registerReportForms();

} // namespace reports
