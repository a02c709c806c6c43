// loadlist.dat: the title music and the arena the setup screen starts with.

#include <cstddef>
#include <cstdint>

#include "data/load_list.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    zentrik::startupMapSelection(zentrik::parseLoadList(bytes));

    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    if (const zentrik::Loaded<zentrik::LoadList> list = zentrik::readLoadList(home.write(zentrik::kLoadListFile, bytes)))
        zentrik::startupMapSelection(*list);
    home.clear();
    return 0;
}
