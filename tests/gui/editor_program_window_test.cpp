// One program window: Save (both layouts, through a temporary file), "Save
// Changes?" on close, Find, Insert, the line label, Verify with its findings
// panel, and Print.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "core/host.h"
#include "editor/colouring.h"
#include "editor/editor_context.h"
#include "editor/insert_box.h"
#include "editor/program_text.h"
#include "editor/program_window.h"
#include "gui/scripted_dialogs.h"
#include "help/file_paths.h"
#include "language/program_loader.h"

using namespace zentrik::gui;
using zentrik::gui::test::DialogScript;
using zentrik::gui::test::ScriptedDialogs;

namespace {

// A file that cannot be opened reads as an empty array, so a missing file fails the later
// comparisons instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside a helper returns only from the helper: a failed open is recorded as a test
// failure, but the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor is
// placed at position + 1 to read the character at position; for example, position 0 reads the
// first character.
QColor colourAt(QTextEdit* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// Runs `save` while no file may grow past `bytes` (the write then fails with
// "file too large" instead of the signal a shell would get).
bool withFilesCutAt(rlim_t bytes, const std::function<bool()>& save) {
    // The old limit is read first so it can be put back afterwards. SIGXFSZ is ignored before the
    // limit is lowered, so an oversized write fails instead of ending the whole test run. Only the
    // soft limit is lowered, which lets the original be restored.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = before;
    cut.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cut);
    const bool saved = save();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    return saved;
}

}  // namespace

class ProgramWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    // Queued files, answers and a PDF path are handed to ScriptedDialogs. Its log records each
    // dialog as it happens, as "save: ...", "ask: ..." or "message: ...", which the tests compare
    // against.
    DialogScript script_;
    // Rebuilt in init before every test, with its home pointing at the temporary directory.
    std::unique_ptr<EditorContext> context_;

    // home_ is made once for the whole test object, so files written by one test are still there
    // for the next.
    QString path(const QString& name) const { return home_.filePath(name); }
    // init deletes this file again, so only tests that call configure run with a configuration.
    void configure(const QByteArray& config) { writeFile(path("znk_config.ini"), config); }
    // The default caption is kUntitled, which is why the save dialog proposes home plus kUntitled.
    std::unique_ptr<ProgramWindow> window(const QString& text, const QString& caption = kUntitled) {
        return std::make_unique<ProgramWindow>(*context_, caption, text);
    }
    // What the editor shows when the file is opened again.
    QString reopened(const QString& file) {
        // The saved file is read back through the same loader the editor uses, so the result is
        // what a reopened window would show, whatever the layout.
        zentrik::Host host;
        return programTextFromFile(zentrik::readProgramForEditor(zentrik::gui::filePath(file).string(), host));
    }

