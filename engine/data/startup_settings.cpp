/*
 * Builds the starting setup from defaults, then the stored switches, then blob.dat's values. The
 * command-line variant deselects 3D first and turns tournament options on last, so neither earlier
 * step overrides it.
 */
#include "data/startup_settings.h"

#include <utility>

namespace zentrik {

SetupSettings startupSettings(std::string_view storedString, const ParameterFile& blob, MessageSink message) {
    SetupSettings settings(std::move(message));
    settings.loadStoredText(storedString);
    applySettings(blob, settings);
    return settings;
}

SetupSettings commandLineSettings(const ParameterFile& blob, MessageSink message) {
    SetupSettings settings(std::move(message));
    settings.selectMode3D(false);
    settings.loadStoredText("");
    applySettings(blob, settings);
    settings.setSwitch(&BattleSettings::tournamentOptions, true);
    return settings;
}

}  // namespace zentrik
