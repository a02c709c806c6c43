#include "data/roster.h"

#include <cstdio>

namespace zentrik {

std::string Roster::slotLabel(int slot) const {
    char num[16];
    std::snprintf(num, sizeof num, "%02d ", slot + 1);
    const std::string& path = rosterFile[static_cast<std::size_t>(slot)];
    if (path.empty()) return num;
    std::size_t cut = path.find_last_of("/\\");
    std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
    if (base.size() >= 3) base.resize(base.size() - 3);
    return num + base;
}

}  // namespace zentrik
