// Verify's colouring rules, on the game's own examples: a table of texts and
// the colour every character ends up with.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "editor/colouring.h"

using namespace zentrik::gui;

namespace {

// One letter per character: . plain, K keyword, V variable, C comment, and
// | for a line end.
QString colourPattern(QTextDocument& document) {
    QString pattern;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        // The '|' goes before every block but the first, so a text that ends in a newline ends in
        // '|' for its empty last block, and the empty text gives "".
        if (block != document.firstBlock()) pattern += '|';
        // block.length() counts one trailing separator, so length - 1 is the number of visible
        // characters; "goto 10" has length 8 and gives 7 letters.
        for (int i = 0; i < block.length() - 1; ++i) {
            QTextCursor cursor(&document);
            // charFormat() reports the format of the character before the cursor, so the cursor is
            // put one past character i to read that character's colour.
            cursor.setPosition(block.position() + i + 1);
            const QColor colour = cursor.charFormat().foreground().color();
            // Any colour that is not one of the three named ones, plain black included, becomes
            // '.'.
            pattern += colour == kKeywordColour    ? 'K'
                       : colour == kVariableColour ? 'V'
                       : colour == kCommentColour  ? 'C'
                                                   : '.';
        }
    }
    return pattern;
}

}  // namespace

class ColouringTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a text with the letter pattern colourPattern must produce, one letter per
    // character and '|' per line end.
    void rules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colours");
        QTest::newRow("goto then line end") << "goto 10\n" << "KKKK...|";
        // The closing "goto" has no line end after it and stays plain, while the same word
        // followed by a newline (row above) is a keyword.
        QTest::newRow("last word without line end stays black") << "move forward\ngoto" << "KKKK.KKKKKKK|....";
        QTest::newRow("a word glued to an operator") << "~vy=5\n" << ".....|";
        QTest::newRow("operators between blanks") << "~vy = 5\n" << "VVV.K..|";
        QTest::newRow("comment after a statement") << "fire weapon ;shoot\n" << "KKKK.KKKKKK.CCCCCC|";
        QTest::newRow("comment line with keywords") << "; fire now\n" << "CCCCCCCCCC|";
        // Without a line end the comment is not coloured as a comment: ';' and "fire" come out as
        // keywords and "now" as plain.
        QTest::newRow("last comment without line end") << "; fire now" << "K.KKKK....";
        QTest::newRow("case is ignored") << "X\n#LASTVEXLINGON\n" << "K|VVVVVVVVVVVVVV|";
        QTest::newRow("variable wins over keyword list") << "assign v1 5\n" << "KKKKKK.VV..|";
        QTest::newRow("system variables") << "if value #cur_fuel < 9 then beep\n"
                                          << "KK.KKKKK.VVVVVVVVV.K...KKKK.KKKK|";
        // Only the first name is coloured; #damset19 is outside the variable list and stays plain.
        QTest::newRow("damsets past 18 are not in the list") << "#damset18 #damset19\n"
                                                            << "VVVVVVVVV..........|";
        // "goto" followed by a tab stays plain, while the x after the tab is coloured as a
        // keyword.
        QTest::newRow("a tab after a word does not end it") << "goto\tx \n" << ".....K.|";
        QTest::newRow("a word after a tab begins anew") << "label:\tgoto x\n" << ".......KKKK.K|";
        QTest::newRow("blank before the line end") << "beep \nturn left\n" << "KKKK.|KKKK.KKKK|";
        QTest::newRow("indented line") << "  cloak on\n" << "..KKKKK.KK|";
        QTest::newRow("semicolon alone is a keyword") << "scan ; x\n" << "KKKK.CCC|";
        QTest::newRow("empty lines") << "\n\nbeep\n" << "||KKKK|";
        QTest::newRow("unknown words") << "jump around\n" << "...........|";
        QTest::newRow("empty") << "" << "";
    }
    void rules() {
        QFETCH(QString, text);
        QFETCH(QString, colours);
        QTextDocument document;
        document.setPlainText(text);
        // The callback always answers true, so the walk never stops early and colourProgram
        // reports true.
        QVERIFY(colourProgram(document, [] { return true; }));
        QCOMPARE(colourPattern(document), colours);
    }

    // Verify starts from black: colours of an earlier run do not survive.
    void recolouringStartsFromBlack() {
        QTextDocument document;
        document.setPlainText("goto 10\n");
        colourProgram(document, [] { return true; });
        QTextCursor cursor(&document);
        cursor.setPosition(0);
        cursor.insertText("x");  // "xgoto 10": no longer a keyword
        // The second run has to clear the keyword colour left on "goto" by the first run, because
        // the earlier format would otherwise still be read at those positions.
        colourProgram(document, [] { return true; });
        QCOMPARE(colourPattern(document), QString("........|"));
    }

    // The user interface is served after every character; stopping ends the walk.
    void servedAfterEveryCharacterAndStoppable() {
        QTextDocument document;
        document.setPlainText("beep\nbeep\n");
        int served = 0;
        // "beep\nbeep\n" has 10 characters, and characterCount() adds the final paragraph
        // separator to give 11, so the callback runs exactly once per character.
        QVERIFY(colourProgram(document, [&] { return ++served > 0; }));
        QCOMPARE(served, document.characterCount() - 1);
        served = 0;
        // On its third call ++served reaches 3 and the callback answers false, so colourProgram
        // stops and returns false; the pattern shows that nothing was left coloured.
        QVERIFY(!colourProgram(document, [&] { return ++served < 3; }));
        QCOMPARE(served, 3);
        QCOMPARE(colourPattern(document), QString("....|....|"));
    }

    // Text typed while the walk serves the user interface is taken as it is.
    void textChangedWhileColouring() {
        QTextDocument document;
        document.setPlainText("beep\nmove forward\nturn left\n");
        int served = 0;
        QVERIFY(colourProgram(document, [&] {
            // On the second call the whole document is replaced by "x" from inside the callback;
            // the walk must still end normally and must not bring back the old text.
            if (++served == 2) {
                QTextCursor all(&document);
                all.select(QTextCursor::Document);
                all.insertText("x");
            }
            return true;
        }));
        QCOMPARE(document.toPlainText(), QString("x"));
    }

    // wordColour judges a single word: operators such as "<>" count as keywords, a leading '~'
    // makes a variable, and a prefix of a keyword ("fir") is plain.
    void wordColour_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("keyword") << "Fire" << kKeywordColour;
        QTest::newRow("operator") << "<>" << kKeywordColour;
        QTest::newRow("variable") << "~HZ" << kVariableColour;
        QTest::newRow("plain") << "label" << kPlainColour;
        QTest::newRow("part of a word") << "fir" << kPlainColour;
    }
    void wordColour() {
        QFETCH(QString, word);
        QFETCH(QColor, colour);
        QCOMPARE(zentrik::gui::wordColour(word), colour);
    }
};

QTEST_MAIN(ColouringTest)
#include "editor_colouring_test.moc"
