/*
 * Clears the document, then either shows non-RTF bytes as code-page text or lets the engine's
 * reader walk the RTF. In the second case the reader calls DocumentSink for each text run and
 * paragraph end, and once at the document's end. The sink writes through one cursor, turning the
 * reader's measurements into Qt character and block formats.
 */
#include "help/rtf_reader.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <string_view>

#include "help/cp1252.h"
#include "util/rtf_reader.h"

namespace zentrik::gui {

namespace {

// 1440 twips per inch at 96 pixels per inch; a 720-twip indent becomes 48 pixels.
constexpr int kTwipsPerPixel = 15;

// Left, and any value not listed, gives left alignment.
Qt::Alignment alignmentOf(RtfAlignment a) {
    switch (a) {
        case RtfAlignment::Right: return Qt::AlignRight;
        case RtfAlignment::Centre: return Qt::AlignHCenter;
        case RtfAlignment::Justify: return Qt::AlignJustify;
        case RtfAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

QTextOption::TabType tabTypeOf(RtfTabType t) {
    switch (t) {
        case RtfTabType::Right: return QTextOption::RightTab;
        case RtfTabType::Centre: return QTextOption::CenterTab;
        case RtfTabType::Left: break;
    }
    return QTextOption::LeftTab;
}

QTextCharFormat charFormat(const RtfCharacters& ch) {
    QTextCharFormat f;
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    f.setFontStrikeOut(ch.strike);
    // The reader counts half-points, so 24 becomes a 12-point font.
    f.setFontPointSize(ch.halfPoints / 2.0);
    // Without a family the document's default font is kept; fixed pitch applies only together with
    // a named family.
    if (ch.fontFamily) {
        f.setFontFamilies(QStringList{QString::fromStdU16String(*ch.fontFamily)});
        if (ch.fixedPitch) {
            f.setFontFixedPitch(true);
            f.setFontStyleHint(QFont::TypeWriter);
        }
    }
    if (ch.colour) f.setForeground(QColor((*ch.colour)[0], (*ch.colour)[1], (*ch.colour)[2]));
    return f;
}

QTextBlockFormat blockFormat(const RtfParagraph& para) {
    QTextBlockFormat f;
    f.setAlignment(alignmentOf(para.alignment));
    f.setLeftMargin(static_cast<qreal>(para.leftIndent) / kTwipsPerPixel);
    f.setRightMargin(static_cast<qreal>(para.rightIndent) / kTwipsPerPixel);
    f.setTextIndent(static_cast<qreal>(para.firstIndent) / kTwipsPerPixel);
    f.setTopMargin(static_cast<qreal>(para.spaceBefore) / kTwipsPerPixel);
    f.setBottomMargin(static_cast<qreal>(para.spaceAfter) / kTwipsPerPixel);
    // The view measures tab stops from where the paragraph's first line
    // begins, the document from the left margin.
    QList<QTextOption::Tab> tabs;
    for (const RtfTab& tab : para.tabs) {
        // For example, a tab at 1440 with a left indent of 720 and no first-line indent gives
        // (1440-720)/15 = 48 pixels. Stops at or before the line's start are dropped.
        const qreal position = static_cast<qreal>(tab.position - para.leftIndent - para.firstIndent) / kTwipsPerPixel;
        if (position > 0) tabs.append(QTextOption::Tab(position, tabTypeOf(tab.type)));
    }
    f.setTabPositions(tabs);
    return f;
}

// Writes the runs of the engine's reader into the document through a cursor.
class DocumentSink : public RtfSink {
public:
    explicit DocumentSink(QTextDocument& document) : cursor_(&document) {}

    void text(std::u16string_view run, const RtfCharacters& characters) override {
        cursor_.insertText(QString::fromUtf16(run.data(), static_cast<qsizetype>(run.size())), charFormat(characters));
    }
    void paragraphEnd(const RtfParagraph& paragraph) override {
        // The format must be set before insertBlock so it lands on the paragraph just ended; the
        // new block starts with that format until its own end sets it.
        cursor_.setBlockFormat(blockFormat(paragraph));
        cursor_.insertBlock();
    }
    // Only sets the last paragraph's format, inserting no block, so the document does not end with
    // an empty paragraph.
    void documentEnd(const RtfParagraph& paragraph) override { cursor_.setBlockFormat(blockFormat(paragraph)); }

private:
    QTextCursor cursor_;
};

}  // namespace

bool readRtf(const QByteArray& rtf, QTextDocument& document) {
    // Cleared first so that nothing from the previous file remains on either path.
    document.clear();
    const std::string_view bytes(rtf.constData(), static_cast<std::size_t>(rtf.size()));
    if (!isRtf(bytes)) {
        // Shown as plain text, and the false answer tells the caller it was not RTF.
        document.setPlainText(fromCp1252(bytes));
        return false;
    }
    DocumentSink sink(document);
    zentrik::readRtf(bytes, sink);
    return true;
}

}  // namespace zentrik::gui
