#pragma once

namespace letters {

// Makes this subsystem's forms available to the main window's menus. Called once before the main window is built,
// after the report forms.
void registerLetterForms();

} // namespace letters
