/*
 * Decides colours by looking words up. Both lists are split once into lower-case sets, so a lookup
 * lower-cases the word and asks the set. ColouringWalk::step visits one position at a time and
 * remembers where the current word and any comment began. When a blank or line end follows, the
 * word from its start is looked up and painted; a comment is painted from its ';' up to the
 * character before the line end. colourText drives the walk over a string and collects the painted
 * ranges.
 */
#include "language/colouring.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "util/text_util.h"

namespace zentrik {

// Blanks separate the entries. Where two blanks meet, wordsOf finds an empty piece and skips it.
const std::string_view kKeywordList =
    " ; scan assign attempt repairs author beep cloak on off cmath cross corner data link command debug "
    " discharge energy fire weapon generate random gosub goto gps x y ammo is > < = bump barrier not "
    " damage facing north south east west fuel grenade ready missile no found "
    " enemy tree friend flag mine nothing shield up down if then end coordinate value <> >= <= + - * / iff code "
    " launch lay mines long range lower shield math move forward backward name password queen raise return "
    " right left perimeter position relative self destruct set fuse turn ";

const std::string_view kVariableList =
    " v0 v1 v2 v3 v4 v5 v6 v7 v8 v9 va vb vc vd ve vf vg vh vi vj vk vl vm vn vo vp vq vr vs vt vu vv vw vx vy vz "
    " ~v0 ~v1 ~v2 ~v3 ~v4 ~v5 ~v6 ~v7 ~v8 ~v9 ~va ~vb ~vc ~vd ~ve ~vf ~vg ~vh"
    " ~vi ~vj ~vk ~vl ~vm ~vn ~vo ~vp ~vq ~vr ~vs ~vt ~vu ~vv ~vw ~vx ~vy ~vz"
    " h0 h1 h2 h3 h4 h5 h6 h7 h8 h9 ha hb hc hd he hf hg hh hi hj hk hl hm hn ho hp hq hr hs ht hu hv hw hx hy hz "
    " ~h0 ~h1 ~h2 ~h3 ~h4 ~h5 ~h6 ~h7 ~h8 ~h9 ~ha ~hb ~hc ~hd ~he ~hf ~hg ~hh"
    " ~hi ~hj ~hk ~hl ~hm ~hn ~ho ~hp ~hq ~hr ~hs ~ht ~hu ~hv ~hw ~hx ~hy ~hz"
    " #cur_fuel #max_fuel #cur_ammo "
    " #set_ammo #cur_score #random #scan #shield #burn #x_pos #y_pos #cur_life #max_life #cur_head "
    " #enemy_x #enemy_y #enemy_h #enemy_d #friend_x #friend_y #friend_h #friend_d "
    " #strat_x #strat_y #alive #heatlevel #overheatset #overheatoff #snodeoff "
    " #smartclickoff #bloodmodeon #lastvexlingon #damset1 #damset2 #damset3 "
    " #damset4 #damset5 #damset6 #damset7 #damset8 #damset9 #damset10 "
    " #cloakstatus #damset11 #damset12 #damset13 #damset14 #damset15 #damset16 #damset17 #damset18 #inbound ";

namespace {

// A list's words, lower case: looking a word (which never holds a blank) up
// here is looking " word " up in the list's text, without reading the whole
// list for every word of a long program.
std::unordered_set<std::string> wordsOf(std::string_view list) {
    std::unordered_set<std::string> words;
    for (std::size_t start = 0; start < list.size();) {
        // find gives npos after the last word, and min turns that into the list's end.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start) words.insert(toLower(std::string(list.substr(start, end - start))));
        start = end + 1;
    }
    return words;
}

bool inList(const std::unordered_set<std::string>& words, std::string_view word) {
    return words.count(toLower(std::string(word))) > 0;
}

const std::unordered_set<std::string>& keywords() {
    // Built on first use and reused for every later lookup.
    static const std::unordered_set<std::string> words = wordsOf(kKeywordList);
    return words;
}

const std::unordered_set<std::string>& variables() {
    static const std::unordered_set<std::string> words = wordsOf(kVariableList);
    return words;
}

// Only characters of the lists can make a listed word.
std::string wordText(const ColouringWalk::CharAt& at, std::ptrdiff_t first, std::ptrdiff_t last) {
    std::string word;
    for (std::ptrdiff_t i = first; i <= last; ++i) {
        const char32_t c = at(i);
        // A character at or above 0x80 becomes 0x7f, which no list holds, so a word containing one
        // matches nothing.
        word += c < 0x80 ? static_cast<char>(c) : '\x7f';
    }
    return word;
}

}  // namespace

WordColour wordColour(std::string_view word) {
    // This order decides the colour of a word that is in both lists.
    if (inList(variables(), word)) return WordColour::Variable;
    if (inList(keywords(), word)) return WordColour::Keyword;
    return WordColour::Plain;
}

void ColouringWalk::step(std::ptrdiff_t p, std::ptrdiff_t length) {
    const char32_t c = at_(p);
    // A blank paints nothing; the next character that is not a blank starts a new word.
    if (c == ' ') return;
    if (c == '\n') {
        inComment_ = false;
        return;
    }
    // ';' opens a comment and is also a listed word, so a ';' followed by a blank is painted as a
    // keyword.
    if (c == ';') {
        commentStart_ = p;
        inComment_ = true;
    }
    const char32_t before = at_(p - 1);
    // A word starts at position 0 or after a blank, tab or line end; any other character extends
    // the word begun earlier.
    if (p == 0 || before == ' ' || before == '\t' || before == '\n') wordStart_ = p;
    const char32_t after = at_(p + 1);
    const bool lineEndAfter = p + 1 < length && after == '\n';
    if (after == ' ' || lineEndAfter) {
        // The length of a listed word is small; a longer word is in no list.
        const std::string word = wordText(at_, wordStart_, p);
        // Both lists are tried. A variable is painted after a keyword, so it wins where the two
        // ranges overlap.
        if (inList(keywords(), word)) paint_(wordStart_, p, WordColour::Keyword);
        if (inList(variables(), word)) paint_(wordStart_, p, WordColour::Variable);
    }
    // For "beep ;x\n", "beep" is painted as a keyword over 0..3, then ";x" is painted as a comment
    // over 5..6. A comment on a last line with no line end is never painted.
    if (inComment_ && lineEndAfter) paint_(commentStart_, p, WordColour::Comment);
}

std::vector<ColouredRange> colourText(std::string_view text) {
    std::vector<ColouredRange> ranges;
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    ColouringWalk walk(
        [&](std::ptrdiff_t p) -> char32_t {
            if (p < 0 || p >= length) return 0;
            const char c = text[static_cast<std::size_t>(p)];
            // CR becomes a line end, so CR LF reads as two line ends. The cast through unsigned
            // char keeps bytes above 0x7f from turning negative.
            return c == '\r' ? U'\n' : static_cast<char32_t>(static_cast<unsigned char>(c));
        },
        [&](std::ptrdiff_t first, std::ptrdiff_t last, WordColour colour) {
            // Ranges are kept in paint order, which is what lets a later range win.
            ranges.push_back({static_cast<std::size_t>(first), static_cast<std::size_t>(last), colour});
        });
    for (std::ptrdiff_t p = 0; p < length; ++p) walk.step(p, length);
    return ranges;
}

}  // namespace zentrik
