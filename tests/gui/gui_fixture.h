#pragma once
// What the desktop game's tests share: a program directory of their own
// (the build's game files and pictures, no viewer, a few small programs),
// dialogs that answer without a modal box and record what they were asked,
// and a main window started on that directory.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "battle/battle_controller.h"
#include "language/ai_file.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"

namespace zentrik::gui::test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

class GameDirectory {
public:
    GameDirectory() {
        XdgRuntime();
        namespace fs = std::filesystem;
        const fs::path bin = ZENTRIK_BIN_DIR;
        const std::vector<std::string> shipped = {".map", ".dat", ".ini", ".bmp", ".wav", ".mid", ".rtf", ".txt"};
        const std::vector<std::string> written = {"3DBattle.dat", "settings.dat", "print.txt"};
        for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
            const std::string name = entry.path().filename().string();
            const bool wanted = std::find(shipped.begin(), shipped.end(), entry.path().extension().string()) != shipped.end();
            if (entry.is_regular_file() && wanted && std::find(written.begin(), written.end(), name) == written.end())
                fs::copy_file(entry.path(), path() / name);
        }
        for (const char* folder : {"pictures", "sprites"})
            fs::copy(bin / folder, path() / folder, fs::copy_options::recursive);
        // Two small programs: one roams the arena, one stands and looks around.
        writeProgram("runner", {"name Runner", "start:", "move forward", "turn right", "move forward", "goto start"});
        writeProgram("sitter", {"name Sitter", "look:", "scan forward", "goto look"});
    }

    std::filesystem::path path() const { return dir_.path().toStdString(); }
    std::filesystem::path operator/(const std::string& name) const { return path() / name; }

    void writeProgram(const std::string& name, std::initializer_list<std::string> lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        writeFile(path() / (name + ".ai"), currentLayoutBytes(text));
    }

private:
    // Qt wants a private runtime directory; every test gets a fresh one.
    struct XdgRuntime {
        XdgRuntime() {
            static QTemporaryDir runtime;
            QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        }
    };
    QTemporaryDir dir_;
};

// Answers every question at once and remembers it.
class FakeDialogs : public Dialogs {
public:
    QStringList messages, questions, prompts;
    std::deque<bool> answers;                  // yes/no answers in order; "no" when none is left
    std::deque<std::optional<QString>> lines;  // prompt answers in order; cancelled when none is left
    QString pdf;                               // where printouts go; empty cancels the printer choice
    std::deque<QString> files;                 // files chosen in order; cancelled when none is left
    QStringList proposed;                      // the files a save dialog proposed

    void inform(const QString& text) override { messages << text; }
    bool ask(const QString& question) override {
        questions << question;
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> prompt(const QString& question, const QString&) override {
        prompts << question;
        if (lines.empty()) return std::nullopt;
        std::optional<QString> answer = lines.front();
        lines.pop_front();
        return answer;
    }
    bool choosePrinter(QPrinter& printer) override {
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString& offered, const QString& filter) override {
        proposed << offered;
        return chooseFile({}, {}, filter);
    }
    std::optional<QString> chooseFile(const QString&, const QString&, const QString&) override {
        if (files.empty()) return std::nullopt;
        const QString file = files.front();
        files.pop_front();
        return file;
    }
};

// The battle playing, stepped from the event loop, has ended and its screen
// is shown (at once when no battle plays).
inline void waitForBattle(MainWindow& window) {
    BattleController& controller = *window.battleController();
    if (!controller.running()) return;
    QEventLoop played;
    QObject::connect(&controller, &BattleController::played, &played, &QEventLoop::quit);
    QTimer::singleShot(120000, &played, &QEventLoop::quit);
    played.exec();
    QVERIFY2(!controller.running(), "the battle did not end within two minutes");
}

// A game started on its own program directory, as the player sees it after start-up.
struct Game {
    GameDirectory dir;
    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    // `prepare` may change the directory before the game starts.
    template <class Prepare>
    explicit Game(Prepare prepare) {
        prepare(dir);
        window = std::make_unique<MainWindow>(dir.path());
        window->setDialogs(&dialogs);
        started = window->startUp();
    }
    Game() : Game([](GameDirectory&) {}) {}

    bool started = false;
};

}  // namespace zentrik::gui::test
