// The help documents' rich-text reader: text, formatting, escapes, the code
// page, destinations that hold no text, broken input, and both shipped
// documents.
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "help/cp1252.h"
#include "help/help_contents.h"
#include "help/rtf_reader.h"

using namespace zentrik::gui;

namespace {

// The format of the character at `position` of the document's text.
QTextCharFormat formatAt(QTextDocument& document, int position) {
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // is set one past `position`; position 0 puts it at 1 and reads the format of the first
    // character.
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// toRawText keeps U+2028 and U+00A0 as they are, where toPlainText would turn them into a newline
// and a space. That lets rows check the output of \line and \~. Only the paragraph separator is
// mapped to '\n', so expected texts can be written with plain newlines.
QString plain(const QByteArray& rtf) {
    QTextDocument document;
    readRtf(rtf, document);
    return document.toRawText().replace(QChar::ParagraphSeparator, '\n');
}

}  // namespace

class RtfReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an RTF input with the exact text the reader must produce, checked through
    // `plain`.
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain words") << QByteArray("{\\rtf1 Hello world}") << "Hello world";
        // The single space after \b0 only ends the control word and is consumed; the second space
        // is text, so one space is left between the words.
        QTest::newRow("space ends a control word") << QByteArray("{\\rtf1\\b bold\\b0  normal}") << "bold normal";
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par\r\nthree}") << "one\ntwo\nthree";
        // CR and LF bytes in the RTF source are dropped, so "on" and "e" join into "one".
        QTest::newRow("line breaks in the file are not text") << QByteArray("{\\rtf1 on\r\ne}") << "one";
        QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{a\\}\\\\b}") << "{a}\\b";
        QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << "a\tb";
        QTest::newRow("groups keep their text") << QByteArray("{\\rtf1 a{\\i b}c}") << "abc";
        // Each \'hh byte is decoded through the code page, not as Latin-1, so bytes such as \'80
        // and \'93 give the characters in the expected string.
        QTest::newRow("hex in the code page")
            << QByteArray("{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94 \\'97}") << QString::fromUtf8("café € “q” —");
        QTest::newRow("unicode with its fallback skipped")
            << QByteArray("{\\rtf1 \\u8594?x \\uc2\\u9731ab y}") << QString::fromUtf8("→x ☃ y");
        // RTF writes code points above 32767 as negative numbers: -3913 + 65536 = 61623.
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(char16_t(61623)));
        QTest::newRow("unicode fallback as hex") << QByteArray("{\\rtf1 \\u8364\\'80z}") << QString::fromUtf8("€z");
        QTest::newRow("font and colour tables hold no text")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;}x}")
            << "x";
        QTest::newRow("skipped destinations")
            << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\*\\generator Gen;}{\\stylesheet{\\s0 Normal;}}"
                          "{\\*\\unknown secret}{\\pict 0123abcd}{\\header head}shown}")
            << "shown";
        // \bin4 takes the next four bytes, "{}\}", as raw data. The braces and backslash inside
        // them neither open nor close groups, so the following '}' ends the picture group and "c"
        // is shown.
        QTest::newRow("binary data") << QByteArray("{\\rtf1 a{\\pict\\bin4 {}\\}}c}") << "ac";
        // A \bin count larger than the bytes left stops at the end of input and emits none of
        // them.
        QTest::newRow("binary data past the end") << QByteArray("{\\rtf1 a\\bin99 xy") << "a";
        QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b}") << "ab";
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 \\bullet\\~\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}")
            << QString::fromUtf8("•\u00A0—–‘’“”");
        QTest::newRow("line inside a paragraph") << QByteArray("{\\rtf1 a\\line b}") << QString("a\u2028b");
        // Input without the RTF header is shown as plain text, with CR LF line ends becoming
        // paragraph breaks.
        QTest::newRow("not rich text") << QByteArray("just text\r\nline two") << "just text\nline two";
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(plain(rtf), text);
    }

    // readRtf returns false for input that is not rich text but still fills the document. The
    // bytes are decoded through the code page, which is where the curly quotes come from. The same
    // document then reads RTF and returns true.
    void notRichTextIsShownPlain() {
        QTextDocument document;
        QVERIFY(!readRtf("Zentrik \x93help\x94", document));
        QCOMPARE(document.toPlainText(), QString::fromUtf8("Zentrik “help”"));
        QVERIFY(readRtf("{\\rtf1 x}", document));
    }

    // Positions 0 to 9 are the letters a to j. Colour table index 0 is the empty entry before the
    // first ';', so \cf1 is blue and \cf2 is green. \fs counts half-points, so \fs40 is 20 points.
    // \plain clears the bold and italic set just before it in the same group.
    void characterFormats() {
        QTextDocument document;
        readRtf("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                "{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}"
                "a{\\b b}{\\i c}{\\ul d}\\ulnone e{\\cf1 f}{\\cf2\\fs40 g}{\\f1 h}{\\b\\i\\plain i}{\\cf9 j}}",
                document);
        QCOMPARE(document.toPlainText(), QString("abcdefghij"));
        QCOMPARE(formatAt(document, 0).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(document, 1).fontWeight(), int(QFont::Bold));
        QVERIFY(formatAt(document, 2).fontItalic());
        QVERIFY(!formatAt(document, 2).fontUnderline());
        QVERIFY(formatAt(document, 3).fontUnderline());
        QVERIFY(!formatAt(document, 4).fontUnderline());
        QCOMPARE(formatAt(document, 5).foreground().color(), QColor(0, 0, 255));
        QCOMPARE(formatAt(document, 6).foreground().color(), QColor(0, 128, 0));
        QCOMPARE(formatAt(document, 6).fontPointSize(), 20.0);
        QCOMPARE(formatAt(document, 0).fontPointSize(), 12.0);
        QCOMPARE(formatAt(document, 7).fontFamilies().toStringList(), QStringList{"Courier New"});
        // The font taken from a \fmodern table entry is marked fixed-pitch.
        QVERIFY(formatAt(document, 7).fontFixedPitch());
        QCOMPARE(formatAt(document, 0).fontFamilies().toStringList(), QStringList{"Arial"});
        QVERIFY(!formatAt(document, 8).fontItalic());
        QCOMPARE(formatAt(document, 8).fontWeight(), int(QFont::Normal));
        // A colour the table does not have is the automatic colour.
        QVERIFY(!formatAt(document, 9).hasProperty(QTextFormat::ForegroundBrush));
    }

    // Twips are divided by 15 to give the expected values: \li720 is 48, \fi-360 is -24, \sb120 is
    // 8 and \sa60 is 4. Each \pard resets alignment, margins and tabs for the paragraph that
    // follows.
    void paragraphFormats() {
        QTextDocument document;
        readRtf("{\\rtf1\\qc centred\\par\\pard\\qr right\\par\\pard\\li720\\fi-360\\sb120\\sa60\\tx1440\\tqr\\tx4320 "
                "indented\\par\\pard plain\\par}",
                document);
        QTextBlock block = document.firstBlock();
        QCOMPARE(block.text(), QString("centred"));
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        block = block.next();
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        block = block.next();
        QCOMPARE(block.blockFormat().leftMargin(), 48.0);
        QCOMPARE(block.blockFormat().textIndent(), -24.0);
        QCOMPARE(block.blockFormat().topMargin(), 8.0);
        QCOMPARE(block.blockFormat().bottomMargin(), 4.0);
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 2);
        // Stops count from the first line's start: 1440 - 720 + 360 twips.
        QCOMPARE(tabs[0].position, 72.0);
        QCOMPARE(tabs[0].type, QTextOption::LeftTab);
        // \tqr applies to the next \tx, so the stop at 4320 is a right tab and the one at 1440
        // stays left.
        QCOMPARE(tabs[1].type, QTextOption::RightTab);
        block = block.next();
        QCOMPARE(block.text(), QString("plain"));
        QCOMPARE(block.blockFormat().leftMargin(), 0.0);
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    // Broken input shows what it can and never fails.
    void brokenInput_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Groups still open at the end of input do not lose their text.
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 a{\\b b{\\i c") << "abc";
        // Closing braces beyond the outer group are ignored, and text after them is still shown.
        QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}b}") << "ab";
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
        // An incomplete \'h escape is dropped, and its lone digit comes out as text.
        QTest::newRow("hex cut short") << QByteArray("{\\rtf1 a\\'4") << "a4";
        QTest::newRow("hex that is not hex") << QByteArray("{\\rtf1 a\\'zz}") << "azz";
        QTest::newRow("huge parameters") << QByteArray(
                                                "{\\rtf1\\fs99999999999999999 a\\cf-99999999999 b\\u99999999999?c}")
                                         << QString("ab") + QChar(char16_t(0xFFFF)) + "c";
        QTest::newRow("unicode without a number") << QByteArray("{\\rtf1 \\u a}") << "a";
        QTest::newRow("fallback cut by a group end") << QByteArray("{\\rtf1 {\\uc5\\u65 }b}") << "Ab";
        // A 500-letter control word is dropped whole, and the text after its delimiter still
        // follows.
        QTest::newRow("very long control word") << QByteArray("{\\rtf1 \\") + QByteArray(500, 'x') + " y}"
                                               << QString("y");
        // The explicit length of 11 keeps the NUL byte in the array; the reader drops it.
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab";
        QTest::newRow("star on a known destination") << QByteArray("{\\rtf1{\\*\\fonttbl{\\f0 X;}}z}") << "z";
    }
    void brokenInput() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(plain(rtf), text);
    }

    // The input has 100000 nested groups; the reader must neither fail nor lose the innermost
    // text.
    void deepNestingStaysBounded() {
        const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}";
        QCOMPARE(plain(deep), QString("deep"));
    }

    // Random bytes after the header: the reader must come through every time.
    void randomBytesNeverCrash() {
        // The fixed seed makes all 300 runs repeat the same inputs, so any crash can be
        // reproduced.
        QRandomGenerator random(7);
        // The alphabet is weighted toward RTF syntax: braces, backslash, hex and \' escapes,
        // letters that form words such as par, b, i, cf and fs, and two bytes above 0x7F.
        const QByteArray alphabet = "{}\\'*0123456789abcdefuparbicfs -;\r\n\x80\xe9";
        for (int run = 0; run < 300; ++run) {
            QByteArray rtf = "{\\rtf1 ";
            const int length = random.bounded(200);
            for (int i = 0; i < length; ++i) rtf.append(alphabet.at(random.bounded(static_cast<int>(alphabet.size()))));
            QTextDocument document;
            // The result is not inspected; a run passes as long as the read returns.
            readRtf(rtf, document);
        }
    }

    void cp1252RoundTrip() {
        std::string all;
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
        // All 256 bytes must survive decoding and encoding again. Characters outside the code
        // page, like the snowman, encode as '?'.
        QCOMPARE(toCp1252(fromCp1252(all)), all);
        QCOMPARE(toCp1252(QString::fromUtf8("€ ok ☃")), std::string("\x80 ok ?"));
    }

    // The shipped documents read as clean text: no control words, no stray
    // braces, every heading of their table of contents present.
    void shippedDocuments_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("headings");
        QStringList reference, guide;
        for (const char* e : kLanguageReferenceContents) reference << e;
        for (const char* e : kPlayersGuideContents) guide << e;
        QTest::newRow("language reference") << QString(kLanguageReferenceFile) << reference;
        QTest::newRow("player's guide") << QString(kPlayersGuideFile) << guide;
    }
    void shippedDocuments() {
        QFETCH(QString, file);
        QFETCH(QStringList, headings);
        QFile in(QString(ZENTRIK_GAME_DIR) + "/" + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QTextDocument document;
        QVERIFY(readRtf(in.readAll(), document));
        const QString text = document.toPlainText();
        // The size floor catches a shipped file that reads as almost nothing.
        QVERIFY(text.size() > 5000);
        // Stray braces or U+FFFD replacement characters would show syntax or bytes that leaked
        // through as text.
        for (const char* leftover : {"{", "}", "\uFFFD"}) QVERIFY2(!text.contains(leftover), leftover);
        // A backslash followed by two or more lowercase letters would be a control word that
        // leaked into the text.
        QVERIFY(!text.contains(QRegularExpression(R"(\\[a-z]{2,})")));
        QStringList blocks;
        for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next()) blocks << b.text();
        // Headings are matched against whole paragraphs, so each must stand as its own block and
        // not just occur inside one.
        for (const QString& heading : headings) QVERIFY2(blocks.contains(heading), qPrintable(heading));
    }
};

QTEST_MAIN(RtfReaderTest)
#include "help_rtf_reader_test.moc"
