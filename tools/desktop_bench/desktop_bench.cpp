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
//   zentrik_desktop_bench BIN_DIR [2d|3d|shots=FOLDER]...   (under a display: xvfb-run)

#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

// Wall and CPU time (every thread of the process, or its finished children).
struct Time {
    double wall = 0, cpu = 0;
};

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_THREAD) : who_(who), cpu_(cpuSeconds(who)) { wall_.start(); }
    Time elapsed() const { return {static_cast<double>(wall_.nsecsElapsed()) * 1e-9, cpuSeconds(who_) - cpu_}; }

private:
    int who_;
    double cpu_;
    QElapsedTimer wall_;
};

struct GameFigures {
    Time played;      // from the start button until the battle's screen is left
    Time calculated;  // a 3D battle: from the start button until its window closes at the battle's end
    int clicks = 0;
    int shown = 0;                // clicks the screen showed
    std::vector<double> answers;  // milliseconds each click of the player took to be answered
};

// Notes when a window is hidden.
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void()> hidden) : hidden_(std::move(hidden)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) hidden_();
        return false;
    }

private:
    std::function<void()> hidden_;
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
        QLineEdit* limit = setup.field(&zentrik::BattleSettings::clickLimit)->edit();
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
        std::optional<Stopwatch> clock;
        QTimer poll;
        bool begun = false;
        poll.setInterval(1);
        const auto over = [&] {
            f.played = clock->elapsed();
            poll.stop();
            QApplication::exit(0);
        };
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (controller.running() && !begun) {
                begun = true;
                if (during) during(f);
            }
            if (begun && !controller.running()) over();
        });
        HideWatch closed([&] {
            if (clock && f.calculated.wall == 0) f.calculated = clock->elapsed();
        });
        BattleWindow3D* window3d = window3D();
        window3d->installEventFilter(&closed);
        const QMetaObject::Connection shown =
            QObject::connect(&controller, &BattleController::clickEnded, [&f] { ++f.shown; });
        QTimer::singleShot(0, [&] {
            poll.start();
            clock.emplace();
            // The battle may run to its end inside the press (a game that plays it in one call).
            window_.setupScreen()->command("start")->click();
            if (!controller.running()) over();
        });
        QApplication::exec();
        window3d->removeEventFilter(&closed);
        QObject::disconnect(shown);
        f.clicks = window_.session().battle->clickCount;
        return f;
    }

    static BattleWindow3D* window3D() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<BattleWindow3D*>(w)) return found;
        return nullptr;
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
    std::printf("2D battle, fastest speed: %d clicks in %.2f s, %.2f s of CPU (%.0f clicks a second)\n", f.clicks,
                f.played.wall, f.played.cpu, f.clicks / f.played.wall);
    std::printf("2D battle, the player's clicks: %zu answered, median %.1f ms, slowest %.1f ms\n", answers.size(),
                median, worst);
}

// The runner's time for the same battle, fastest of a few runs, and the clicks it played.
std::pair<Time, int> runnerBattle(const fs::path& bin, const fs::path& home, const std::vector<std::string>& programs) {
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
    Time best;
    for (int run = 0; run < kRunnerRuns; ++run) {
        const Stopwatch clock(RUSAGE_CHILDREN);
        QProcess runner;
        runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        runner.start(QString::fromStdString((bin / "zentrik-cli").string()), arguments);
        runner.waitForFinished(-1);
        const Time t = clock.elapsed();
        if (run == 0 || t.wall < best.wall) best.wall = t.wall;
        if (run == 0 || t.cpu < best.cpu) best.cpu = t.cpu;
    }
    QFile json(QString::fromStdString((home / "bench.json").string()));
    if (!json.open(QIODevice::ReadOnly)) return {best, -1};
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
    {
        BenchGame game(home, true, 5000);
        f = game.play();
    }
    std::printf(
        "3D battle, calculated: %d clicks in %.2f s (%.2f s of CPU) in the game, %d clicks in %.2f s "
        "(%.2f s of CPU) in zentrik-cli: %.2f times the runner's time (%.2f of CPU)\n",
        f.clicks, f.calculated.wall, f.calculated.cpu, runnerClicks, runner.wall, runner.cpu,
        f.calculated.wall / runner.wall, f.calculated.cpu / runner.cpu);
    std::printf("3D battle, shown: the progress %d times; the summary on screen after %.2f s\n", f.shown,
                f.played.wall);
    // Cancel pressed a quarter of the way through, as a player would on the 3D window.
    BenchGame again(home, true, 5000);
    std::optional<Stopwatch> pressed;
    const GameFigures c = again.play([&](GameFigures&) {
        QTimer::singleShot(static_cast<int>(f.calculated.wall * 250), [&] {
            pressed.emplace();
            emit BenchGame::window3D()->cancelRequested();
        });
    });
    const double answered = pressed ? pressed->elapsed().wall * 1e3 : -1.0;
    std::printf("3D battle, Cancel: the battle over at click %d and the game back on its screens %.1f ms after it\n",
                c.clicks, answered);
}

// Lets the window paint what it has to.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

// Screenshots of the display (what the X server shows) at fixed clicks of a
// 2D battle at two speeds and of the 3D window, to compare two builds.
void screenshots(const fs::path& bin, const QString& folder) {
    const auto shoot = [&folder](const QString& name) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + ".png"));
    };
    for (const int speed : {0, 4}) {
        QTemporaryDir dir;
        const fs::path home = dir.path().toStdString();
        copyGameFiles(bin, home);
        BenchGame game(home, false, 120);
        game.window().battleScreen()->speedControl()->setValue(speed);
        QObject::connect(game.window().battleController(), &BattleController::clickEnded, [&](int click) {
            if (click == 1 || click == 37 || click == 119) shoot(QString("2d-speed%1-click%2").arg(speed).arg(click));
        });
        game.play();
        settle();
        shoot(QString("2d-speed%1-over").arg(speed));
    }
    QTemporaryDir dir;
    const fs::path home = dir.path().toStdString();
    copyGameFiles(bin, home);
    BenchGame game(home, true, 5000);
    QObject::connect(game.window().battleController(), &BattleController::clickEnded, [&](int click) {
        if (click == 1) shoot("3d-click1");
    });
    game.play();
    settle();
    shoot("3d-over");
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
        if (part.starts_with("shots=")) screenshots(bin, QString::fromStdString(part.substr(6)));
    }
    return 0;
}
