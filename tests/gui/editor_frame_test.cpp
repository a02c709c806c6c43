// The editor frame: the launch from the title screen (with and without a
// selected program, with an external editor), New and Open, the recent-file
// ring, protected files, the ASCII view, closing, and a whole session from
// typing a program to opening it again.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "core/random.h"
#include "editor/colouring.h"
#include "editor/editor_frame.h"
#include "editor/insert_box.h"
#include "editor/program_window.h"
#include "gui/scripted_dialogs.h"
#include "help/file_paths.h"
#include "help/help_window.h"
#include "language/ai_file.h"
#include "language/master_password.h"

using namespace zentrik::gui;
using zentrik::gui::test::DialogScript;
using zentrik::gui::test::ScriptedDialogs;

namespace {

// Creates or truncates the file; the QFile closes it when it goes out of scope at the end of the
// helper.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The same one-past offset as in the colouring test: charFormat() reads the character before the
// cursor, so this returns the colour of the character at position.
QColor colourAt(QTextEdit* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

}  // namespace

// One object runs every slot, so home_ and its files last across all tests, while init() gives
// each test a new frame, a fresh script and an empty configuration.
class EditorFrameTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    // ScriptedDialogs answers from this script in place of real dialogs: files, answers and lines
    // are taken in order, and log records each dialog as it is shown.
    DialogScript script_;
    std::unique_ptr<EditorFrame> frame_;

    QString path(const QString& name) const { return home_.filePath(name); }
    // Frames built in init() still see later configure() calls, as externalEditor and openDialog
    // rely on, so the configuration is read when launch() or openProgram() runs.
    void configure(const QByteArray& config) { writeFile(path("znk_config.ini"), config); }
    // A program file as the editor saves it.
    void program(const QString& name, const std::string& text) {
        // A fixed seed makes the written file the same on every run; writeAiFile gives a falsy
        // result on success.
        zentrik::Random random(1);
        QVERIFY(!zentrik::writeAiFile(zentrik::gui::filePath(path(name)), text, zentrik::AiLayout::Current, random));
    }
    QStringList recentCaptions() const {
        QStringList captions;
        // One caption per slot, in the order of the ring's slots.
        for (int i = 0; i < RecentFiles::kSize; ++i) captions << frame_->recentAction(i)->text();
        return captions;
    }

private slots:
    void init() {
        script_ = DialogScript{};
        configure("tanks=\r\nvexlings=\r\nSaveAs=\r\neditor=\r\nMasterPassword=\r\n");
        for (const char* file : {"syntax.dat", "help.rtf"})
            QFile::copy(QString(ZENTRIK_GAME_DIR) + "/" + file, path(file));
        frame_ = std::make_unique<EditorFrame>(zentrik::gui::filePath(home_.path()));
        frame_->setDialogs(std::make_unique<ScriptedDialogs>(script_));
    }
    void cleanup() { frame_.reset(); }

    void launchWithoutASelectedProgram() {
        // With no name, launch() opens nothing and asks nothing: every slot shows kEmptyRecentFile
        // and the first slot's action is disabled.
        QVERIFY(frame_->launch(""));
        QVERIFY(frame_->isVisible());
        QCOMPARE(frame_->windowTitle(), QString("Tank A.I. File Builder"));
        QVERIFY(frame_->programWindows().isEmpty());
        QVERIFY(frame_->helpWindows().isEmpty());
        QCOMPARE(recentCaptions(), QStringList(RecentFiles::kSize, kEmptyRecentFile));
        QVERIFY(!frame_->recentAction(0)->isEnabled());
        QCOMPARE(script_.log, QStringList{});
    }

