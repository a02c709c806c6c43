/*
 * Runs the program editor as a main window around an MDI area that holds program windows and help
 * windows. A launch reads the configuration and may hand the selected file to an external editor.
 * Otherwise it shows the frame maximised, with the file and the help side by side. Every way of
 * opening a program ends in load, which reads the file with a DialogHost for the password prompt,
 * and then in addProgramWindow. Each window gets a reference to context_, which holds the dialogs
 * (set before these calls dereference them) and the name the dialogs propose.
 */
#include "editor/editor_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "core/host.h"
#include "data/ai_file_list.h"
#include "data/znk_config.h"
#include "editor/busy_pointer.h"
#include "editor/program_text.h"
#include "editor/program_window.h"
#include "help/cp1252.h"
#include "help/file_paths.h"
#include "help/help_window.h"
#include "language/program_loader.h"
#include "shell/theme.h"
#include "util/text_file.h"

namespace zentrik::gui {

namespace {

// The point size of the default print font; setPrintFont can replace the whole font.
constexpr int kPrintPointSize = 10;
// The program window's right edge keeps clear of the frame's edge.
constexpr int kSideBySideGap = 12;

// The password prompt of a protected file, asked through the editor's dialogs
// with the normal pointer.
class DialogHost : public Host {
public:
    // Both the dialogs and the parent are borrowed; load keeps the host only for the length of one
    // file read.
    DialogHost(EditorDialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}

    // Qt keeps a stack of override cursors, so pushing the arrow here and popping it afterwards
    // brings back whatever pointer was set before, such as load's busy pointer. The prompt and the
    // answer cross between CP1252 and QString, and a cancelled prompt passes on as nullopt.
    std::optional<std::string> askLine(const std::string& prompt) override {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const std::optional<QString> entry = dialogs_.askLine(parent_, fromCp1252(prompt));
        QGuiApplication::restoreOverrideCursor();
        if (!entry) return std::nullopt;
        return toCp1252(*entry);
    }

private:
    EditorDialogs& dialogs_;
    QWidget* parent_;
};

// A single '&' in a menu text marks the next letter as its Alt key, so each one is doubled to show
// literally: "C:/A&B.ai" becomes "C:/A&&B.ai", which the menu shows as "C:/A&B.ai".
QString menuCaption(const QString& path) {
    QString caption = path;
    return caption.replace('&', "&&");
}

// The frame's own Close keys close whichever window is active, wherever
// the focus sits; the window's system menu keeps its Close item without the
// keys, which would otherwise make them ambiguous and do nothing.
void leaveCloseKeysToFrame(QMdiSubWindow* window) {
    // Windows without a system menu are left as they are.
    if (window == nullptr || window->systemMenu() == nullptr) return;
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    // Only an item whose shortcut list equals the Close bindings exactly loses its keys; other
    // items keep theirs.
    for (QAction* item : window->systemMenu()->actions())
        if (!item->shortcuts().isEmpty() && item->shortcuts() == closeKeys) item->setShortcuts({});
}

}  // namespace

// area_ is created in the initialiser list so buildMenus can connect to it. The print font
// defaults to the system's fixed-pitch font at 10 points.
EditorFrame::EditorFrame(std::filesystem::path home, QWidget* parent) : QMainWindow(parent), area_(new QMdiArea) {
    context_.home = std::move(home);
    context_.printFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    context_.printFont.setPointSize(kPrintPointSize);
    setWindowTitle("Tank A.I. File Builder");
    setStyleSheet(theme::windowStyleSheet(theme::kWindowFontPixels));
    // With a parent, the frame opens over the same rectangle.
    if (parent != nullptr) setGeometry(parent->geometry());
    area_->setObjectName("area");
    setCentralWidget(area_);
    buildMenus();
    // Activating any window outside the launch pair ends the side-by-side arrangement for good. A
    // null activation, when no window is active, keeps the pair.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        const auto& [help, program] = sideBySide_;
        if (window != nullptr && window != help && window != program) sideBySide_ = {};
    });
}

