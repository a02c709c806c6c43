#include "help/rtf_reader.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "help/cp1252.h"

namespace zentrik::gui {

namespace {

// Deeper groups than this are read as text of the deepest one.
constexpr std::size_t kMaxDepth = 200;
constexpr int kTwipsPerPixel = 15;
constexpr int kMaxDigits = 10;
constexpr std::size_t kMaxWordLength = 32;

enum class Destination { Text, FontTable, ColourTable, Skip };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int font = -1;
    int colour = 0;  // index into the colour table; 0 is the automatic colour
    int halfPoints = 24;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<QTextOption::Tab> tabs;  // positions in twips from the left margin
    QTextOption::TabType nextTab = QTextOption::LeftTab;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString family;
    bool fixedPitch = false;
};

// Destinations that hold no document text.
constexpr std::string_view kSkippedDestinations[] = {
    "author", "bkmkend", "bkmkstart", "buptim", "colorschememapping", "comment", "creatim", "datastore",
    "doccomm", "falt", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote", "generator",
    "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles", "listoverridetable",
    "listtable", "nonshppict", "object", "operator", "panose", "pict", "pntext", "pntxta", "pntxtb",
    "printim", "revtim", "rsidtbl", "stylesheet", "subject", "themedata", "title", "xmlnstbl",
};

bool isSkippedDestination(std::string_view word) {
    return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
           std::end(kSkippedDestinations);
}

// Character switches: the word alone turns them on, with 0 off.
constexpr std::pair<std::string_view, bool CharState::*> kCharacterSwitches[] = {
    {"b", &CharState::bold},       {"i", &CharState::italic}, {"ul", &CharState::underline},
    {"strike", &CharState::strike}, {"v", &CharState::hidden},
};

// Paragraph spacings in twips.
constexpr std::pair<std::string_view, int ParaState::*> kParagraphSpacings[] = {
    {"li", &ParaState::leftIndent}, {"ri", &ParaState::rightIndent}, {"fi", &ParaState::firstIndent},
    {"sb", &ParaState::spaceBefore}, {"sa", &ParaState::spaceAfter},
};

constexpr std::pair<std::string_view, Qt::AlignmentFlag> kAlignments[] = {
    {"ql", Qt::AlignLeft}, {"qr", Qt::AlignRight}, {"qc", Qt::AlignHCenter}, {"qj", Qt::AlignJustify}};

// Words that stand for one character.
constexpr std::pair<std::string_view, char16_t> kCharacters[] = {
    {"line", QChar::LineSeparator}, {"tab", u'\t'},         {"cell", u'\t'},        {"bullet", 0x2022},
    {"emdash", 0x2014},            {"endash", 0x2013},     {"lquote", 0x2018},     {"rquote", 0x2019},
    {"ldblquote", 0x201C},         {"rdblquote", 0x201D},  {"emspace", u' '},      {"enspace", u' '},
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One pass over the bytes, writing into the document through a cursor. Text
// is gathered while the formatting stays the same and written in runs.
class RtfReader {
public:
    RtfReader(std::string_view bytes, QTextDocument& document) : in_(bytes), cursor_(&document) {}

    void run() {
        groups_.push_back({});
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
                case '{': openGroup(); break;
                case '}': closeGroup(); break;
                case '\\': controlSequence(); break;
                case '\r':
                case '\n':
                case '\0': break;
                case '\t': text(QChar('\t')); break;
                default: text(cp1252Char(static_cast<unsigned char>(c))); break;
            }
        }
        flush();
        cursor_.setBlockFormat(blockFormat(state().para));
    }

private:
    GroupState& state() { return groups_.back(); }

