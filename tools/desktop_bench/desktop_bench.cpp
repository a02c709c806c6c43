// How fast the desktop game plays a battle, on the bench battle's workload:
// the ten sample programs (the first ten program files of the home, by name)
// on the open field with seed 1. It prints
//   2D: a 2,000-click battle at the fastest speed, from the start button to
//       the battle's end, and how long the window took to answer the clicks
//       on the names button a player makes during it;
//   3D: a 5,000-click battle calculated unseen, against `zentrik-cli battle`
//       playing the same battle, and how long Cancel took to be answered in
//       a second run of it.
// It measures; it never fails on a time. Usage:
//   zentrik_desktop_bench BIN_DIR [2d|3d]...   (under a display: xvfb-run)

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/battle_controller.h"
#include "battle/battle_screen.h"
#include "battle/battle_window_3d.h"
#include "core/battle.h"
#include "core/random.h"
#include "screens/title_screen.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/dialogs.h"
#include "shell/game_session.h"
#include "shell/main_window.h"
#include "widgets/image_button.h"

namespace fs = std::filesystem;
using namespace zentrik;
using namespace zentrik::gui;

namespace {

constexpr int kPrograms = 10;
constexpr const char* kArena = "Open Field";
constexpr uint64_t kSeed = 1;
constexpr int kRunnerRuns = 3;      // the runner's figure is its fastest run
constexpr int kClickEveryMs = 100;  // how often the player clicks during the 2D battle

// Answers every question with no and keeps the messages, so nothing modal stands in the way.
class SilentDialogs : public Dialogs {
public:
    void inform(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    std::optional<QString> chooseFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// A program directory of its own: the build's game files, pictures and sample programs, no viewer.
void copyGameFiles(const fs::path& bin, const fs::path& home) {
    const std::vector<std::string> kept = {".map", ".dat", ".ini", ".bmp", ".wav", ".mid", ".rtf", ".txt", ".ai"};
    for (const fs::directory_entry& entry : fs::directory_iterator(bin))
        if (entry.is_regular_file() &&
            std::find(kept.begin(), kept.end(), entry.path().extension().string()) != kept.end() &&
            entry.path().filename() != "3DBattle.dat" && entry.path().filename() != "settings.dat")
            fs::copy_file(entry.path(), home / entry.path().filename());
    for (const char* folder : {"pictures", "sprites"})
        fs::copy(bin / folder, home / folder, fs::copy_options::recursive);
}

std::vector<std::string> samplePrograms(const fs::path& home) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(home))
        if (entry.path().extension() == ".ai") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    names.resize(std::min<std::size_t>(names.size(), kPrograms));
    return names;
}

struct GameFigures {
    double seconds = 0;
    int clicks = 0;
    std::vector<double> answers;  // milliseconds each click of the player took to be answered
    double cancelAnswer = -1;     // milliseconds from Cancel to the battle's end
};

// The game on its setup screen with the bench roster, ready to start.
class BenchGame {
public:
    BenchGame(const fs::path& home, bool mode3D, int clickLimit) : window_(home) {
        window_.setDialogs(&dialogs_);
        window_.startUp();
        window_.titleScreen()->setupButton()->click();
        SetupScreen& setup = *window_.setupScreen();
        for (const std::string& name : samplePrograms(home)) {
            const auto items = setup.fileList()->findItems(QString::fromStdString(name), Qt::MatchExactly);
            if (items.isEmpty()) continue;
            setup.fileList()->setCurrentItem(items.first());
            setup.addSelectedFile();
        }
        (mode3D ? setup.mode3DButton() : setup.mode2DButton())->click();
        QLineEdit* limit = setup.field("clickLimit")->edit();
        limit->setText(QString::number(clickLimit));
        emit limit->textEdited(limit->text());
        const int map = setup.mapList()->findText(kArena);
        setup.mapList()->setCurrentIndex(map);
        emit setup.mapList()->activated(map);
        window_.battleScreen()->speedControl()->setValue(0);
        // A fixed seed: a program that reseeds from the clock continues the same sequence instead.
        window_.session().battle->random = Random(kSeed);
    }

    // Plays the battle from the start button to its end; `during` runs once it has begun.
    GameFigures play(const std::function<void(GameFigures&)>& during = {}) {
        GameFigures f;
        BattleController& controller = *window_.battleController();
        QElapsedTimer clock;
        QTimer poll;
        bool begun = false;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (controller.running() && !begun) {
                begun = true;
                if (during) during(f);
            }
            if (begun && !controller.running()) {
                poll.stop();
                QApplication::exit(0);
            }
        });
        QTimer::singleShot(0, [&] {
            poll.start();
            clock.start();
            // The battle may run to its end inside the press (a game that plays it in one call).
            window_.setupScreen()->command("start")->click();
            if (!controller.running()) {
                poll.stop();
                QApplication::exit(0);
            }
        });
        QApplication::exec();
        f.seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        f.clicks = window_.session().battle->clickCount;
        return f;
    }

    MainWindow& window() { return window_; }

