/*
 * Turns a stream of choices into the lines of Quellish programs. ChoiceSource hands out numbers,
 * either two fuzz bytes at a time and then from a splitmix64 stream seeded by an FNV-1a hash of
 * the whole input, or from a seeded stream alone. Generator walks a small grammar, from program
 * lines down to statements, values and expressions, and each rule draws from that one shared
 * source. Every draw advances the source, so the order of the calls fixes which program a given
 * input or seed yields: reordering, adding or removing a draw changes the programs of existing
 * corpora and of replayed soak seeds.
 */
#include "program_generator.h"

#include <cctype>
#include <string_view>

namespace zentrik::fuzz {

// Keeps a pointer to the bytes, not a copy; the caller keeps them alive for as long as choices are
// drawn.
ChoiceSource::ChoiceSource(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

// Starts in the seeded branch, so no bytes are ever read.
ChoiceSource::ChoiceSource(uint64_t seed) : seeded_(true), state_(seed) {}

uint32_t ChoiceSource::next32() {
    if (seeded_) {  // splitmix64: fast, and every seed gives its own stream
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Keeps the high 32 bits of the mixed 64-bit value.
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    if (at_ >= size_) {
        // Past the last byte the choices go on from the input as a whole, so
        // that a short input still gives programs of every kind.
        uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
        for (std::size_t i = 0; i < size_; ++i) hash = (hash ^ data_[i]) * 0x100000001B3ull;
        // From here on every draw takes the seeded branch, so the input is hashed only once; an
        // empty input comes here on its first draw.
        seeded_ = true;
        state_ = hash;
        return next32();
    }
    // Two bytes a choice keep the input's own choices meaningful to the fuzzer's mutations.
    uint32_t v = 0;
    // Big-endian: bytes 0x01 0x02 give 258, and below(100) then gives 58; a lone last byte is
    // paired with 0, giving that byte times 256.
    for (int i = 0; i < 2; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0u);
    return v;
}

// Draws nothing when n is 0, so choosing among nothing leaves the stream where it was.
std::size_t ChoiceSource::below(std::size_t n) { return n == 0 ? 0 : next32() % n; }

namespace {

// Commands that are the whole statement.
constexpr std::string_view kActions[] = {
    "move forward",   "move backward", "lay mines on",    "lay mines off",   "launch missile", "launch grenade",
    "turn right",     "turn left",     "generate random", "raise shield",    "lower shield",   "beep",
    "cloak on",       "cloak off",     "attempt repairs", "fire weapon",     "discharge energy", "debug on",
    "debug off",      "scan perimeter", "cross scan",     "corner scan",     "scan forward",   "scan left",
    "scan right",     "long range scan",
};
// The moves and turns that keep a battle going, weighted up so units meet.
constexpr std::string_view kMoves[] = {"move forward", "move forward", "turn right", "turn left", "move backward",
                                       "scan forward", "fire weapon"};

// Conditions followed by the statement to run when they hold.
constexpr std::string_view kConditions[] = {
    "if missile ready then",     "if missile not ready then", "if grenade ready then",    "if grenade not ready then",
    "if bump barrier then",      "if not bump barrier then",  "if facing south then",     "if facing north then",
    "if facing east then",       "if facing west then",       "if not facing south then", "if not facing north then",
    "if not facing east then",   "if not facing west then",   "if shield is up then",     "if shield is down then",
    "if random is 1 then",       "if random is 2 then",       "if random is 3 then",      "if random is 4 then",
    "if scan found barrier then", "if scan found tree then",  "if scan found mine then",  "if scan found enemy then",
    "if scan found friend then", "if scan found flag then",   "if scan found nothing then", "if no ammo then",
};
// Comparisons that read an operator and a value from fixed places.
constexpr std::string_view kComparisons[] = {"if x coordinate is", "if y coordinate is", "if damage is", "if fuel is",
                                             "if ammo is"};
// Single-character operators that comparison() puts between the subject and the number.
constexpr std::string_view kFixedOperators[] = {">", "<", "=", "!"};
constexpr std::string_view kValueOperators[] = {">", "<", "=", "<>", ">=", "=>", "<=", "=<", "><"};

constexpr std::string_view kSystemVariables[] = {
    "#cur_fuel",  "#max_fuel",     "#cur_ammo",     "#set_ammo",    "#cur_life",      "#max_life",    "#cur_head",
    "#cur_score", "#strat_x",      "#strat_y",      "#random",      "#burn",          "#alive",       "#scan",
    "#shield",    "#heatlevel",    "#overheatset",  "#overheatoff", "#snodeoff",      "#smartclickoff", "#bloodmodeon",
    "#lastvexlingon", "#cloakstatus", "#x_pos",     "#y_pos",       "#enemy_d",       "#enemy_h",     "#enemy_x",
    "#enemy_y",   "#friend_d",     "#friend_h",     "#friend_x",    "#friend_y",      "#inbound",     "#damset1",
    "#damset12",  "#damset19",     "#damset22",     "#damset23",    "#nosuch",
};
// variable() appends one of these 36 characters to its kind letter, so names run from v1 to vz.
constexpr std::string_view kVariableNames = "1234567890abcdefghijklmnopqrstuvwxyz";

constexpr std::string_view kFunctions[] = {"abs", "atn", "cos", "exp", "fix", "int", "log",
                                           "rnd", "sgn", "sin", "sqr", "tan", "foo"};
constexpr std::string_view kBinaryOperators[] = {"^", "*", "/", "\\", "mod", "+", "-", "=", "<", ">", "<>",
                                                 "<=", ">=", "and", "or", "xor", "eqv", "imp", ">>"};

constexpr std::string_view kLabels[] = {"start", "loop", "hunt", "Sub", "a1", "evade", "x", "refuel", "fight", "top"};

constexpr std::string_view kGarbage[] = {
    "frobnicate", "move", "turn around", "if", "then", "if then", "scan", "data", "cmath", "math", "assign",
    "gosub", "goto", "return now", "end", "end iff", ":", "::", "queen mother", "name", "author", "if value",
    "if value 1", "if value 1 <", "scan position", "gps scan x", "set grenade fuse", "iff", "lay mines",
    "data link", "data link resource", "data link command", "\t; tab comment", "fire", "math v1", "cmath v1 =",
};

// Holds references to the choice source and the options, so it must not outlive either; each
// public entry point makes one for a single call.
class Generator {
public:
    Generator(ChoiceSource& c, const GeneratorOptions& o) : c_(c), o_(o) {}

    std::vector<std::string> program() {
        std::vector<std::string> lines;
        if (c_.chance(70)) lines.push_back("name " + word(10));
        if (c_.chance(50)) lines.push_back("author " + word(20));
        if (c_.chance(15)) lines.push_back("debug on");
        // Header lines count toward the total. A draw of 0 gives a count of 1, and a program that
        // already has a name line then gets no further lines.
        const std::size_t count = 1 + c_.below(o_.mostStatements);
        while (lines.size() < count) lines.push_back(decorate(line()));
        return lines;
    }

    std::string expression(int depth) {
        if (depth <= 0) return operand();
        // Five of the eight ways wrap or replace one subexpression, and the other three join two.
        // Each side of a join is built at depth - 1, so a run of joins can reach 2^depth operands.
        switch (c_.below(8)) {
            case 0: return "(" + expression(depth - 1) + ")";
            case 1: return std::string(c_.pick(kFunctions)) + "(" + expression(depth - 1) + ")";
            case 2: return "-" + expression(depth - 1);
            case 3: return "not " + expression(depth - 1);
            case 4: return operand();
            default: {
                const std::string_view op = c_.pick(kBinaryOperators);
                // Operators spelled in letters always get blanks, so "mod" gives "1 mod 2"; symbol
                // operators get them half the time, giving "1+2" or "1 + 2".
                const bool wordOp = std::isalpha(static_cast<unsigned char>(op[0])) != 0;
                const std::string gap = wordOp || c_.chance(50) ? " " : "";
                return expression(depth - 1) + gap + std::string(op) + gap + expression(depth - 1);
            }
        }
    }

private:
    std::string line() {
        // Four of the twenty ways give block structure on its own: labels, if-block headers, end
        // ifs, and blanks or comments. These are drawn independently of one another, so blocks are
        // often unbalanced. The other sixteen give a statement, or a broken line at brokenPercent.
        switch (c_.below(20)) {
            case 0: return std::string(c_.pick(kLabels)) + ":";
            case 1: return c_.chance(80) ? std::string(c_.pick(kConditions)) : comparison();  // an if-block header
            case 2: return c_.chance(50) ? "end if" : "endif";
            case 3: return c_.chance(50) ? "" : "; " + word(12);
            default: return c_.chance(o_.brokenPercent) ? broken() : statement(0);
        }
    }

    std::string statement(int depth) {
        // depth counts the statements nested after a condition. At depth 3 the conditional cases
        // fall back to a plain action, and data links stop at 2, which bounds the recursion.
        switch (c_.below(22)) {
            case 0: case 1: case 2: return std::string(c_.pick(kActions));
            case 3: case 4: case 5: return std::string(c_.pick(kMoves));
            case 6: return scanWithArguments();
            case 7: return "set grenade fuse " + value();
            case 8: case 9: return depth < 3 ? std::string(c_.pick(kConditions)) + " " + statement(depth + 1) : "beep";
            case 10: return depth < 3 ? comparison() + " " + statement(depth + 1) : "turn left";
            case 11: return depth < 3 ? ifValue() + " " + statement(depth + 1) : "turn right";
            case 12: return "assign " + variable() + " " + value();
            case 13: return math();
            case 14: case 15: return "cmath " + variable() + " = " + expression(static_cast<int>(c_.below(5)));
            case 16: return std::string(c_.chance(60) ? "goto " : "gosub ") + label();
            case 17: return "return";
            case 18: return dataLink(depth);
            case 19: return header();
            case 20: return c_.chance(20) ? "self destruct" : "iff code " + word(6);
            default: return c_.chance(30) ? "password " + word(6) : std::string(c_.pick(kMoves));
        }
    }

    std::string scanWithArguments() {
        switch (c_.below(3)) {
            case 0: return "scan position " + std::to_string(c_.below(11));
            case 1: return "scan relative " + std::to_string(c_.below(11));
            default: return "gps scan x " + std::to_string(c_.below(50)) + " y " + std::to_string(c_.below(40));
        }
    }

    std::string comparison() {
        // One or two digits as the game reads them; sometimes three, which it misreads.
        const std::size_t digits = 1 + c_.below(c_.chance(10) ? 3 : 2);
        std::string number;
        for (std::size_t i = 0; i < digits; ++i) number += static_cast<char>('0' + c_.below(10));
        return std::string(c_.pick(kComparisons)) + " " + std::string(c_.pick(kFixedOperators)) + " " + number + " then";
    }

    std::string ifValue() {
        std::string s = "if value " + value() + " " + std::string(c_.pick(kValueOperators)) + " " + value();
        // Leaves "then" off one time in twenty.
        return c_.chance(95) ? s + " then" : s;
    }

    std::string math() {
        std::string s = "math " + variable() + " =";
        const std::size_t operands = 1 + c_.below(4);
        for (std::size_t i = 0; i < operands; ++i) {
            // Indexes the four-character literal, so each operand after the first is preceded by
            // one of + - * /.
            if (i > 0) s += " " + std::string(1, "+-*/"[c_.below(4)]);
            s += " " + value();
        }
        return s;
    }

    std::string dataLink(int depth) {
        switch (c_.below(4)) {
            case 0: return "data link command " + (depth < 2 ? statement(depth + 1) : std::string("beep"));
            case 1: return "data link resource fuel " + value();
            case 2: return "data link resource ammo " + value();
            default: return "data link resource " + word(4) + " " + value();
        }
    }

    std::string header() {
        switch (c_.below(3)) {
            case 0: return "name " + word(14);
            case 1: return "author " + word(40);
            default: return c_.chance(80) ? "queen" : "queen " + word(3);
        }
    }

    std::string variable() {
        // The second chance is drawn only when the first fails, so the kinds come out about 80, 18
        // and 2 times in a hundred.
        const char kind = c_.chance(80) ? 'v' : (c_.chance(90) ? 'h' : 'q');
        return std::string(1, kind) + kVariableNames[c_.below(kVariableNames.size())];
    }

    // Used only inside expressions. Unlike value(), it gives no words, negatives or hex; minus
    // signs and nesting come from expression() itself.
    std::string operand() {
        switch (c_.below(6)) {
            case 0: return "~" + variable();
            case 1: return std::string(c_.pick(kSystemVariables));
            case 2: return std::to_string(c_.below(10)) + "." + std::to_string(c_.below(100));
            default: return std::to_string(c_.below(c_.chance(10) ? 100000 : 100));
        }
    }

    // Half of the twelve ways give a plain number below 100. The rest give variables, system
    // variables, negatives, large or exponent numbers, hex, and words.
    std::string value() {
        switch (c_.below(12)) {
            case 0: return "~" + variable();
            case 1: return std::string(c_.pick(kSystemVariables));
            case 2: return "-" + std::to_string(c_.below(1000));
            case 3: return c_.chance(50) ? "40000" : "1e" + std::to_string(c_.below(400));
            case 4: return c_.chance(50) ? "&H" + std::to_string(c_.below(10000)) : "0.5";
            case 5: return word(5);
            default: return std::to_string(c_.below(100));
        }
    }

    std::string label() {
        // Now and then a label the program does not have.
        return c_.chance(90) ? std::string(c_.pick(kLabels)) : "nowhere" + std::to_string(c_.below(3));
    }

    std::string word(std::size_t longest) {
        std::string w;
        // The length runs from 1 to longest; with longest 0, below() gives 0, so the word still
        // has one letter.
        const std::size_t length = 1 + c_.below(longest);
        for (std::size_t i = 0; i < length; ++i) w += static_cast<char>('a' + c_.below(26));
        return w;
    }

    std::string broken() {
        switch (c_.below(9)) {
            case 0: return std::string(c_.pick(kGarbage));
            case 1: {  // an overlong line, now and then
                if (c_.chance(60)) return std::string(c_.pick(kGarbage));
                const std::string piece = c_.chance(50) ? "~v1 " : "move forward ";
                std::string s;
                // Repeats the piece 20 to 419 times; "move forward " is 13 characters, so the line
                // can reach 5447 characters.
                for (std::size_t n = 20 + c_.below(400); n > 0; --n) s += piece;
                return s;
            }
            case 2: {  // bytes of every kind, the separators of the file excepted
                std::string s;
                for (std::size_t n = 1 + c_.below(60); n > 0; --n) {
                    // 1 + below(255) gives 1 to 255, so no character is ever 0.
                    const char ch = static_cast<char>(1 + c_.below(255));
                    s += ch == '\n' || ch == '\r' ? ' ' : ch;
                }
                return s;
            }
            case 3: return "if ~v1 = 1 then beep";  // an advanced if without "value"
            // Keeps the first 3 to 22 characters; substr stops at the end of a shorter condition.
            case 4: return std::string(c_.pick(kConditions)).substr(0, 3 + c_.below(20));  // cut short
            case 5: return "cmath " + variable() + "=" + expression(2);  // no blanks round "="
            // Gives 0 to 299 opening parentheses and never closes them.
            case 6: return "cmath v1 = " + std::string(c_.below(300), '(') + "1";
            case 7: return std::string(c_.pick(kConditions)) + std::string(c_.pick(kConditions));
            default: return statement(0) + " " + statement(0);
        }
    }

    // Odd spacing and case around a line, as players write them.
    std::string decorate(std::string s) {
        // Every chance call draws a choice, so when this pass runs it draws one choice per
        // character.
        if (c_.chance(10)) {
            for (char& ch : s)
                if (c_.chance(30)) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        if (c_.chance(8)) s.insert(0, c_.chance(50) ? "\t" : std::string(1 + c_.below(6), ' '));
        if (c_.chance(5)) {
            const std::size_t blank = s.find(' ');
            // The padding goes in before the first blank, so "move forward" becomes "move
            // forward".
            if (blank != std::string::npos) s.insert(blank, c_.chance(50) ? "  " : "\t");
        }
        if (c_.chance(4)) s += c_.chance(50) ? "   " : "\t";
        return s;
    }

    ChoiceSource& c_;
    const GeneratorOptions& o_;
};

}  // namespace

std::vector<std::string> generateProgram(ChoiceSource& choices, const GeneratorOptions& options) {
    return Generator(choices, options).program();
}

std::string generateExpression(ChoiceSource& choices, int depth) {
    // The Generator holds a reference to these defaults, which stay alive for the whole
    // one-expression call.
    const GeneratorOptions options;
    return Generator(choices, options).expression(depth);
}

}  // namespace zentrik::fuzz