    void openGroup() {
        flush();
        skipCount_ = 0;
        if (groups_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        groups_.push_back(groups_.back());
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
        if (state().destination == Destination::FontTable) commitFont();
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
            value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
            parameter = static_cast<int>(value);
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        controlWord(word, parameter);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            const int hi = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            const int lo = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) return;
            pos_ += 2;
            if (skipCount_ > 0) {
                --skipCount_;
                return;
            }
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
            case '}': text(QChar(c)); break;
            case '~': text(QChar(0x00A0)); break;
            case '_': text(QChar(0x2011)); break;
            case '*': starred_ = true; break;
            case '\r':
            case '\n': paragraph(); break;
            default: break;  // optional hyphens, formula and index marks
        }
    }

    void controlWord(std::string_view w, std::optional<int> p) {
        const int value = p.value_or(1);
        if (w == "bin") {  // raw bytes of a picture or object: never text, whatever they hold
            pos_ += std::min(static_cast<std::size_t>(std::max(value, 0)), in_.size() - pos_);
            return;
        }
        GroupState& s = state();
        const bool starred = starred_;
        starred_ = false;
        if (s.destination == Destination::Skip) return;
        if (w == "fonttbl") return setDestination(Destination::FontTable);
        if (w == "colortbl") return setDestination(Destination::ColourTable);
        if (isSkippedDestination(w) || starred) return setDestination(Destination::Skip);
        if (s.destination == Destination::FontTable) return fontTableWord(w, value);
        if (s.destination == Destination::ColourTable) return colourTableWord(w, value);
        textWord(w, p, value);
    }

    void textWord(std::string_view w, std::optional<int> p, int value) {
        GroupState& s = state();
        CharState& ch = s.chars;
        ParaState& para = s.para;
        for (const auto& [word, flag] : kCharacterSwitches)
            if (w == word) return changeChars([&, f = flag] { ch.*f = value != 0; });
        for (const auto& [word, field] : kParagraphSpacings)
            if (w == word) {
                para.*field = value;
                return;
            }
        for (const auto& [word, alignment] : kAlignments)
            if (w == word) {
                para.alignment = alignment;
                return;
            }
        for (const auto& [word, character] : kCharacters)
            if (w == word) return text(QChar(character));
        if (w == "ulnone") return changeChars([&] { ch.underline = false; });
        if (w == "cf") return changeChars([&] { ch.colour = value; });
        if (w == "f") return changeChars([&] { ch.font = value; });
        if (w == "fs") return changeChars([&] { ch.halfPoints = p && value > 0 ? std::clamp(value, 2, 2000) : 24; });
        if (w == "plain") return changeChars([&] { ch = CharState{.font = defaultFont_}; });
        if (w == "deff") {
            defaultFont_ = value;
            return changeChars([&] { ch.font = value; });
        }
        if (w == "uc") {
            s.unicodeSkip = std::clamp(value, 0, 10);
            return;
        }
        if (w == "u") {
            if (!p) return;
            text(QChar(static_cast<char16_t>(*p < 0 ? *p + 65536 : *p)));
            skipCount_ = s.unicodeSkip;
            return;
        }
        if (w == "pard") para = ParaState{};
        if (w == "tqr") para.nextTab = QTextOption::RightTab;
        if (w == "tqc") para.nextTab = QTextOption::CenterTab;
        if (w == "tx" || w == "tb") {
            para.tabs.append(QTextOption::Tab(static_cast<qreal>(value), para.nextTab));
            para.nextTab = QTextOption::LeftTab;
            return;
        }
        if (w == "par" || w == "sect" || w == "page" || w == "row") paragraph();
    }

    void setDestination(Destination d) {
        flush();
        state().destination = d;
        if (d == Destination::FontTable) fontName_.clear();
    }

    void fontTableWord(std::string_view w, int value) {
        if (w == "f") {
            commitFont();
            fontNumber_ = value;
        } else if (w == "fmodern") {
            fontFixed_ = true;
        }
    }

    void colourTableWord(std::string_view w, int value) {
        const int component = std::clamp(value, 0, 255);
        if (w == "red") colourParts_[0] = component;
        else if (w == "green") colourParts_[1] = component;
        else if (w == "blue") colourParts_[2] = component;
        else return;
        colourGiven_ = true;
    }

    void commitFont() {
        QString family = fontName_.trimmed();
        if (family.endsWith(';')) family.chop(1);
        if (!family.isEmpty())
            fonts_[fontNumber_] = {family, fontFixed_ || family.contains("Courier", Qt::CaseInsensitive)};
        fontName_.clear();
        fontFixed_ = false;
    }

    void text(QChar c) {
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        GroupState& s = state();
        switch (s.destination) {
            case Destination::Skip: return;
            case Destination::FontTable:
                if (c == ';') commitFont();
                else fontName_.append(c);
                return;
            case Destination::ColourTable:
                if (c == ';') {
                    colours_.push_back(colourGiven_ ? QColor(colourParts_[0], colourParts_[1], colourParts_[2])
                                                    : QColor());
                    colourGiven_ = false;
                    colourParts_ = {0, 0, 0};
                }
                return;
            case Destination::Text:
                if (!s.chars.hidden) pending_.append(c);
                return;
        }
    }

    template <class Change>
    void changeChars(Change change) {
        flush();
        change();
    }

    void paragraph() {
        if (state().destination != Destination::Text) return;
        flush();
        cursor_.setBlockFormat(blockFormat(state().para));
        cursor_.insertBlock();
    }

    void flush() {
        if (pending_.isEmpty()) return;
        cursor_.insertText(pending_, charFormat(state().chars));
        pending_.clear();
    }

    QTextCharFormat charFormat(const CharState& ch) const {
        QTextCharFormat f;
        f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.italic);
        f.setFontUnderline(ch.underline);
        f.setFontStrikeOut(ch.strike);
        f.setFontPointSize(ch.halfPoints / 2.0);
        const auto font = fonts_.find(ch.font);
        if (font != fonts_.end()) {
            f.setFontFamilies(QStringList{font->second.family});
            if (font->second.fixedPitch) {
                f.setFontFixedPitch(true);
                f.setFontStyleHint(QFont::TypeWriter);
            }
        }
        if (ch.colour > 0 && static_cast<std::size_t>(ch.colour) < colours_.size() &&
            colours_[static_cast<std::size_t>(ch.colour)].isValid())
            f.setForeground(colours_[static_cast<std::size_t>(ch.colour)]);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaState& para) {
        QTextBlockFormat f;
        f.setAlignment(para.alignment);
        f.setLeftMargin(static_cast<qreal>(para.leftIndent) / kTwipsPerPixel);
        f.setRightMargin(static_cast<qreal>(para.rightIndent) / kTwipsPerPixel);
        f.setTextIndent(static_cast<qreal>(para.firstIndent) / kTwipsPerPixel);
        f.setTopMargin(static_cast<qreal>(para.spaceBefore) / kTwipsPerPixel);
        f.setBottomMargin(static_cast<qreal>(para.spaceAfter) / kTwipsPerPixel);
        // The view measures tab stops from where the paragraph's first line
        // begins, the document from the left margin.
        QList<QTextOption::Tab> tabs;
        for (QTextOption::Tab tab : para.tabs) {
            tab.position = (tab.position - para.leftIndent - para.firstIndent) / kTwipsPerPixel;
            if (tab.position > 0) tabs.append(tab);
        }
        f.setTabPositions(tabs);
        return f;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    QTextCursor cursor_;
    std::vector<GroupState> groups_;
    std::size_t overflow_ = 0;
    bool starred_ = false;
    int skipCount_ = 0;
    QString pending_;
    std::map<int, FontEntry> fonts_;
    int defaultFont_ = -1;
    int fontNumber_ = 0;
    bool fontFixed_ = false;
    QString fontName_;
    std::vector<QColor> colours_;
    std::array<int, 3> colourParts_{0, 0, 0};
    bool colourGiven_ = false;
};

}  // namespace

bool readRtf(const QByteArray& rtf, QTextDocument& document) {
    document.clear();
    const std::string_view bytes(rtf.constData(), static_cast<std::size_t>(rtf.size()));
    if (!rtf.startsWith("{\\rtf")) {
        document.setPlainText(fromCp1252(bytes));
        return false;
    }
    RtfReader(bytes, document).run();
    return true;
}

}  // namespace zentrik::gui