private:
    SilentDialogs dialogs_;
    MainWindow window_;
};

// A player's click on `button`, delivered through the event queue as a mouse's would be.
void postClick(QWidget* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void bench2D(const fs::path& bin) {
    QTemporaryDir dir;
    const fs::path home = dir.path().toStdString();
    copyGameFiles(bin, home);
    BenchGame game(home, false, 2000);
    QPushButton* names = game.window().battleScreen()->namesButton();
    QElapsedTimer sent;
    bool waiting = false;
    GameFigures* figures = nullptr;
    QObject::connect(names, &QPushButton::clicked, [&] {
        if (!waiting || !figures) return;
        figures->answers.push_back(static_cast<double>(sent.nsecsElapsed()) * 1e-6);
        waiting = false;
    });
    QTimer player;
    player.setInterval(kClickEveryMs);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (waiting || !names->isVisible()) return;
        waiting = true;
        sent.start();
        postClick(names);
    });
    const GameFigures f = game.play([&](GameFigures& now) {
        figures = &now;
        player.start();
    });
    player.stop();
    std::vector<double> answers = f.answers;
    std::sort(answers.begin(), answers.end());
    const double median = answers.empty() ? 0 : answers[answers.size() / 2];
    const double worst = answers.empty() ? 0 : answers.back();
    std::printf("2D battle, fastest speed: %d clicks in %.2f s (%.0f clicks a second)\n", f.clicks, f.seconds,
                f.clicks / f.seconds);
    std::printf("2D battle, the player's clicks: %zu answered, median %.1f ms, slowest %.1f ms\n", answers.size(),
                median, worst);
}

// The runner's wall time for the same battle, fastest of a few runs, and the clicks it played.
std::pair<double, int> runnerBattle(const fs::path& bin, const fs::path& home,
                                    const std::vector<std::string>& programs) {
    QStringList arguments = {"battle",
                             "--home",
                             QString::fromStdString(home.string()),
                             "--map",
                             kArena,
                             "--seed",
                             QString::number(kSeed),
                             "--set",
                             "clickLimit=5000",
                             "--json",
                             QString::fromStdString((home / "bench.json").string())};
    for (const std::string& p : programs) arguments << QString::fromStdString((home / (p + ".ai")).string());
    double best = 0;
    for (int run = 0; run < kRunnerRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        QProcess runner;
        runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        runner.start(QString::fromStdString((bin / "zentrik-cli").string()), arguments);
        runner.waitForFinished(-1);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        if (run == 0 || seconds < best) best = seconds;
    }
    QFile json(QString::fromStdString((home / "bench.json").string()));
    json.open(QIODevice::ReadOnly);
    const QByteArray text = json.readAll();
    const qsizetype at = text.indexOf("\"clicks\":");
    const int clicks = at < 0 ? -1 : text.mid(at + 9, 12).trimmed().split(',').first().toInt();
    return {best, clicks};
}

void bench3D(const fs::path& bin) {
    QTemporaryDir dir;
    const fs::path home = dir.path().toStdString();
    copyGameFiles(bin, home);
    const auto [runner, runnerClicks] = runnerBattle(bin, home, samplePrograms(home));
    GameFigures f;
    int shown = 0;
    {
        BenchGame game(home, true, 5000);
        QObject::connect(game.window().battleController(), &BattleController::clickEnded, [&shown] { ++shown; });
        f = game.play();
    }
    std::printf(
        "3D battle, calculated: %d clicks in %.2f s in the game, %d clicks in %.2f s in zentrik-cli "
        "(%.2f times); progress shown %d times\n",
        f.clicks, f.seconds, runnerClicks, runner, f.seconds / runner, shown);
    // Cancel pressed a quarter of the way through, as a player would on the 3D window.
    BenchGame again(home, true, 5000);
    BattleWindow3D* window3d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<BattleWindow3D*>(w)) window3d = found;
    QElapsedTimer pressed;
    const GameFigures c = again.play([&](GameFigures&) {
        QTimer::singleShot(static_cast<int>(f.seconds * 250), [&] {
            pressed.start();
            emit window3d->cancelRequested();
        });
    });
    std::printf("3D battle, Cancel: answered after %.1f ms, at click %d\n",
                pressed.isValid() ? static_cast<double>(pressed.nsecsElapsed()) * 1e-6 : -1.0, c.clicks);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentrik_desktop_bench BIN_DIR [2d|3d]...\n");
        return 2;
    }
    const fs::path bin = fs::absolute(argv[1]);
    std::vector<std::string> parts(argv + 2, argv + argc);
    if (parts.empty()) parts = {"2d", "3d"};
    for (const std::string& part : parts) {
        if (part == "2d") bench2D(bin);
        if (part == "3d") bench3D(bin);
    }
    return 0;
}
