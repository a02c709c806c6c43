// Completion in the insert box, the completion list read from syntax.dat,
// and the shipped syntax.dat itself: every template is a statement a battle
// recognises, and its words are the ones Verify colours.
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <string_view>
#include <vector>

#include "editor/colouring.h"
#include "editor/completion.h"
#include "editor/insert_box.h"
#include "editor/program_text.h"
#include "help/file_paths.h"
#include "language/command_set.h"
#include "language/verify.h"

using namespace zentrik::gui;

namespace {

// Entries are separated and ended by '*', the same form readSearchList produces. Their order
// decides ties: "if s" matches the scan entry before the shield entry.
const QString kList = "fire weapon*goto label*if scan found enemy then*if shield is up then*";

QStringList shippedTemplates() {
    // The list is read from the syntax.dat in the directory named by ZENTRIK_GAME_DIR, which is
    // the file the game ships.
    const QString list = readSearchList(zentrik::gui::filePath(QString(ZENTRIK_GAME_DIR) + "/syntax.dat"));
    QStringList entries = list.split(kListDelimiter);
    entries.removeLast();  // the empty field after the last delimiter
    return entries;
}

}  // namespace

class CompletionTest : public QObject {
    Q_OBJECT
private slots:
    // Fields are counted from 1. A trailing delimiter leaves one empty field after it (k = 4 of
    // "a*b*c*"), text after the last delimiter is a field of its own, and k = 0 or any k past the
    // end gives "".
    void extractArgument_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << 1 << "a*b*c*" << "a";
        QTest::newRow("middle") << 2 << "a*b*c*" << "b";
        QTest::newRow("after the last delimiter") << 4 << "a*b*c*" << "";
        QTest::newRow("text after the last delimiter is a field") << 3 << "a*b*c" << "c";
        QTest::newRow("no delimiter, first") << 1 << "abc" << "abc";
        QTest::newRow("no delimiter, second") << 2 << "abc" << "";
        QTest::newRow("beyond the end") << 9 << "a*b" << "";
        QTest::newRow("zero") << 0 << "a*b" << "";
    }
    void extractArgument() {
        QFETCH(int, k);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(zentrik::gui::extractArgument(k, text, "*"), field);
    }

    // key is the code that virtualKeyCode yields, as its rows show: 48 for digit 0, 32 for blank
    // and 8 for backspace leave the box alone, while 49 (digit 1) and the letters complete.
    void textComplete_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionStart");  // -1: nothing selected
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        // The whole entry is put in the box and only the part after what was typed is selected, so
        // the next key replaces that part; "fi" gives "fire weapon" with "re weapon" selected.
        QTest::newRow("fi completes fire weapon") << "fi" << -1 << 73 << "fire weapon" << "re weapon";
        QTest::newRow("one letter") << "f" << -1 << 70 << "fire weapon" << "ire weapon";
        QTest::newRow("first match in list order") << "if s" << -1 << 83 << "if scan found enemy then"
                                                   << "can found enemy then";
        QTest::newRow("a longer text picks a later entry") << "if sh" << -1 << 72 << "if shield is up then"
                                                           << "ield is up then";
        // An entry is only taken when its first letter is the typed first letter in the same case,
        // so "ire" inside "fire weapon" and "Fi" against "fire" both stay unchanged.
        QTest::newRow("contained but another first letter") << "ire" << -1 << 69 << "ire" << "";
        QTest::newRow("first letter compared in its case") << "Fi" << -1 << 73 << "Fi" << "";
        QTest::newRow("nothing contains it") << "xyz" << -1 << 90 << "xyz" << "";
        QTest::newRow("already whole") << "fire weapon" << -1 << 78 << "fire weapon" << "";
        // With "re" of "fire" selected, only "fi" counts as typed, so the result is the same as
        // typing "fi".
        QTest::newRow("a selection is replaced") << "fire" << 2 << 69 << "fire weapon" << "re weapon";
        QTest::newRow("digit 0 does nothing") << "fi" << -1 << 48 << "fi" << "";
        QTest::newRow("blank does nothing") << "fi" << -1 << 32 << "fi" << "";
        QTest::newRow("backspace does nothing") << "fi" << -1 << 8 << "fi" << "";
        QTest::newRow("digit 1 completes") << "go" << -1 << 49 << "goto label" << "to label";
        QTest::newRow("empty box") << "" << -1 << 70 << "" << "";
    }
    void textComplete() {
        QFETCH(QString, typed);
        QFETCH(int, selectionStart);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QLineEdit box;
        box.setText(typed);
        // The selection runs from selectionStart to the end of the text; for "fire" and 2 it
        // selects "re".
        if (selectionStart >= 0) box.setSelection(selectionStart, static_cast<int>(typed.size()) - selectionStart);
        zentrik::gui::textComplete(box, kList, "*", key);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.selectedText(), selected);
    }

    // Qt key values become the integer codes that textComplete takes; minus, hash and tilde all
    // map to the same code, 186.
    void virtualKeyCode_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("code");
        QTest::newRow("letter") << int(Qt::Key_A) << 65;
        QTest::newRow("digit 0") << int(Qt::Key_0) << 48;
        QTest::newRow("digit 9") << int(Qt::Key_9) << 57;
        QTest::newRow("blank") << int(Qt::Key_Space) << 32;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 8;
        QTest::newRow("delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << 37;
        QTest::newRow("shift") << int(Qt::Key_Shift) << 16;
        QTest::newRow("enter") << int(Qt::Key_Return) << 13;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 186;
        QTest::newRow("hash") << int(Qt::Key_NumberSign) << 186;
        QTest::newRow("tilde") << int(Qt::Key_AsciiTilde) << 186;
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
    }
    void virtualKeyCode() {
        QFETCH(int, qtKey);
        QFETCH(int, code);
        QCOMPARE(zentrik::gui::virtualKeyCode(qtKey), code);
    }

    void searchListFromFile() {
        QTemporaryDir dir;
        QFile file(dir.filePath("syntax.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Every CRLF line is trimmed of blanks and tabs at both ends, and each entry is followed
        // by '*', the last one included.
        file.write("  fire weapon \r\ngoto label\r\n\tbeep\r\n");
        file.close();
        QCOMPARE(readSearchList(zentrik::gui::filePath(file.fileName())), QString("fire weapon*goto label*beep*"));
        // A file that does not exist yields an empty list and no error.
        QCOMPARE(readSearchList(zentrik::gui::filePath(dir.filePath("missing.dat"))), QString());
    }

    // Typing in the box completes on every key release; typing on replaces
    // the completed part; a double click selects everything.
    void typingInTheInsertBox() {
        // keyClicks sends a press and a release for each character, and completion runs on the
        // release, so after "fi" the box already holds the whole entry.
        InsertBox box(kList);
        QTest::keyClicks(&box, "fi");
        QCOMPARE(box.text(), QString("fire weapon"));
        QCOMPARE(box.selectedText(), QString("re weapon"));
        QTest::keyClick(&box, Qt::Key_End);
        // End clears the selection and Backspace deletes the final "n"; backspace does not
        // complete, so "fire weapo" stays as it is.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QString("fire weapo"));
        QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCOMPARE(box.selectedText(), box.text());
        // With an empty list there is nothing to complete from, and the keys are kept as typed.
        InsertBox empty(QString{});
        QTest::keyClicks(&empty, "fi");
        QCOMPARE(empty.text(), QString("fi"));
    }

    // Every template is a statement a battle recognises (labels, block ends
    // and jumps get what they need around them).
    void shippedTemplatesAreStatements() {
        const QStringList templates = shippedTemplates();
        QVERIFY(templates.size() > 80);
        for (const QString& t : templates) {
            QVERIFY2(!t.isEmpty(), "empty template");
            std::vector<std::string> program;
            // An "end if" template needs an open if to close, so one is put in front of it. Every
            // program also ends in "label:", so that the templates that jump to "label" have a
            // target.
            if (t == "end if" || t == "endif") program.push_back("if shield is up then");
            for (const std::string& line : programLines(t)) program.push_back(line);
            program.push_back("label:");
            // Any finding fails the test; the message shows the template and the first finding.
            const auto findings = zentrik::verifyProgram(program);
            if (!findings.empty())
                QFAIL(qPrintable(t + ": " + QString::fromStdString(zentrik::formatFinding(findings.front()))));
        }
    }

    // The other way round, from the battle's command set: every command and
    // condition a battle knows is offered by a template that begins with it,
    // and Verify colours every word of it as a keyword. With the two tests
    // above, colouring, completion, Verify and the battle read one vocabulary.
    void everyCommandOfTheBattleIsOfferedAndColoured() {
        const QStringList templates = shippedTemplates();
        // The commands the battle understands come from commandTexts; each one must be the start
        // of at least one template, with case ignored.
        const std::vector<std::string_view> commands = zentrik::commandTexts();
        QVERIFY(commands.size() > 60);
        for (const std::string_view command : commands) {
            // The string_view holds no terminating null, so its size is passed explicitly.
            const QString text = QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size()));
            const bool offered = std::any_of(templates.begin(), templates.end(),
                                             [&text](const QString& t) { return t.startsWith(text, Qt::CaseInsensitive); });
            QVERIFY2(offered, qPrintable("no template offers \"" + text + "\""));
            for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
                bool number = false;
                word.toInt(&number);
                if (number) continue;  // "if random is 1 then": numbers stay black
                QVERIFY2(wordColour(word) == kKeywordColour, qPrintable("\"" + word + "\" of \"" + text + "\" is no keyword"));
            }
        }
    }

    // The words of the templates are the words Verify colours; only names,
    // numbers and a few words outside the colour lists stay black.
    void shippedTemplatesAreColoured() {
        // These words are compared in lower case; any other word that is not an integer must get a
        // colour other than plain.
        const QSet<QString> uncoloured = {"label", "label:", "endif", "resource", "tank", "your", "secret",
                                          "army_1", "(~v1", "1)"};
        // An optional minus sign followed by digits only, so "-1" is skipped but "1)" has to be
        // listed by name.
        const QRegularExpression number("^-?[0-9]+$");
        for (const QString& t : shippedTemplates())
            for (const QString& word : t.split(' ', Qt::SkipEmptyParts)) {
                if (number.match(word).hasMatch() || uncoloured.contains(word.toLower())) continue;
                QVERIFY2(wordColour(word) != kPlainColour, qPrintable(t + ": " + word));
            }
    }

    // Every statement form has its template.
    void shippedTemplatesCoverTheLanguage() {
        const QStringList templates = shippedTemplates();
        // Each form must be a whole template or its first words: comparing with form + ' ' makes
        // "goto" match "goto label" but not a longer word that merely begins with "goto".
        const QStringList forms = {
            "move forward", "move backward", "turn left", "turn right", "scan perimeter", "scan forward", "scan left",
            "scan right", "scan position", "scan relative", "long range scan", "cross scan", "corner scan",
            "gps scan x",
            "fire weapon", "launch missile", "launch grenade", "set grenade fuse", "discharge energy", "self destruct",
            "raise shield", "lower shield", "cloak on", "cloak off", "attempt repairs", "lay mines on", "lay mines off",
            "generate random", "beep", "goto", "gosub", "return", "end if", "endif", "assign v1", "assign h1", "math",
            "cmath", "if value", "if scan found enemy", "if scan found friend", "if scan found barrier",
            "if scan found tree", "if scan found mine", "if scan found flag", "if scan found nothing",
            "if shield is up", "if shield is down", "if missile ready", "if missile not ready", "if grenade ready",
            "if grenade not ready",
            "if bump barrier", "if not bump barrier", "if facing north", "if facing east", "if facing south",
            "if facing west", "if not facing north", "if not facing east", "if not facing south", "if not facing west",
            "if x coordinate is", "if y coordinate is", "if damage is", "if fuel is", "if ammo is", "if no ammo",
            "if random is 1", "if random is 2", "if random is 3", "if random is 4", "data link command",
            "data link resource fuel", "data link resource ammo", "debug on", "debug off", "name", "author", "queen",
            "password", "iff code"};
        for (const QString& form : forms) {
            const bool found = std::any_of(templates.begin(), templates.end(),
                                           [&](const QString& t) { return t == form || t.startsWith(form + ' '); });
            QVERIFY2(found, qPrintable(form));
        }
    }
};

QTEST_MAIN(CompletionTest)
#include "editor_completion_test.moc"