    // The selected program opens beside the language reference.
    void launchWithASelectedProgram() {
        program("hunter.ai", "name Hunter\r\nmove forward\r\n");
        frame_->resize(1200, 800);
        // The name comes without ".ai"; launch() appends it and opens the file from the home
        // directory, showing LF line ends and no final newline.
        QVERIFY(frame_->launch("hunter"));
        const QList<ProgramWindow*> programs = frame_->programWindows();
        QCOMPARE(programs.size(), 1);
        QCOMPARE(programs[0]->caption(), path("hunter.ai"));
        QCOMPARE(programs[0]->text(), QString("name Hunter\nmove forward"));
        QVERIFY(!programs[0]->isModified());
        QCOMPARE(frame_->helpWindows().size(), 1);
        QCOMPARE(frame_->helpWindows()[0]->windowTitle(), QString("Quellish"));
        QCOMPARE(frame_->recentAction(0)->text(), path("hunter.ai"));
        QVERIFY(frame_->recentAction(0)->isEnabled());
        QCOMPARE(frame_->dialogName(), path("hunter.ai"));
        // The wait lets the area lay the windows out before their geometry is read.
        QTest::qWait(1);
        const QRect help = frame_->helpWindows()[0]->parentWidget()->geometry();
        const QRect code = programs[0]->parentWidget()->geometry();
        QCOMPARE(help.topLeft(), QPoint(0, 0));
        QCOMPARE(code.left(), help.right() + 1);
        QCOMPARE(code.height(), help.height());
        // They follow the frame to its full size, until another window opens.
        frame_->resize(1400, 900);
        QTest::qWait(1);
        const int followed = programs[0]->parentWidget()->x();
        // After the resize the program window starts at half the viewport width, so the pair keeps
        // sharing the area half and half.
        QCOMPARE(followed, frame_->area()->viewport()->width() / 2);
        frame_->newProgram();
        frame_->resize(1000, 700);
        QTest::qWait(1);
        // Once newProgram() has added a third window, a further resize leaves the program window
        // where it was.
        QCOMPARE(programs[0]->parentWidget()->x(), followed);
    }