EditorFrame::~EditorFrame() {
    // The windows go before the context they use.
    delete area_;
}

void EditorFrame::setDialogs(std::unique_ptr<EditorDialogs> dialogs) { context_.dialogs = std::move(dialogs); }

// The Close action lives on the frame itself and not in any menu, so its keys work wherever the
// focus is. Each recent item starts disabled as "(empty)" and captures its own index, and
// recentActions_ uses the same positions as recent_.
void EditorFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    // The usual keys beside the menus' own Alt letters.
    file->addAction("&New", this, &EditorFrame::newProgram)->setShortcut(QKeySequence::New);
    file->addAction("&Open", this, &EditorFrame::openProgram)->setShortcut(QKeySequence::Open);
    file->addAction("&ASCII View", this, &EditorFrame::asciiView);
    file->addAction("E&xit editor", this, &EditorFrame::close)->setShortcut(QKeySequence::Quit);
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts(QKeySequence::Close);
    connect(closeWindow, &QAction::triggered, area_, &QMdiArea::closeActiveSubWindow);
    addAction(closeWindow);
    file->addSeparator();
    for (int i = 0; i < RecentFiles::kSize; ++i) {
        QAction* item = file->addAction(kEmptyRecentFile, this, [this, i] { openRecent(i); });
        item->setEnabled(false);
        recentActions_[static_cast<std::size_t>(i)] = item;
    }
    // The help is a bare menu-bar action and opens a new help window on each trigger.
    menuBar()->addAction("&Quellish Help", this, &EditorFrame::openHelp);
}

// Each launch starts with an empty recent list and menu. It looks for the selected program in the
// tanks directory, while Open and Save use the vexlings directory.
bool EditorFrame::launch(const QString& selectedName) {
    recent_ = RecentFiles{};
    for (QAction* item : recentActions_) {
        item->setText(kEmptyRecentFile);
        item->setEnabled(false);
    }
    const ZnkConfig config = readZnkConfig(context_.home / kConfigFile);
    const std::filesystem::path directory = config.tanksDirectory(context_.home);
    std::filesystem::path file;
    // A selected name "Scout" is looked up as directory/"Scout.ai"; an empty result is handled
    // below as no file.
    if (!selectedName.isEmpty()) file = locateAiFile(directory / filePath(selectedName + ".ai"));

    // The question is asked only when an editor command is configured and not empty.
    if (config.editor && !config.editor->empty() && context_.dialogs->askYesNo(this, kUseExternalEditor)) {
        const QString command = fromCp1252(*config.editor);
        // Once the external editor has started, false tells the caller to keep the frame hidden.
        // If it fails to start, a message is shown and the frame opens anyway.
        if (startExternalEditor(command, file)) return false;
        context_.dialogs->showMessage(this, "Unable to start the external editor: " + command);
    }

    showMaximized();
    activateWindow();
    // With no file, the dialogs are proposed the tanks directory with a trailing slash.
    context_.dialogName = file.empty() ? pathText(directory) + "/" : pathText(file);
    if (file.empty()) return true;
    const QString path = pathText(file);
    remember(path);
    // The pair is recorded only after both windows are open. Each activation during their opening
    // would otherwise clear a pair that was set earlier.
    ProgramWindow* program = load(path);
    HelpWindow* help = openHelp();
    sideBySide_ = {qobject_cast<QMdiSubWindow*>(help->parentWidget()),
                   qobject_cast<QMdiSubWindow*>(program->parentWidget())};
    // Arranged now at the current size, and again from resizeEvent once the maximised size takes
    // effect.
    arrangeSideBySide();
    return true;
}

// A command naming an existing file is the program itself, so a path with spaces needs no quoting.
// Otherwise it is split like a command line: "ed -n" gives the program "ed" and the arguments
// ["-n"], and the file is appended as a further argument. A command that splits into nothing
// fails.
bool EditorFrame::startExternalEditor(const QString& command, const std::filesystem::path& file) {
    // The program and its own arguments come from the configuration; the
    // file is one more argument of its own, never passed through a shell,
    // so no file name can change the command.
    QStringList arguments;
    QString program = command;
    if (!QFileInfo(command).isFile()) {
        arguments = QProcess::splitCommand(command);
        if (arguments.isEmpty()) return false;
        program = arguments.takeFirst();
    }
    if (!file.empty()) arguments.append(pathText(file));
    return context_.dialogs->startProgram(program, arguments);
}

