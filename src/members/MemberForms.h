#pragma once

namespace members {

// Makes the membership forms available to the main window (menu entries, toolbar, F5 on drop-downs). Called once
// before the main window is built, after the church forms.
void registerMemberForms();

} // namespace members
