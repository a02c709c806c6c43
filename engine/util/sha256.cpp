/*
 * Computes SHA-256 incrementally. add compresses each full 64-byte block into an eight-word state
 * and keeps any remainder in pending_. hex pads a copy of that remainder with the total length and
 * finishes on a copy of the state, so bytes may still be added after a sum is read. compress is
 * the only code that changes the state. sha256Hex wraps one add and one hex, and fileSha256Hex
 * feeds a file through add in 64 KiB reads.
 */
#include "util/sha256.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace zentrik {

namespace {

// One constant for each round of compress, indexed by the round number 0 to 63.
constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Callers pass n from 2 to 25 only, so neither shift reaches 32 bits.
constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void compress(std::array<uint32_t, 8>& h, const unsigned char* block) {
    std::array<uint32_t, 64> w{};
    // The block's 64 bytes become 16 words, most significant byte first: bytes 01 02 03 04 give
    // 0x01020304.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
               uint32_t{block[4 * i + 3]};
    // Each later word mixes four earlier ones: w[16] draws on w[0], w[1], w[9] and w[14].
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on a copy so that h still holds the block's input state for the addition at
    // the end.
    std::array<uint32_t, 8> v = h;
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
        const uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const uint32_t t1 = v[7] + s1 + choose + kRound[i] + w[i];
        const uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
        const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        // Each round moves the eight words down one place, and new values appear only in places 0
        // and 4.
        v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    // Every addition here wraps modulo 2^32, as uint32_t arithmetic does.
    for (int i = 0; i < 8; ++i) h[i] += v[i];
}

}  // namespace

// The fixed starting state that every sum begins from; pending_ starts empty and length_ starts at
// zero.
Sha256::Sha256() : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::add(std::string_view bytes) {
    length_ += bytes.size();
    // A partial block is topped up first, and if the new bytes still do not fill it the call ends
    // there. With 10 bytes pending and 100 added, 54 are taken, that block is compressed, and 46
    // are left in pending_.
    if (!pending_.empty()) {
        const std::size_t take = std::min(bytes.size(), 64 - pending_.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < 64) return;
        compress(state_, reinterpret_cast<const unsigned char*>(pending_.data()));
        pending_.clear();
    }
    std::size_t at = 0;
    // Whole blocks are compressed straight from the caller's bytes. The remainder, under 64 bytes
    // and possibly empty, replaces pending_.
    for (; at + 64 <= bytes.size(); at += 64) compress(state_, reinterpret_cast<const unsigned char*>(bytes.data() + at));
    pending_.assign(bytes.substr(at));
}

std::string Sha256::hex() const {
    // hex works on copies of state_ and pending_, which keeps it const and lets add continue
    // afterwards.
    std::array<uint32_t, 8> h = state_;
    std::string tail = pending_;
    const uint64_t bits = length_ * 8;
    tail += '\x80';
    while (tail.size() % 64 != 56) tail += '\0';
    for (int i = 7; i >= 0; --i) tail += static_cast<char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tail.size(); at += 64)
        compress(h, reinterpret_cast<const unsigned char*>(tail.data() + at));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Each word gives eight digits, top nibble first, so the result is always 64 lower-case
    // characters.
    for (const uint32_t word : h)
        for (int i = 28; i >= 0; i -= 4) hex += kHex[(word >> i) & 0xF];
    return hex;
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 sum;
    sum.add(bytes);
    return sum.hex();
}

std::optional<std::string> fileSha256Hex(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code form, a missing or unreachable path makes this return false instead of
    // throwing, so that case also gives nullopt.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 sum;
    std::string block(64 * 1024, '\0');
    // Every full read succeeds. The last, short read fails, but gcount still counts its bytes, so
    // they are added. The next read returns no bytes and ends the loop. An empty file is never
    // added to.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        sum.add(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    // Reaching end of file sets eof and fail but not bad, so only a real read error throws the sum
    // away.
    if (in.bad()) return std::nullopt;
    return sum.hex();
}

}  // namespace zentrik
