#pragma once
// Random Quellish programs for the fuzzers and the soak: mostly statements
// the game knows (every command, every condition, labels and jumps, if-blocks,
// variables, calculations, data links, debugging and header statements), with
// some broken ones among them (unbalanced blocks, missing labels, words the
// game does not know, overlong lines, odd spacing and case), so that battles
// of them reach deep into the command set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zentrik::fuzz {

// Where the generator's choices come from: the fuzzer's bytes (read in order,
// then a generator seeded with a hash of them, so every input gives one
// program and a short one a full program), or a generator seeded with a
// number (the soak's battles are replayed from their seed).
class ChoiceSource {
public:
    ChoiceSource(const uint8_t* data, std::size_t size);
    explicit ChoiceSource(uint64_t seed);

    // A number from 0 to n - 1 (0 when n is 0).
    std::size_t below(std::size_t n);
    // True about `percent` times in a hundred.
    bool chance(unsigned percent) { return below(100) < percent; }
    // Some item of a table.
    template <typename T, std::size_t N>
    const T& pick(const T (&table)[N]) {
        return table[below(N)];
    }

private:
    uint32_t next32();

    const uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t at_ = 0;
    bool seeded_ = false;
    uint64_t state_ = 0;
};

struct GeneratorOptions {
    std::size_t mostStatements = 80;  // lines of one program, labels and blanks included
    unsigned brokenPercent = 8;       // statements made broken on purpose
};

// The lines of one program, without line ends.
std::vector<std::string> generateProgram(ChoiceSource& choices, const GeneratorOptions& options = {});

// One "cmath" expression: numbers, variables, system variables, functions and
// operators nested up to `depth`.
std::string generateExpression(ChoiceSource& choices, int depth = 4);

}  // namespace zentrik::fuzz
