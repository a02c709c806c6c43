#pragma once
// When, within the showing of one click, each of its records happens. The
// click's time is shared out among the records a player can see, in their
// order: actions and flight steps take a full share, blasts half a share,
// figures and click marks none. So a missile crosses its cells one by one,
// and the blast follows the shot that caused it.

#include <vector>

#include "script_model.h"

namespace zentq3d {

// The moment (0 to 1) of each record of `step`, in record order.
std::vector<float> eventTimes(const ScriptModel& model, int step);

}  // namespace zentq3d
