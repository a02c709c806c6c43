// The parameter file blob.dat: read at start-up into the battle's tables and
// the setup settings, as the game and the command-line runner start.

#include <cstddef>
#include <cstdint>

#include "core/game_parameters.h"
#include "data/parameter_file.h"
#include "data/setup_settings.h"
#include "data/startup_settings.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    const zentrik::Loaded<zentrik::ParameterFile> blob = zentrik::parseParameterFile(bytes, zentrik::kParameterFile);
    if (blob) {
        zentrik::startupSettings("", *blob, {}).capture();
        zentrik::commandLineSettings(*blob, {}).capture();
    }

    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    home.write(zentrik::kParameterFile, bytes);
    zentrik::GameParameters params{};
    zentrik::SetupSettings settings;
    zentrik::loadParameterFile(home.path(), params, settings);
    settings.capture();
    home.clear();
    return 0;
}
