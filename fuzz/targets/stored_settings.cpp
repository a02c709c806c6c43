// settings.dat, the stored settings string the game keeps beside itself and
// reads back at start-up (a player may edit it by hand or copy another's).

#include <cstddef>
#include <cstdint>

#include "data/parameter_file.h"
#include "data/setup_settings.h"
#include "data/startup_settings.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::SetupSettings settings =
        zentrik::startupSettings(zentrik::fuzz::bytesOf(data, size), zentrik::ParameterFile{}, {});
    settings.capture();
    settings.storedText();
    return 0;
}
