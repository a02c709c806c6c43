#pragma once
// The password that opens every protected program in the editor. Its value can
// be changed with the "MasterPassword=" key of znk_config.ini; this is the
// value a fresh installation uses.

namespace zentrik {

inline constexpr const char* kDefaultMasterPassword = "kestr";

}  // namespace zentrik
