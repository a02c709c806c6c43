#pragma once
// znk_config.ini: where the program files live, the editor's save layout, the
// external text editor and the editor's master password. A key counts only at
// the very start of a line, in its exact case; its value is the rest of the
// line, trimmed. A missing file means every key is absent.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik {

inline constexpr const char* kConfigFile = "znk_config.ini";

struct ZnkConfig {
    std::optional<std::string> tanks;           // "tanks=": program files listed on the setup screen
    std::optional<std::string> vexlings;        // "vexlings=": program files of the editor
    std::optional<std::string> saveAs;          // "SaveAs=": exactly "Low" selects the legacy layout
    std::optional<std::string> editor;          // "editor=": external text editor
    std::optional<std::string> masterPassword;  // "MasterPassword=": opens every protected program

    // The program-file directories; an absent or empty key means the program directory.
    std::filesystem::path tanksDirectory(const std::filesystem::path& home) const;
    std::filesystem::path vexlingsDirectory(const std::filesystem::path& home) const;
    bool legacySaveLayout() const { return saveAs && *saveAs == "Low"; }
    // The configured password, or the installation's default when absent or empty.
    std::string password() const;
};

ZnkConfig parseZnkConfig(std::string_view text);
ZnkConfig readZnkConfig(const std::filesystem::path& file);

}  // namespace zentrik
