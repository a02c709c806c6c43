#pragma once
// The parameter file blob.dat: the tuning tables of the battle (damage, burn
// and points per event, ammunition and fuel costs) and start values for some
// battle settings, one value per line in fixed columns: key in columns 11-20,
// value in columns 51-60, everything else free text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_parameters.h"
#include "data/load_error.h"
#include "data/setup_settings.h"

namespace zentrik {

inline constexpr const char* kParameterFile = "blob.dat";

// A setting key's value, to be entered into the setup settings in file order.
struct SettingText {
    NumberField field;  // the setting whose key the line has
    std::string text;
};

struct ParameterFile {
    GameParameters params;              // percentages already turned into fractions
    std::vector<SettingText> settings;  // in file order
};

// Fails on a table value that is not a number or does not fit its table.
Loaded<ParameterFile> parseParameterFile(std::string_view text, const std::string& fileName);
Loaded<ParameterFile> readParameterFile(const std::filesystem::path& file);

// Enters the file's setting values through the settings' own correction rules.
void applySettings(const ParameterFile& file, SetupSettings& settings);

// Start-up: reads blob.dat of the program directory into `params` and enters
// its settings. On an error nothing is changed and the error is returned.
std::optional<LoadError> loadParameterFile(const std::filesystem::path& home, GameParameters& params, SetupSettings& settings);

}  // namespace zentrik