// The QPointers turn null when a window is deleted, so closing either window of the pair stops the
// arrangement.
void EditorFrame::arrangeSideBySide() {
    const auto& [help, program] = sideBySide_;
    if (!help || !program) return;
    const QSize size = area_->viewport()->size();
    // With a viewport 1000 pixels wide, the help window takes x 0 to 499 and the program window
    // starts at x 500 with a width of 488.
    const int half = size.width() / 2;
    help->setGeometry(0, 0, half, size.height());
    program->setGeometry(half, 0, half - kSideBySideGap, size.height());
}

// A new window takes its place in the frame's cascade but never reaches
// past the frame: larger than the room, it is made as large as the room.
void EditorFrame::keepInside(QMdiSubWindow* window) {
    const QSize room = area_->viewport()->size();
    // An empty viewport, as before the frame is shown, leaves the window where it is.
    if (window == nullptr || room.isEmpty()) return;
    const QSize size = window->size().boundedTo(room);
    QPoint at = window->pos();
    at.setX(std::clamp(at.x(), 0, room.width() - size.width()));
    at.setY(std::clamp(at.y(), 0, room.height() - size.height()));
    window->setGeometry(QRect(at, size));
}

void EditorFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The frame reaches its maximised size only after it is shown; the two
    // windows of the launch follow its size until another window is opened
    // or chosen.
    QTimer::singleShot(0, this, &EditorFrame::arrangeSideBySide);
}

// put returns the menu position the path occupies, and only that item's text and state are
// updated.
void EditorFrame::remember(const QString& path) {
    const int position = recent_.put(path);
    QAction* item = recentActions_[static_cast<std::size_t>(position)];
    item->setText(menuCaption(path));
    item->setEnabled(true);
}

// The dialog name becomes the untitled name, which the next Open keeps only if it contains ".ai".
ProgramWindow* EditorFrame::newProgram() {
    context_.dialogName = kUntitled;
    ProgramWindow* window = addProgramWindow(kUntitled, QString());
    // A new program is for writing: a window of a good size, the caret in its text.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        const QSize room = area_->viewport()->size();
        // At least two thirds of the room's width and three quarters of its height: in a room of
        // 1200×800, a smaller window grows to 800×600.
        sub->resize(std::max(sub->width(), room.width() * 2 / 3), std::max(sub->height(), room.height() * 3 / 4));
        keepInside(sub);
    }
    window->textArea()->setFocus(Qt::OtherFocusReason);
    return window;
}

// The last dialog name is reused only when it contains ".ai" in any case. A relative name is
// placed in the vexlings directory, and an absolute name is kept. A cancelled dialog returns null
// and leaves the dialog name as it was.
ProgramWindow* EditorFrame::openProgram() {
    const std::filesystem::path directory = readZnkConfig(context_.home / kConfigFile).vexlingsDirectory(context_.home);
    QString name = context_.dialogName;
    if (!name.toLower().contains(".ai")) name.clear();
    const QString proposed = filePath(name).is_absolute() ? name : pathText(directory / filePath(name));
    const QString chosen = context_.dialogs->openFile(this, proposed);
    if (chosen.isEmpty()) return nullptr;
    context_.dialogName = chosen;
    return openFile(chosen);
}

// The path goes into the recent list before it is loaded.
ProgramWindow* EditorFrame::openFile(const QString& path) {
    remember(path);
    if (path.isEmpty()) return nullptr;
    return load(path);
}

// Reopening a recent file does not pass through remember, so the recent order stays as it is.
ProgramWindow* EditorFrame::openRecent(int index) {
    if (index < 0 || index >= RecentFiles::kSize) return nullptr;
    const QString path = recent_.at(index);
    if (path.isEmpty()) return nullptr;
    return load(path);
}

