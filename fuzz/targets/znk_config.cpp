// znk_config.ini: the program-file directories, the save layout, the external
// editor and the master password, as the game reads them at start-up.

#include <cstddef>
#include <cstdint>

#include "data/znk_config.h"
#include "language/ai_file.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    const zentrik::ZnkConfig config =
        zentrik::readZnkConfig(home.write(zentrik::kConfigFile, zentrik::fuzz::bytesOf(data, size)));
    config.tanksDirectory(home.path());
    config.vexlingsDirectory(home.path());
    config.password();
    zentrik::saveLayout(config.saveAs.value_or(""));
    home.clear();
    return 0;
}
