// SHA-256 as the ladder and the battle card take it: the standard's test
// vectors, the same sum however the bytes arrive, and a file's sum read in
// blocks (a program file is never held whole).

#include <gtest/gtest.h>

#include <string>

#include "support/test_battle.h"
#include "util/sha256.h"

namespace zentrik::test {
namespace {

TEST(Sha256, KnownVectors) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding needs a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.bytes), c.hex) << c.bytes.size() << " bytes";
}

TEST(Sha256, PiecesOfAnySizeGiveTheWholeSum) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
        Sha256 sum;
        for (std::size_t at = 0; at < bytes.size(); at += piece) sum.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(sum.hex(), sha256Hex(bytes)) << "pieces of " << piece;
    }
}

TEST(Sha256, AFileIsSummedInBlocksAndAFolderIsNotAFile) {
    TempDir dir;
    const std::string bytes(200000, 'z');
    EXPECT_EQ(fileSha256Hex(dir.write("big.ai", bytes)), sha256Hex(bytes));
    EXPECT_EQ(fileSha256Hex(dir.write("empty.ai", "")), sha256Hex(""));
    EXPECT_FALSE(fileSha256Hex(dir.path()));
    EXPECT_FALSE(fileSha256Hex(dir.path() / "missing.ai"));
}

}  // namespace
}  // namespace zentrik::test
