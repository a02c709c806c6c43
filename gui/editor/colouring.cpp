#include "editor/colouring.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "help/cp1252.h"
#include "language/colouring.h"

namespace zentrik::gui {

namespace {

const QColor& colourOf(WordColour colour) {
    switch (colour) {
        case WordColour::Keyword: return kKeywordColour;
        case WordColour::Variable: return kVariableColour;
        case WordColour::Comment: return kCommentColour;
        case WordColour::Plain: break;
    }
    return kPlainColour;
}

// A program keeps its lines apart with CR LF; the document keeps them apart
// with one separator, which stands for the CR where a character after a word
// is tested and for the LF where a character before one is.
bool isLineEnd(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == '\n'; }

int textLength(const QTextDocument& document) { return document.characterCount() - 1; }

void paint(QTextDocument& document, int first, int last, const QColor& colour) {
    QTextCursor range(&document);
    range.setPosition(first);
    range.setPosition(last + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    range.mergeCharFormat(format);
}

}  // namespace

QColor wordColour(const QString& word) { return colourOf(zentrik::wordColour(toCp1252(word))); }

bool colourProgram(QTextDocument& document, const std::function<bool()>& serve) {
    // Every character is read afresh from the document, which may have changed while served.
    ColouringWalk walk(
        [&](std::ptrdiff_t p) -> char32_t {
            if (p < 0 || p >= textLength(document)) return 0;
            const QChar c = document.characterAt(static_cast<int>(p));
            return isLineEnd(c) ? U'\n' : c.unicode();
        },
        [&](std::ptrdiff_t first, std::ptrdiff_t last, WordColour colour) {
            paint(document, static_cast<int>(first), static_cast<int>(last), colourOf(colour));
        });
    if (textLength(document) > 0) paint(document, 0, textLength(document) - 1, kPlainColour);
    for (int p = 0; p < textLength(document); ++p) {
        walk.step(p, textLength(document));
        if (!serve()) return false;
    }
    return true;
}

}  // namespace zentrik::gui
