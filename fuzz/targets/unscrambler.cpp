// The scrambler's decode on any bytes, as a program file's body may hold
// anything, and the promise the editor's saves rely on: whatever text is
// scrambled, with the game's key or any other, unscrambles to itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "language/scrambler.h"
#include "support/scratch_home.h"

namespace {

void expectRoundTrip(std::string_view plain, std::string_view key) {
    if (zentrik::unscrambleText(zentrik::scrambleText(plain, key), key) != plain) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    zentrik::unscrambleText(bytes);
    expectRoundTrip(bytes, zentrik::kScrambleKey);
    // Any key: the input's first bytes (so a key of high codes is tried too) on the rest.
    const std::size_t keyLength = std::min<std::size_t>(size / 4, zentrik::kScrambleKey.size());
    expectRoundTrip(bytes.substr(keyLength), bytes.substr(0, keyLength));
    return 0;
}
