#include "MeetingForms.h"

#include "forms/FormRegistry.h"

namespace meetings {

void registerMeetingForms() {}

} // namespace meetings
