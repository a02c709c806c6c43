#pragma once
// The setup state a run starts from. The desktop game restores its stored
// settings string and then takes blob.dat's values; the command-line runner
// starts as the game does with nothing stored, but without the 3D selection,
// so that the number of battles is its own to set.

#include <string_view>

#include "data/parameter_file.h"
#include "data/setup_settings.h"

namespace zentrik {

// Defaults, the switches of `storedString` (every check box off when it is
// empty), then the setting values of blob.dat.
SetupSettings startupSettings(std::string_view storedString, const ParameterFile& blob, MessageSink message);

// As the game starts with nothing stored (defaults, every check box off,
// blob.dat's values, "Use Tournament Battle Settings" on), with 3D not
// selected: capture() then gives mode3D off, which the runner may turn on in
// the captured settings for the battle script.
SetupSettings commandLineSettings(const ParameterFile& blob, MessageSink message);

}  // namespace zentrik
