/*
 * Parses znk_config.ini into optional values, and derives the directories, save layout and
 * password from them.
 */
#include "data/znk_config.h"

#include "util/text_util.h"
#include "util/text_file.h"
#include "language/master_password.h"

namespace zentrik {

namespace {
std::filesystem::path directoryOr(const std::optional<std::string>& value, const std::filesystem::path& home) {
    if (!value || value->empty()) return home;
    // With std::filesystem's /, an absolute value replaces home altogether.
    return home / *value;  // a relative directory is taken from the program directory
}
}  // namespace

std::filesystem::path ZnkConfig::tanksDirectory(const std::filesystem::path& home) const {
    return directoryOr(tanks, home);
}

std::filesystem::path ZnkConfig::vexlingsDirectory(const std::filesystem::path& home) const {
    return directoryOr(vexlings, home);
}

std::string ZnkConfig::password() const {
    return masterPassword && !masterPassword->empty() ? *masterPassword : kDefaultMasterPassword;
}

ZnkConfig parseZnkConfig(std::string_view text) {
    struct Key {
        std::string_view key;
        std::optional<std::string> ZnkConfig::*value;
    };
    // Keys include their '=', so "tanks =" with a blank matches nothing.
    static constexpr Key kKeys[] = {
        {"tanks=", &ZnkConfig::tanks},   {"vexlings=", &ZnkConfig::vexlings},
        {"SaveAs=", &ZnkConfig::saveAs}, {"editor=", &ZnkConfig::editor},
        {"MasterPassword=", &ZnkConfig::masterPassword},
    };
    ZnkConfig config;
    // Each later line with the same key overwrites the earlier value, so the last occurrence wins.
    // A key with nothing after it is present but empty, which the directory and password lookups
    // treat as absent.
    for (const std::string& line : splitLines(text))
        for (const Key& k : kKeys)
            if (startsWith(line, k.key)) config.*k.value = trimBlanks(line.substr(k.key.size()));
    return config;
}

ZnkConfig readZnkConfig(const std::filesystem::path& file) {
    std::optional<std::string> text = readTextFile(file);
    return text ? parseZnkConfig(*text) : ZnkConfig{};
}

}  // namespace zentrik
