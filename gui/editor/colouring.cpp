#include "editor/colouring.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace zentrik::gui {

const QString kKeywordList = QStringLiteral(
    " ; scan assign attempt repairs author beep cloak on off cmath cross corner data link command debug "
    " discharge energy fire weapon generate random gosub goto gps x y ammo is > < = bump barrier not "
    " damage facing north south east west fuel grenade ready missile no found "
    " enemy tree friend flag mine nothing shield up down if then end coordinate value <> >= <= + - * / iff code "
    " launch lay mines long range lower shield math move forward backward name password queen raise return "
    " right left perimeter position relative self destruct set fuse turn ");

const QString kVariableList = QStringLiteral(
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
    " #cloakstatus #damset11 #damset12 #damset13 #damset14 #damset15 #damset16 #damset17 #damset18 #inbound ");

namespace {

bool inList(const QString& list, const QString& word) {
    return list.contains(QLatin1Char(' ') + word + QLatin1Char(' '), Qt::CaseInsensitive);
}

// A program keeps its lines apart with CR LF; the document keeps them apart
// with one separator, which stands for the CR where a character after a word
// is tested and for the LF where a character before one is.
bool isLineEnd(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == '\n'; }

// One walk over the document, holding what the game's rules carry from one
// character to the next: whether a comment is open and where the current
// word and comment began. Every character is read afresh from the document.
class Walk {
public:
    explicit Walk(QTextDocument& document) : document_(document) {}

    int length() const { return document_.characterCount() - 1; }
    QChar at(int p) const { return p >= 0 && p < length() ? document_.characterAt(p) : QChar(); }

    void colour(int first, int last, const QColor& colour) {
        QTextCursor range(&document_);
        range.setPosition(first);
        range.setPosition(last + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colour);
        range.mergeCharFormat(format);
    }

    QString text(int first, int last) const {
        QString word;
        for (int i = first; i <= last; ++i) word.append(at(i));
        return word;
    }

    // One character of the walk (the game's steps 1 to 5).
    void step(int p) {
        const QChar c = at(p);
        if (c == ' ') return;
        if (isLineEnd(c)) {
            inComment_ = false;
            return;
        }
        if (c == ';') {
            commentStart_ = p;
            inComment_ = true;
        }
        const QChar before = at(p - 1);
        if (p == 0 || before == ' ' || before == '\t' || isLineEnd(before)) wordStart_ = p;
        const QChar after = at(p + 1);
        const bool lineEndAfter = p + 1 < length() && isLineEnd(after);
        if (after == ' ' || lineEndAfter) {
            const QString word = text(wordStart_, p);
            if (inList(kKeywordList, word)) colour(wordStart_, p, kKeywordColour);
            if (inList(kVariableList, word)) colour(wordStart_, p, kVariableColour);
        }
        if (inComment_ && lineEndAfter) colour(commentStart_, p, kCommentColour);
    }

private:
    QTextDocument& document_;
    bool inComment_ = false;
    int commentStart_ = 0;
    int wordStart_ = 0;
};

}  // namespace

QColor wordColour(const QString& word) {
    if (inList(kVariableList, word)) return kVariableColour;
    if (inList(kKeywordList, word)) return kKeywordColour;
    return kPlainColour;
}

bool colourProgram(QTextDocument& document, const std::function<bool()>& serve) {
    Walk walk(document);
    if (walk.length() > 0) walk.colour(0, walk.length() - 1, kPlainColour);
    for (int p = 0; p < walk.length(); ++p) {
        walk.step(p);
        if (!serve()) return false;
    }
    return true;
}

}  // namespace zentrik::gui