// The inner block ends the busy pointer and the password host before the window is built. The
// master password is read from the configuration on every load.
ProgramWindow* EditorFrame::load(const QString& path) {
    std::string text;
    {
        BusyPointer busy;
        DialogHost host(*context_.dialogs, this);
        const std::string masterPassword = readZnkConfig(context_.home / kConfigFile).password();
        text = readProgramForEditor(filePath(path).string(), host, masterPassword);
    }
    return addProgramWindow(path, programTextFromFile(text));
}

// Shows the stored bytes of any chosen file under the heading, one CR LF per line, in a window
// whose Save, Find and Insert are hidden. A file that cannot be read opens an empty view. The
// dialog name is left unchanged.
ProgramWindow* EditorFrame::asciiView() {
    const std::filesystem::path directory = readZnkConfig(context_.home / kConfigFile).vexlingsDirectory(context_.home);
    const QString chosen = context_.dialogs->openFile(this, pathText(directory) + "/");
    if (chosen.isEmpty()) return nullptr;
    QString text;
    if (const std::optional<std::string> stored = readTextFile(filePath(chosen))) {
        std::string shown = kAsciiViewHeading;
        for (const std::string& line : splitLines(*stored)) shown += line + "\r\n";
        text = programTextFromFile(shown);
    }
    return addProgramWindow(chosen, text, true);
}

// Each call opens a new help window. An empty word only opens it.
HelpWindow* EditorFrame::showHelpOn(const QString& word) {
    HelpWindow* help = openHelp();
    if (word.isEmpty()) return help;
    // An editable list takes the word as typed. A fixed list can only select an existing entry,
    // and stays as it is when none matches.
    if (help->contents()->isEditable())
        help->contents()->setEditText(word);
    else
        help->contents()->setCurrentText(word);
    help->find();
    return help;
}

HelpWindow* EditorFrame::openHelp() {
    auto* help = new HelpWindow(context_.home);
    QMdiSubWindow* sub = area_->addSubWindow(help);
    leaveCloseKeysToFrame(sub);
    help->show();
    // Fitted after show, once the window has its cascade position and size.
    keepInside(sub);
    return help;
}

ProgramWindow* EditorFrame::addProgramWindow(const QString& caption, const QString& text, bool asciiView) {
    // The window keeps a reference to context_, which the destructor keeps alive longer than the
    // windows. saved is forwarded as the frame's programSaved, and F1 in the window opens the help
    // on the word at its caret.
    auto* window = new ProgramWindow(context_, caption, text,
                                     asciiView ? ProgramWindow::Kind::AsciiView : ProgramWindow::Kind::Program);
    connect(window, &ProgramWindow::saved, this, &EditorFrame::programSaved);
    connect(window, &ProgramWindow::helpWanted, this, &EditorFrame::showHelpOn);
    QMdiSubWindow* sub = area_->addSubWindow(window);
    leaveCloseKeysToFrame(sub);
    window->show();
    keepInside(sub);
    return window;
}

// The result follows the area's window order and leaves out the help windows; helpWindows does the
// same for the help.
QList<ProgramWindow*> EditorFrame::programWindows() const {
    QList<ProgramWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* w = qobject_cast<ProgramWindow*>(sub->widget())) windows.append(w);
    return windows;
}

QList<HelpWindow*> EditorFrame::helpWindows() const {
    QList<HelpWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* w = qobject_cast<HelpWindow*>(sub->widget())) windows.append(w);
    return windows;
}

void EditorFrame::closeEvent(QCloseEvent* event) {
    // Each program window may refuse through its save question. A refused window stays visible,
    // and that alone keeps the frame open and withholds closed.
    area_->closeAllSubWindows();
    // A window whose changes the player would not let go of keeps the editor open.
    const QList<QMdiSubWindow*> left = area_->subWindowList();
    if (std::any_of(left.begin(), left.end(), [](const QMdiSubWindow* w) { return w->isVisible(); })) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace zentrik::gui
