#include "util/rtf_reader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "util/cp1252.h"

namespace zentrik {

namespace {

// Deeper groups than this are read as text of the deepest one.
constexpr std::size_t kMaxDepth = 200;
// Only the first ten digits of a parameter count, so the value stays within long long until it is
// clamped to the int range.
constexpr int kMaxDigits = 10;
// Words are cut to this length. No word this parser knows is as long, so a cut word matches
// nothing and is ignored.
constexpr std::size_t kMaxWordLength = 32;

// Where plain characters go: into the document's text, into the font table's names, to the colour
// table's separators, or nowhere.
enum class Destination { Text, FontTable, ColourTable, Skip };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int font = -1;
    int colour = 0;  // index into the colour table; 0 is the automatic colour
    // 24 half-points is a 12-point size, which is what a \fs without a usable parameter restores.
    int halfPoints = 24;
};

// Everything a closing brace restores. It is copied whole into each new group.
struct GroupState {
    CharState chars;
    RtfParagraph para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry {
    std::u16string family;
    bool fixedPitch = false;
};

// Destinations that hold no document text.
constexpr std::string_view kSkippedDestinations[] = {
    "author",    "bkmkend",    "bkmkstart",  "buptim",       "colorschememapping",
    "comment",   "creatim",    "datastore",  "doccomm",      "falt",
    "fldinst",   "footer",     "footerf",    "footerl",      "footerr",
    "footnote",  "generator",  "header",     "headerf",      "headerl",
    "headerr",   "info",       "keywords",   "latentstyles", "listoverridetable",
    "listtable", "nonshppict", "object",     "operator",     "panose",
    "pict",      "pntext",     "pntxta",     "pntxtb",       "printim",
    "revtim",    "rsidtbl",    "stylesheet", "subject",      "themedata",
    "title",     "xmlnstbl",
};

bool isSkippedDestination(std::string_view word) {
    return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
           std::end(kSkippedDestinations);
}

// Character switches: the word alone turns them on, with 0 off.
constexpr std::pair<std::string_view, bool CharState::*> kCharacterSwitches[] = {
    {"b", &CharState::bold},        {"i", &CharState::italic}, {"ul", &CharState::underline},
    {"strike", &CharState::strike}, {"v", &CharState::hidden},
};

// Paragraph spacings in twips.
constexpr std::pair<std::string_view, int RtfParagraph::*> kParagraphSpacings[] = {
    {"li", &RtfParagraph::leftIndent},  {"ri", &RtfParagraph::rightIndent}, {"fi", &RtfParagraph::firstIndent},
    {"sb", &RtfParagraph::spaceBefore}, {"sa", &RtfParagraph::spaceAfter},
};

constexpr std::pair<std::string_view, RtfAlignment> kAlignments[] = {{"ql", RtfAlignment::Left},
                                                                     {"qr", RtfAlignment::Right},
                                                                     {"qc", RtfAlignment::Centre},
                                                                     {"qj", RtfAlignment::Justify}};

// Words that stand for one character.
constexpr std::pair<std::string_view, char16_t> kCharacters[] = {
    {"line", 0x2028},      {"tab", u'\t'},        {"cell", u'\t'},    {"bullet", 0x2022},
    {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", u' '},  {"enspace", u' '},
};

// A return of -1 marks a character that is not a hex digit; it makes controlSymbol drop the \'
// sequence.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Covers tab through carriage return, NEL and no-break space. It is used only to trim font names.
bool isSpace(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0; }

std::u16string trimmed(const std::u16string& s) {
    std::size_t first = 0, last = s.size();
    while (first < last && isSpace(s[first])) ++first;
    while (last > first && isSpace(s[last - 1])) --last;
    return s.substr(first, last - first);
}

// Lowercases ASCII letters only. Any family containing "courier" counts as fixed pitch.
bool namesCourier(const std::u16string& family) {
    constexpr std::u16string_view kCourier = u"courier";
    std::u16string lower = family;
    for (char16_t& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
    return lower.find(kCourier) != std::u16string::npos;
}

// One pass over the bytes, handing the sink runs of text gathered while the
// formatting stays the same.
class RtfParser {
public:
    RtfParser(std::string_view bytes, RtfSink& sink) : in_(bytes), sink_(sink) {}

    // The bottom group holds the document's defaults and is never popped, so state() always has a
    // group. After the last byte, pending text is flushed and the unfinished last paragraph goes
    // to documentEnd.
    void run() {
        groups_.push_back({});
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
                case '{': openGroup(); break;
                case '}': closeGroup(); break;
                case '\\': controlSequence(); break;
                // Raw line breaks and NULs are not text. Only \par, the other paragraph words, or
                // a backslash before a line break end a paragraph.
                case '\r':
                case '\n':
                case '\0': break;
                case '\t': text(u'\t'); break;
                // Every other byte is text, mapped through cp1252Char.
                default: text(cp1252Char(static_cast<unsigned char>(c))); break;
            }
        }
        flush();
        sink_.documentEnd(state().para);
    }

private:
    GroupState& state() { return groups_.back(); }

    void openGroup() {
        flush();
        skipCount_ = 0;
        // Past kMaxDepth, braces are only counted in overflow_. The deepest group's state keeps
        // applying to their contents, and the matching closing braces pop nothing.
        if (groups_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        groups_.push_back(groups_.back());
        // A star counts only right after its "{", so a fresh group clears any earlier one.
        starred_ = false;
    }

    void closeGroup() {
        flush();
        skipCount_ = 0;
        starred_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // A font entry's group, or the table's own group, may close without a ";" after the name,
        // so whatever name has been gathered is committed here.
        if (state().destination == Destination::FontTable) commitFont();
        // Stray closing braces never pop the bottom group.
        if (groups_.size() > 1) groups_.pop_back();
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        // Longer words are no control word of ours; they are read whole and passed over.
        const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, kMaxWordLength));
        std::optional<int> parameter;
        bool negative = false;
        // A "-" belongs to the word only when a digit follows it; otherwise it is left in the
        // input and read as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < in_.size() && isDigit(in_[pos_])) {
            long long value = 0;
            int digits = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                if (digits++ < kMaxDigits) value = value * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            // Worked example: \fs99999999999 keeps its first ten digits, 9999999999, which the
            // clamp turns into 2147483647.
            value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
            parameter = static_cast<int>(value);
        }
        // A single space after a control word is its delimiter and is consumed with it, so it
        // never reaches the text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        controlWord(word, parameter);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            // A \' followed by a missing or bad hex digit is ignored, and the characters after the
            // quote are read as ordinary text.
            const int hi = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            const int lo = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) return;
            pos_ += 2;
            if (skipCount_ > 0) {
                --skipCount_;
                return;
            }
            // Worked example: \'e9 gives byte 0xE9 (14 * 16 + 9), which goes through cp1252Char
            // like a raw byte.
            text(cp1252Char(static_cast<unsigned char>(hi * 16 + lo)));
            return;
        }
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            case '}': text(static_cast<char16_t>(c)); break;
            case '~': text(0x00A0); break;
            case '_': text(0x2011); break;
            case '*': starred_ = true; break;
            case '\r':
            // A backslash followed by a raw line break ends a paragraph.
            case '\n': paragraph(); break;
            default: break;  // optional hyphens, formula and index marks
        }
    }

    void controlWord(std::string_view w, std::optional<int> p) {
        const int value = p.value_or(1);
        // \bin is handled before the Skip check, so its bytes are passed over inside skipped
        // destinations too. A negative count skips nothing, and the count is capped at the input
        // that remains.
        if (w == "bin") {  // raw bytes of a picture or object: never text, whatever they hold
            pos_ += std::min(static_cast<std::size_t>(std::max(value, 0)), in_.size() - pos_);
            return;
        }
        GroupState& s = state();
        // A star applies only to the first control word after it and is used up here, even when
        // that word is then ignored.
        const bool starred = starred_;
        starred_ = false;
        if (s.destination == Destination::Skip) return;
        if (w == "fonttbl") return setDestination(Destination::FontTable);
        if (w == "colortbl") return setDestination(Destination::ColourTable);
        // A star before any word not handled above skips the group. Font and colour tables are
        // checked first, so a starred one still fills its table.
        if (isSkippedDestination(w) || starred) return setDestination(Destination::Skip);
        // Inside a table only the table's own words count; formatting words there change nothing.
        if (s.destination == Destination::FontTable) return fontTableWord(w, value);
        if (s.destination == Destination::ColourTable) return colourTableWord(w, value);
        textWord(w, p, value);
    }

    void textWord(std::string_view w, std::optional<int> p, int value) {
        GroupState& s = state();
        CharState& ch = s.chars;
        RtfParagraph& para = s.para;
        for (const auto& [word, flag] : kCharacterSwitches)
            if (w == word) return changeChars([&, f = flag] { ch.*f = value != 0; });
        for (const auto& [word, field] : kParagraphSpacings)
            if (w == word) {
                // Spacings are stored as given, negative values included. Without a parameter the
                // value is 1.
                para.*field = value;
                return;
            }
        for (const auto& [word, alignment] : kAlignments)
            if (w == word) {
                para.alignment = alignment;
                return;
            }
        for (const auto& [word, character] : kCharacters)
            if (w == word) return text(character);
        if (w == "ulnone") return changeChars([&] { ch.underline = false; });
        if (w == "cf") return changeChars([&] { ch.colour = value; });
        if (w == "f") return changeChars([&] { ch.font = value; });
        // Without a parameter, or with zero or less, the size returns to 24; any other value is
        // kept between 2 and 2000 half-points.
        if (w == "fs") return changeChars([&] { ch.halfPoints = p && value > 0 ? std::clamp(value, 2, 2000) : 24; });
        // \plain resets every character property except the font, which returns to the one \deff
        // named.
        if (w == "plain") return changeChars([&] { ch = CharState{.font = defaultFont_}; });
        if (w == "deff") {
            defaultFont_ = value;
            // \deff also sets the current font, so text before any \f uses it.
            return changeChars([&] { ch.font = value; });
        }
        if (w == "uc") {
            s.unicodeSkip = std::clamp(value, 0, 10);
            return;
        }
        if (w == "u") {
            if (!p) return;
            text(static_cast<char16_t>(*p < 0 ? *p + 65536 : *p));
            // The count is set after the character is added, so the character itself is not
            // consumed. The next unicodeSkip characters, the fallback, are then dropped.
            skipCount_ = s.unicodeSkip;
            return;
        }
        // \pard resets the paragraph, its tab stops included.
        if (w == "pard") para = RtfParagraph{};
        if (w == "tqr") para.nextTab = RtfTabType::Right;
        if (w == "tqc") para.nextTab = RtfTabType::Centre;
        if (w == "tx" || w == "tb") {
            // \tqr or \tqc applies only to the next stop; after it the type returns to Left.
            para.tabs.push_back({value, para.nextTab});
            para.nextTab = RtfTabType::Left;
            return;
        }
        // Each of these ends the current paragraph with its present settings, and those settings
        // stay in force for the next paragraph.
        if (w == "par" || w == "sect" || w == "page" || w == "row") paragraph();
    }

    void setDestination(Destination d) {
        flush();
        state().destination = d;
        // A new font table starts with no gathered name. The font number is left as it was until
        // the table's first \f.
        if (d == Destination::FontTable) fontName_.clear();
    }

    void fontTableWord(std::string_view w, int value) {
        if (w == "f") {
            // \f inside the table begins a new entry, so the entry gathered so far is first
            // committed under its old number.
            commitFont();
            fontNumber_ = value;
        } else if (w == "fmodern") {
            fontFixed_ = true;
        }
    }

    void colourTableWord(std::string_view w, int value) {
        // Components are clamped to 0..255. Any other word in the table is ignored and does not
        // mark the entry as given.
        const int component = std::clamp(value, 0, 255);
        if (w == "red")
            colourParts_[0] = component;
        else if (w == "green")
            colourParts_[1] = component;
        else if (w == "blue")
            colourParts_[2] = component;
        else
            return;
        colourGiven_ = true;
    }

    void commitFont() {
        std::u16string family = trimmed(fontName_);
        if (!family.empty() && family.back() == u';') family.pop_back();
        // A nameless entry leaves the map unchanged. An entry is fixed pitch when \fmodern was
        // given or its name contains "courier"; a repeated number replaces the earlier entry.
        if (!family.empty()) fonts_[fontNumber_] = {family, fontFixed_ || namesCourier(family)};
        fontName_.clear();
        fontFixed_ = false;
    }

    void text(char16_t c) {
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        GroupState& s = state();
        switch (s.destination) {
            case Destination::Skip: return;
            case Destination::FontTable:
                if (c == u';')
                    commitFont();
                else
                    fontName_ += c;
                return;
            case Destination::ColourTable:
                if (c == u';') {
                    // Each ";" closes one colour entry. An entry with no components is the
                    // automatic colour, stored as nullopt, so a table opening with ";" keeps index
                    // 0 automatic.
                    colours_.push_back(colourGiven_ ? std::optional(colourParts_) : std::nullopt);
                    colourGiven_ = false;
                    colourParts_ = {0, 0, 0};
                }
                return;
            case Destination::Text:
                // Hidden (\v) text is dropped while it is gathered, not when it is flushed.
                if (!s.chars.hidden) pending_ += c;
                return;
        }
    }

    template <class Change>
    void changeChars(Change change) {
        flush();
        change();
    }

    void paragraph() {
        // Paragraph marks inside tables or skipped destinations end nothing.
        if (state().destination != Destination::Text) return;
        flush();
        sink_.paragraphEnd(state().para);
    }

    void flush() {
        if (pending_.empty()) return;
        // The formatting is read from the current group at flush time, which is why every state
        // change is preceded by a flush.
        sink_.text(pending_, characters(state().chars));
        pending_.clear();
    }

    RtfCharacters characters(const CharState& ch) const {
        RtfCharacters c{ch.bold, ch.italic, ch.underline, ch.strike, ch.halfPoints, std::nullopt, false, std::nullopt};
        // A font number missing from the table gives no family. A colour index of zero or beyond
        // the table gives the automatic colour.
        const auto font = fonts_.find(ch.font);
        if (font != fonts_.end()) {
            c.fontFamily = font->second.family;
            c.fixedPitch = font->second.fixedPitch;
        }
        if (ch.colour > 0 && static_cast<std::size_t>(ch.colour) < colours_.size())
            c.colour = colours_[static_cast<std::size_t>(ch.colour)];
        return c;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    RtfSink& sink_;
    std::vector<GroupState> groups_;
    // Groups opened past kMaxDepth that have not closed yet.
    std::size_t overflow_ = 0;
    bool starred_ = false;
    int skipCount_ = 0;
    std::u16string pending_;
    std::map<int, FontEntry> fonts_;
    int defaultFont_ = -1;
    // The number under which the font name being gathered will be stored.
    int fontNumber_ = 0;
    bool fontFixed_ = false;
    std::u16string fontName_;
    std::vector<std::optional<std::array<int, 3>>> colours_;
    std::array<int, 3> colourParts_{0, 0, 0};
    bool colourGiven_ = false;
};

}  // namespace

// Only the first five bytes are checked; shorter input gives false.
bool isRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

void readRtf(std::string_view bytes, RtfSink& sink) { RtfParser(bytes, sink).run(); }

}  // namespace zentrik