    // The program file is one argument of its own, whatever its name holds.
    void externalEditor_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("plain") << QByteArray("myeditor") << "myeditor" << QStringList{};
        QTest::newRow("with options") << QByteArray("myeditor -n --wait") << "myeditor" << QStringList{"-n", "--wait"};
        QTest::newRow("quoted program") << QByteArray("\"/opt/my editor/run\" -x") << "/opt/my editor/run"
                                        << QStringList{"-x"};
    }
    void externalEditor() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, program);
        QFETCH(QStringList, options);
        this->program("odd name; rm -rf & $x.ai", "beep\r\n");
        configure("editor=" + setting + "\r\n");
        script_.answers << true;
        // Accepting the external editor makes launch() return false and keeps the frame hidden;
        // the only dialog shown is the question.
        QVERIFY(!frame_->launch("odd name; rm -rf & $x"));
        QCOMPARE(script_.log, QStringList{QString("ask: ") + kUseExternalEditor});
        QCOMPARE(script_.program, program);
        QCOMPARE(script_.arguments, options + QStringList{path("odd name; rm -rf & $x.ai")});
        QVERIFY(!frame_->isVisible());
    }

    void externalEditorDeclined() {
        program("hunter.ai", "beep\r\n");
        configure("editor=myeditor\r\n");
        script_.answers << false;
        QVERIFY(frame_->launch("hunter"));
        QVERIFY(script_.program.isEmpty());
        QCOMPARE(frame_->programWindows().size(), 1);
    }

    void externalEditorThatDoesNotStart() {
        configure("editor=myeditor\r\n");
        script_.answers << true;
        // programStarts = false makes the start fail; the frame then reports the command and opens
        // itself as usual.
        script_.programStarts = false;
        QVERIFY(frame_->launch(""));
        QCOMPARE(script_.log.last(), QString("message: Unable to start the external editor: myeditor"));
        QVERIFY(frame_->isVisible());
    }

    void newProgram() {
        ProgramWindow* w = frame_->newProgram();
        QCOMPARE(w->caption(), QString(kUntitled));
        // "[*]" is Qt's placeholder for the modified marker in a window title.
        QCOMPARE(w->windowTitle(), QString(kUntitled) + "[*]");
        QCOMPARE(w->text(), QString());
        QCOMPARE(frame_->dialogName(), QString(kUntitled));
    }

    // However small the frame, every new window, program or help, opens whole inside it.
    void newWindowsOpenInsideTheFrame() {
        // The frame is kept small on purpose: four programs and one help window make five
        // sub-windows, and each must lie wholly inside the viewport.
        frame_->resize(420, 320);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
        for (int i = 0; i < 4; ++i) frame_->newProgram();
        const QList<QAction*> actions = frame_->menuBar()->actions();
        for (QAction* a : actions)
            if (a->text() == "&Quellish Help") a->trigger();
        const QRect room = frame_->area()->viewport()->rect();
        QCOMPARE(frame_->area()->subWindowList().size(), 5);
        for (QMdiSubWindow* sub : frame_->area()->subWindowList())
            QVERIFY2(room.contains(sub->geometry()), qPrintable(sub->windowTitle()));
    }

    // The Close keys close the active window, whether the caret is in a
    // program's text or the focus in the help's list.
    void closeKeysCloseTheActiveWindow() {
        frame_->show();
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        // Both shortcuts are tried in turn, each one on a program's text area and then on the
        // help's contents list; QTRY waits because the closing need not happen at once.
        const QList<QKeyCombination> keys = {Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_F4};
        for (const QKeyCombination key : keys) {
            ProgramWindow* program = frame_->newProgram();
            QTRY_COMPARE(QApplication::focusWidget(), program->textArea());
            QTest::keyClick(program->textArea(), key.key(), key.keyboardModifiers());
            QTRY_VERIFY(frame_->programWindows().isEmpty());
            HelpWindow* help = frame_->showHelpOn("");
            help->contents()->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), help->contents());
            QTest::keyClick(help->contents(), key.key(), key.keyboardModifiers());
            QTRY_VERIFY(frame_->helpWindows().isEmpty());
        }
    }

    // Open starts in the program directory of the configuration; a name that
    // is no program file is not proposed; cancelling changes nothing.
    void openDialog() {
        QDir(home_.path()).mkdir("mine");
        configure("vexlings=mine\r\n");
        frame_->newProgram();
        QVERIFY(!frame_->openProgram());
        // No file is scripted, so openProgram() is cancelled and returns null. The log shows the
        // dialog starting in the configured "mine" folder with the untitled name, and the ring
        // stays empty.
        QCOMPARE(script_.log.last(), "open: " + home_.path() + "/mine/" + kUntitled);
        QCOMPARE(frame_->programWindows().size(), 1);
        QCOMPARE(recentCaptions(), QStringList(RecentFiles::kSize, kEmptyRecentFile));
        frame_->launch("");  // no name: the dialog shows the directory only
        QVERIFY(!frame_->openProgram());
        // After launch("") the dialog path ends at the folder.
        QCOMPARE(script_.log.last(), "open: " + home_.path() + "/mine/");
    }

    void openingSixFiles() {
        QStringList files;
        for (int i = 1; i <= 6; ++i) {
            files << path(QString("bot%1.ai").arg(i));
            program(QString("bot%1.ai").arg(i), "beep\r\n");
            script_.files << files.last();
            QVERIFY(frame_->openProgram());
        }
        // The ring has five slots, so the sixth file takes the slot of the first and the others
        // keep their places: [bot6, bot2, bot3, bot4, bot5].
        QCOMPARE(recentCaptions(), (QStringList{files[5], files[1], files[2], files[3], files[4]}));
        QCOMPARE(frame_->dialogName(), files[5]);
        // A recent file opens again without moving in the ring.
        ProgramWindow* again = frame_->openRecent(2);
        QVERIFY(again);
        QCOMPARE(again->caption(), files[2]);
        QCOMPARE(recentCaptions(), (QStringList{files[5], files[1], files[2], files[3], files[4]}));
        QCOMPARE(frame_->programWindows().size(), 7);
    }

    void sameFileTwice() {
        program("twice.ai", "beep\r\n");
        script_.files << path("twice.ai") << path("twice.ai");
        frame_->openProgram();
        frame_->openProgram();
        // Opening the same file twice fills two slots, because duplicates are not merged.
        QCOMPARE(recentCaptions(), (QStringList{path("twice.ai"), path("twice.ai"), kEmptyRecentFile, kEmptyRecentFile,
                                                kEmptyRecentFile}));
        QCOMPARE(frame_->programWindows().size(), 2);
        // An empty slot opens nothing and returns null, while triggering slot 0 opens the file
        // once more.
        QVERIFY(!frame_->openRecent(3));  // "(empty)"
        frame_->recentAction(0)->trigger();
        QCOMPARE(frame_->programWindows().size(), 3);
    }

    void recentFileCaptionsShowAmpersands() {
        program("a&b.ai", "beep\r\n");
        script_.files << path("a&b.ai");
        frame_->openProgram();
        // The '&' is doubled in the action text so that Qt shows it rather than taking it as a
        // mnemonic; the window opened from it keeps the single '&'.
        QCOMPARE(frame_->recentAction(0)->text(), path("a&&b.ai"));
        frame_->recentAction(0)->trigger();
        QCOMPARE(frame_->programWindows().last()->caption(), path("a&b.ai"));
    }

    void missingFile() {
        script_.files << path("missing.ai");
        ProgramWindow* w = frame_->openProgram();
        // A file that cannot be read still opens a window showing the error text, and it still
        // enters the ring.
        QCOMPARE(w->text(), QString("Error loading file..."));
        QCOMPARE(frame_->recentAction(0)->text(), path("missing.ai"));
    }

    // A protected file asks for its password; its own password, the master
    // password of the configuration, or the built-in one opens it.
    void passwords_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<std::optional<QString>>("entry");
        QTest::addColumn<bool>("opens");
        const std::optional<QString> cancelled;
        // The stored password is "tiger", so " Tiger " only opens the file if case and surrounding
        // blanks are ignored; an empty optional stands for a cancelled prompt.
        QTest::newRow("right, any case and blanks") << QByteArray() << std::optional<QString>(" Tiger ") << true;
        QTest::newRow("wrong") << QByteArray() << std::optional<QString>("lion") << false;
        QTest::newRow("cancelled") << QByteArray() << cancelled << false;
        QTest::newRow("built-in master password") << QByteArray()
                                                  << std::optional<QString>(zentrik::kDefaultMasterPassword) << true;
        QTest::newRow("master password of the setting") << QByteArray("MasterPassword=Falcon\r\n")
                                                        << std::optional<QString>("falcon") << true;
        // Once the configuration names a master password, the built-in one no longer opens the
        // file.
        QTest::newRow("the setting replaces the built-in one")
            << QByteArray("MasterPassword=Falcon\r\n") << std::optional<QString>(zentrik::kDefaultMasterPassword)
            << false;
    }
    void passwords() {
        QFETCH(QByteArray, config);
        QFETCH(std::optional<QString>, entry);
        QFETCH(bool, opens);
        configure(config);
        program("locked.ai", "password tiger\r\nbeep\r\n");
        script_.files << path("locked.ai");
        script_.lines << entry;
        ProgramWindow* w = frame_->openProgram();
        QCOMPARE(script_.log.last(), QString("line: Password required:"));
        QCOMPARE(w->text(), opens ? QString("password tiger\nbeep") : QString("Access denied..."));
        QCOMPARE(w->canSave(), opens);
        // A refused file shows "Access denied..." and cannot be saved, both through canSave() and
        // through the disabled save button.
        QCOMPARE(w->findChild<QPushButton*>("save")->isEnabled(), opens);
    }

    void asciiView() {
        program("shown.ai", "beep\r\n");
        script_.files << path("shown.ai");
        ProgramWindow* w = frame_->asciiView();
        QCOMPARE(w->caption(), path("shown.ai"));
        // After the fixed header comes "<v4ai>", then the encoded bytes of the same text with
        // their first eight bytes dropped, trimmed.
        QCOMPARE(w->text(),
                 QString("This is the encoded ASCII version of the specified A.I. File.\n"
                         "You may cut and paste this data into E-Mail messages etc. for A.I. File distribution.\n\n"
                         "<v4ai>\n") +
                     QString::fromLatin1(zentrik::currentLayoutBytes("beep\r\n").substr(8).c_str()).trimmed());
        QVERIFY(!w->canSave());
        QCOMPARE(recentCaptions(), QStringList(RecentFiles::kSize, kEmptyRecentFile));
        // No file is scripted for the second call, so it is cancelled: it returns null and no
        // window is added.
        QVERIFY(!frame_->asciiView());  // cancelled
        QCOMPARE(frame_->programWindows().size(), 1);
    }

    void helpMenuOpensTheLanguageReference() {
        const QList<QAction*> actions = frame_->menuBar()->actions();
        const auto help = std::find_if(actions.begin(), actions.end(),
                                       [](QAction* a) { return a->text() == "&Quellish Help"; });
        QVERIFY(help != actions.end());
        (*help)->trigger();
        (*help)->trigger();
        // Each trigger opens a window of its own instead of bringing back the one already open.
        QCOMPARE(frame_->helpWindows().size(), 2);
    }

    // Closing the frame closes every window (asking for changed ones) and
    // tells the main window.
    void closingTheFrame() {
        QSignalSpy closed(frame_.get(), &EditorFrame::closed);
        frame_->show();
        // Only the first program has a change, so only one "Save Changes?" is asked; the false
        // answer discards the change and close() still succeeds.
        frame_->newProgram()->textArea()->setPlainText("beep");
        frame_->newProgram();
        frame_->openHelp();
        script_.answers << false;
        QVERIFY(frame_->close());
        QCOMPARE(script_.log, QStringList{"ask: Save Changes?"});
        QCOMPARE(closed.count(), 1);
        // The wait lets the sub-windows be deleted before the area is checked.
        QTest::qWait(1);
        QVERIFY(frame_->area()->subWindowList().isEmpty());
    }

    // A whole session: a new program is typed, completed from the insert box,
    // verified, saved in each layout and opened again with the same text.
    void session_data() {
        QTest::addColumn<QByteArray>("saveAs");
        QTest::newRow("current layout") << QByteArray("");
        // "Low" selects the old file layout; the empty setting keeps the current one.
        QTest::newRow("old layout") << QByteArray("Low");
    }
    void session() {
        QFETCH(QByteArray, saveAs);
        configure("SaveAs=" + saveAs + "\r\n");
        QSignalSpy saved(frame_.get(), &EditorFrame::programSaved);
        ProgramWindow* w = frame_->newProgram();
        for (const char* line : {"name Typist", "~vy = 5", "fire weapon ;shoot"}) {
            QTest::keyClicks(w->textArea(), line);
            QTest::keyClick(w->textArea(), Qt::Key_Return);
        }
        QTest::keyClicks(w->insertBox(), "fi");
        QCOMPARE(w->insertBox()->text(), QString("fire weapon"));
        QCOMPARE(w->insertBox()->selectedText(), QString("re weapon"));
        // Return in the insert box puts the completed entry, with a blank after it, at the end of
        // the text.
        QTest::keyClick(w->insertBox(), Qt::Key_Return);
        QCOMPARE(w->text(), QString("name Typist\n~vy = 5\nfire weapon ;shoot\nfire weapon "));
        w->findChild<QPushButton*>("verify")->click();
        QTRY_COMPARE(colourAt(w->textArea(), 0), kKeywordColour);
        QCOMPARE(colourAt(w->textArea(), 12), kVariableColour);   // ~vy
        QCOMPARE(colourAt(w->textArea(), 16), kKeywordColour);    // =
        QCOMPARE(colourAt(w->textArea(), 32), kCommentColour);    // ;shoot
        QCOMPARE(colourAt(w->textArea(), 39), kKeywordColour);    // fire, with a blank after it
        QCOMPARE(w->findings()->count(), 2);  // "~vy = 5" and the comment after a statement
        script_.files << path("typist.ai");
        // The untitled program asks for a name, which the script supplies; programSaved fires once
        // and the caption becomes that path.
        w->findChild<QPushButton*>("save")->click();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(w->caption(), path("typist.ai"));
        script_.files << path("typist.ai");
        ProgramWindow* again = frame_->openProgram();
        // Reading the file back gives the typed text in either layout.
        QCOMPARE(again->text(), w->text());
    }
};

QTEST_MAIN(EditorFrameTest)
#include "editor_frame_test.moc"
