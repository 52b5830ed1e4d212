#pragma once

namespace agenda {

// Makes this subsystem's forms available to the main window's menus. Called once before the main window is built,
// after the church forms.
void registerAgendaForms();

} // namespace agenda