private slots:
    // Runs before every test function and every data row. QFile::copy does not overwrite, so
    // syntax.dat is copied once and then kept.
    void init() {
        script_ = DialogScript{};
        context_ = std::make_unique<EditorContext>();
        context_->home = zentrik::gui::filePath(home_.path());
        context_->dialogs = std::make_unique<ScriptedDialogs>(script_);
        QFile::remove(path("znk_config.ini"));
        QFile::copy(QString(ZENTRIK_GAME_DIR) + "/syntax.dat", path("syntax.dat"));
    }

    // An empty SaveAs value and no configuration at all both give the "<v4ai>" layout; "Low" gives
    // the "<start>" one.
    void saveInEitherLayoutAndReopen_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QByteArray>("marker");
        QTest::newRow("current layout") << QByteArray("SaveAs=\r\n") << QByteArray("<v4ai>\r\n");
        QTest::newRow("no configuration") << QByteArray() << QByteArray("<v4ai>\r\n");
        QTest::newRow("old layout") << QByteArray("SaveAs=Low\r\n") << QByteArray("<start>\r\n");
    }
    void saveInEitherLayoutAndReopen() {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, marker);
        if (!config.isEmpty()) configure(config);
        const QString text = "name Caf\u00e9\nstart:\n  move forward\n\ngoto start";
        auto w = window(text);
        // The cursor sits at the start of the new text, so the line goes in front; the reopened
        // text is therefore "; mine\n" + text.
        w->textArea()->textCursor().insertText("; mine\n");
        QVERIFY(w->isModified());
        QSignalSpy saved(w.get(), &ProgramWindow::saved);
        // The next save dialog returns this path.
        script_.files << path("bot.ai");
        QVERIFY(w->save());
        QCOMPARE(script_.log, QStringList{"save: " + path(kUntitled)});
        QVERIFY(readAll(path("bot.ai")).startsWith(marker));
        QCOMPARE(reopened(path("bot.ai")), "; mine\n" + text);
        QCOMPARE(w->caption(), path("bot.ai"));
        QVERIFY(!w->isModified());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), path("bot.ai"));
        // A successful save leaves no temporary file in home.
        QCOMPARE(QDir(home_.path()).entryList({"*.tmp"}, QDir::Files), QStringList{});
    }

    void saveProposesTheProgramDirectoryOfTheConfiguration() {
        QDir(home_.path()).mkdir("tanks");
        // The directory is relative and resolves under home, so the dialog proposes
        // home/tanks/kUntitled.
        configure("vexlings=tanks\r\n");
        auto w = window("beep");
        w->save();
        QCOMPARE(script_.log, QStringList{"save: " + home_.path() + "/tanks/" + kUntitled});
    }

    // With no file queued, the scripted dialog gives back no path. The save is then expected to
    // fail and leave the caption, the modified flag and the disk as they were.
    void cancelledSaveChangesNothing() {
        auto w = window("beep", path("old.ai"));
        w->textArea()->setPlainText("changed");
        QVERIFY(!w->save());
        QVERIFY(w->isModified());
        QCOMPARE(w->caption(), path("old.ai"));
        QVERIFY(!QFile::exists(path("old.ai")));
    }

    // A save that fails half way leaves the old file as it was: here the
    // system refuses to let any file grow past a few bytes, as a full disk would.
    void failedSaveKeepsTheOldFile() {
        const QString name = path("old.ai");
        writeFile(name, "old contents");
        auto w = window("beep");
        w->textArea()->setPlainText("new contents");
        script_.files << name;
        // A 4-byte limit is smaller than the 12 bytes of "new contents", so the write fails part
        // way. The lambda takes w by reference and runs inside the limit.
        const bool saved = withFilesCutAt(4, [&] { return w->save(); });
        QVERIFY(!saved);
        QCOMPARE(readAll(name), QByteArray("old contents"));
        QVERIFY(script_.log.last().startsWith(QString("message: ") + kSaveError));
        QVERIFY(w->isModified());
        // Hidden files are listed too, so a leftover temporary file is caught even if its name
        // starts with a dot.
        QCOMPARE(QDir(home_.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList{});
    }

    void closing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("written");
        // The path the save dialog proposes for an untitled window whose home is the temporary
        // directory.
        const QString save = "save: " + home_.path() + "/" + kUntitled;
        QTest::newRow("unchanged asks nothing") << "beep" << false << true << QStringList{} << false;
        QTest::newRow("changed, no") << "beep" << true << false << QStringList{"ask: Save Changes?"} << false;
        QTest::newRow("changed, yes saves")
            << "beep" << true << true << QStringList{"ask: Save Changes?", save} << true;
        // A window whose text is "Access denied..." cannot be saved, so closing it asks nothing,
        // even when changed.
        QTest::newRow("access denied asks nothing") << "Access denied..." << true << true << QStringList{} << false;
    }
    // Each row queues one answer for "Save Changes?" and one file for the save dialog. close()
    // returns true in every row, including the one that answers no.
    void closing() {
        QFETCH(QString, text);
        QFETCH(bool, change);
        QFETCH(bool, answer);
        QFETCH(QStringList, log);
        QFETCH(bool, written);
        auto w = window(text);
        if (change) w->textArea()->textCursor().insertText("x");
        script_.answers << answer;
        // The row's tag names the file, for example "changed, yes saves.ai", so rows never see
        // each other's files in the shared home.
        const QString file = path(QString(QTest::currentDataTag()) + ".ai");
        script_.files << file;
        QVERIFY(w->close());
        QCOMPARE(script_.log, log);
        QCOMPARE(QFile::exists(file), written);
        w->close();  // closing twice asks once
        QCOMPARE(script_.log, log);
    }

    // isVisibleTo(&w) checks visibility relative to the window, which is never shown. Even after
    // typing and closing, an ASCII view raises no dialog.
    void asciiViewIsNeverSaved() {
        ProgramWindow w(*context_, path("x.ai"), "<v4ai>", ProgramWindow::Kind::AsciiView);
        QVERIFY(!w.canSave());
        QVERIFY(!w.insertBox()->isVisibleTo(&w));
        QVERIFY(!w.findChild<QPushButton*>("save")->isVisibleTo(&w));
        QVERIFY(!w.findChild<QPushButton*>("find")->isVisibleTo(&w));
        QVERIFY(!w.findChild<QPushButton*>("insert")->isVisibleTo(&w));
        QVERIFY(w.findChild<QPushButton*>("verify")->isVisibleTo(&w));
        w.textArea()->textCursor().insertText("x");
        w.close();
        QCOMPARE(script_.log, QStringList{});
    }

    // Find walks through every match, and after one search that finds
    // nothing starts again from the top.
    void findWrapsAround() {
        // "goto a\n" is 7 characters and "goto b\nbeep\n" ends at 19, so the matches start at 0, 7
        // and 19.
        auto w = window("goto a\ngoto b\nbeep\ngoto c");
        w->insertBox()->setText("goto");
        for (int expected : {0, 7, 19}) {
            QVERIFY(w->find());
            QCOMPARE(w->textArea()->textCursor().selectionStart(), expected);
            QCOMPARE(w->textArea()->textCursor().selectedText(), QString("goto"));
        }
        // The failing search keeps the selection but resets findPosition to 0, so the next search
        // starts from the top.
        QVERIFY(!w->find());
        QCOMPARE(w->textArea()->textCursor().selectionStart(), 19);  // selection unchanged
        QCOMPARE(w->findPosition(), 0);
        QVERIFY(w->find());
        QCOMPARE(w->textArea()->textCursor().selectionStart(), 0);
        w->insertBox()->setText("Goto");  // case counts
        QVERIFY(!w->find());
    }

    // With nothing to find, each Find moves the caret one place, through 0, 1, 2 and the end at 3.
    // One more search fails, and the next one starts again at 0.
    void findWithAnEmptyBoxStepsOn() {
        auto w = window("abc");
        for (int expected : {0, 1, 2, 3}) {
            QVERIFY(w->find());
            QCOMPARE(w->textArea()->textCursor().position(), expected);
        }
        QVERIFY(!w->find());
        QVERIFY(w->find());
        QCOMPARE(w->textArea()->textCursor().position(), 0);
    }

    void insertAtTheCaret() {
        auto w = window("move forward\nturn left");
        // Verify colours the text first, so the later check shows that an insert removes the
        // colouring.
        w->verify();
        QTextCursor caret = w->textArea()->textCursor();
        // Offset 13 is the start of "turn left", just after "move forward" (12 characters) and its
        // newline.
        caret.setPosition(13);
        w->textArea()->setTextCursor(caret);
        QCOMPARE(w->caretOffset(), 13);
        w->insertBox()->setText("beep");
        QTest::keyClick(w->insertBox(), Qt::Key_Return);  // Enter inserts
        QCOMPARE(w->text(), QString("move forward\nbeep turn left"));
        // The box text is inserted with a space after it: 13 + "beep ".length() = 18. A second
        // insert at 18 therefore gives "beep beep turn left".
        QCOMPARE(w->textArea()->textCursor().position(), 18);
        QCOMPARE(colourAt(w->textArea(), 0), kPlainColour);  // a new text is not coloured
        QVERIFY(w->isModified());
        w->insert();
        QCOMPARE(w->text(), QString("move forward\nbeep beep turn left"));
    }

    void shiftEnterStartsANewLine() {
        auto w = window("");
        QTest::keyClicks(w->textArea(), "beep");
        // Shift+Return in the text area makes a second block, and the line label follows the caret
        // onto it.
        QTest::keyClick(w->textArea(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(w->textArea(), "turn left");
        QCOMPARE(w->textArea()->document()->blockCount(), 2);
        QCOMPARE(w->lineLabel()->text(), QString("Line: 2"));
    }

    void lineLabel() {
        QCOMPARE(lineLabelText(7), QString("Line: 7"));
        // Line numbers are grouped in threes with commas.
        QCOMPARE(lineLabelText(1234), QString("Line: 1,234"));
        QCOMPARE(lineLabelText(1234567), QString("Line: 1,234,567"));
        auto w = window("a\nb\nc");
        QCOMPARE(w->lineLabel()->text(), QString("Line: 0"));
        QTextCursor caret = w->textArea()->textCursor();
        caret.setPosition(4);
        w->textArea()->setTextCursor(caret);
        QCOMPARE(w->lineLabel()->text(), QString("Line: 3"));
    }

    // Verify colours the program, lists what a battle would not understand,
    // and a click on a finding selects its line; none of it is a change.
    void verifyColoursAndListsFindings() {
        auto w = window("name Spotter\nstart:\nfly away\nif shield is up beep\ngoto nowhere\nfire weapon ;shoot\n");
        QVERIFY(w->verify());
        QVERIFY(!w->isModified());
        // Offset 0 is "name", coloured as a keyword; offset 5 is "Spotter", left plain.
        QCOMPARE(colourAt(w->textArea(), 0), kKeywordColour);
        QCOMPARE(colourAt(w->textArea(), 5), kPlainColour);
        QCOMPARE(colourAt(w->textArea(), static_cast<int>(w->text().indexOf(";shoot"))), kCommentColour);
        QListWidget* panel = w->findings();
        QVERIFY(panel->isVisibleTo(w.get()));
        QStringList shown;
        for (int i = 0; i < panel->count(); ++i) shown << panel->item(i)->text();
        QCOMPARE(
            shown,
            (QStringList{"3: Unrecognized command: fly away", "4: IF statement missing THEN: if shield is up beep",
                         "5: goto to a missing label: goto nowhere", "6: Unrecognized command: fire weapon ;shoot"}));
        // Item 2 is the line-5 finding. Showing it selects that line without its newline and moves
        // the line label.
        w->showFinding(panel->item(2));
        QCOMPARE(w->textArea()->textCursor().selectedText(), QString("goto nowhere"));
        QCOMPARE(w->lineLabel()->text(), QString("Line: 5"));
        // A real click on the panel does the same as showFinding; neither selection counts as a
        // change.
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier,
                          panel->visualItemRect(panel->item(0)).center());
        QCOMPARE(w->textArea()->textCursor().selectedText(), QString("fly away"));
        QVERIFY(!w->isModified());

        w->textArea()->setPlainText("beep\n");
        w->verify();
        QCOMPARE(panel->count(), 1);
        QCOMPARE(panel->item(0)->text(), QString("No problems found."));
        // The "No problems found." item has no line, and showing it must leave the window as it
        // is.
        w->showFinding(panel->item(0));  // nothing to select
    }

    // A block left open is a finding; what Verify found goes as soon as the text changes.
    void editingClearsTheFindings() {
        auto w = window("if shield is up then\nbeep\n");
        QVERIFY(w->verify());
        QListWidget* panel = w->findings();
        QCOMPARE(panel->count(), 1);
        QCOMPARE(panel->item(0)->text(), QString("1: IF block never closed (no END IF): if shield is up then"));
        w->textArea()->moveCursor(QTextCursor::End);
        // Any edit empties and hides the panel at once, before the next Verify.
        QTest::keyClicks(w->textArea(), "end if");
        QCOMPARE(panel->count(), 0);
        QVERIFY(!panel->isVisibleTo(w.get()));
        QVERIFY(w->verify());
        QCOMPARE(panel->item(0)->text(), QString("No problems found."));
    }

    // Closing the window while Verify serves the user interface ends it.
    void closingStopsVerify() {
        auto w = window("beep\nbeep\nbeep\n");
        // A zero-delay timer fires only once Verify runs the event loop, so the window closes
        // while Verify is still running.
        QTimer::singleShot(0, w.get(), [&] { w->close(); });
        QVERIFY(!w->verify());
        // The third "beep" starts at offset 10. It stays plain because colouring stopped when the
        // window closed.
        QCOMPARE(colourAt(w->textArea(), 10), kPlainColour);
        QVERIFY(!w->verify());  // a closed window does not verify again
    }

    // Typing while Verify serves the user interface is a change like any other.
    void typingWhileVerifying() {
        auto w = window("beep\nbeep\n");
        // The cursor is at 0, so the "x" lands in front. Verify still returns true, and the insert
        // counts as a change.
        QTimer::singleShot(0, w.get(), [&] { w->textArea()->textCursor().insertText("x"); });
        QVERIFY(w->verify());
        QVERIFY(w->isModified());
        QCOMPARE(w->text(), QString("xbeep\nbeep\n"));
    }

    // A window deleted while it is being coloured stops without touching itself.
    void deletedWhileVerifying() {
        // The window is made with new because the timer deletes it. QPointer becomes null on that
        // deletion, which the last check reads.
        QPointer<ProgramWindow> w = new ProgramWindow(*context_, kUntitled, "beep\nbeep\nbeep\nbeep\n");
        QTimer::singleShot(0, w, [&] { delete w.data(); });
        QVERIFY(!w->verify());
        QVERIFY(w.isNull());
    }

    void printsThroughTheSpoolFile() {
        auto w = window("name Printed\nbeep", path("printed.ai"));
        // Setting a PDF path makes the scripted print dialog choose PDF output.
        script_.pdf = path("out.pdf");
        w->print();
        QCOMPARE(script_.log, QStringList{});
        QVERIFY(readAll(path("out.pdf")).startsWith("%PDF"));
        // The spool file in home holds the text with CRLF line ends and a final CRLF, so "name
        // Printed\nbeep" becomes "name Printed\r\nbeep\r\n".
        QCOMPARE(readAll(path(kPrintSpool)), QByteArray("name Printed\r\nbeep\r\n"));
    }

    void printFailureIsReported() {
        auto w = window("beep");
        // The directory does not exist, so QPainter cannot begin. The warning it prints is
        // expected, and the window reports kPrintError.
        script_.pdf = path("no/such/dir/out.pdf");
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        w->print();
        QCOMPARE(script_.log, QStringList{QString("message: ") + kPrintError});
        script_.pdf.clear();  // no printer chosen: nothing happens
        w->print();
        QCOMPARE(script_.log.size(), 1);
    }

    // Text of "Access denied..." disables the Save button. save() then returns false without
    // opening any dialog.
    void accessDeniedCannotBeSaved() {
        auto w = window("Access denied...");
        QVERIFY(!w->canSave());
        QVERIFY(!w->findChild<QPushButton*>("save")->isEnabled());
        QVERIFY(!w->save());
        QCOMPARE(script_.log, QStringList{});
    }
};

// Builds the application object and runs every private slot. init runs before each one.
QTEST_MAIN(ProgramWindowTest)
#include "editor_program_window_test.moc"
