#pragma once

#include <functional>

namespace ui {

// Runs a data operation started by the user: an engine error is shown in the error box, an abandoned
// operation (the hook already said why) ends quietly. Returns whether the operation ran to the end.
bool runDbAction(const std::function<void()>& action);

} // namespace ui
