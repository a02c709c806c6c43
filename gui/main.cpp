// zentrik: the desktop game. It plays in its program directory: the one named
// by --home, the directory of the executable in a build tree, or the player's
// own folder when the game is installed.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "core/help_request.h"
#include "core/program_directory.h"
#include "shell/interface_look.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    // When help or a version is asked for, a non-GUI `QCoreApplication` is enough for the parser
    // to print and exit, without needing a display.
    const std::unique_ptr<QCoreApplication> app = zentrik::asksForHelpOrVersion(argc, argv)
                                                      ? std::make_unique<QCoreApplication>(argc, argv)
                                                      : std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Zentrik");
    QApplication::setApplicationVersion(ZENTRIK_VERSION);
    // Closing the window does not end the program; it quits on the window's `programEnded` signal,
    // connected below.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription("A programming game: tank programs fight it out on a 45 x 32 arena.");
    const QCommandLineOption homeOption("home", "Play in the program directory DIR.", "DIR");
    parser.addOption(homeOption);
    const QCommandLineOption cardOption("debug-card",
                                        "Play the battle of the battle card CARD again and debug it.", "CARD");
    parser.addOption(cardOption);
    const QCommandLineOption clickOption(
        "debug-click", "With --debug-card: stand still at the end of click N (0: before the first statement).", "N",
        "0");
    // `--debug-click` defaults to "0", so the number is checked even when no card is given.
    parser.addOption(clickOption);
    const QCommandLineOption textSizeOption(
        "text-size", "Draw the interface's text at PERCENT of its size, 100 to 200.", "PERCENT", "100");
    parser.addOption(textSizeOption);
    const QCommandLineOption contrastOption("high-contrast", "Wear the high-contrast theme.");
    parser.addOption(contrastOption);
    parser.addHelpOption();
    parser.addVersionOption();
    // `process` prints and exits on `--help`, `--version` or an unknown option.
    parser.process(*app);

    std::optional<std::filesystem::path> named;
    // Without `--home`, `named` stays empty and `openProgramDirectory` picks the directory itself.
    if (parser.isSet(homeOption)) named = parser.value(homeOption).toStdString();
    const zentrik::Loaded<std::filesystem::path> home = zentrik::openProgramDirectory(named);
    // A missing or unusable program directory ends the program with status 1 before any window
    // exists.
    if (!home) {
        QMessageBox::critical(nullptr, "Zentrik", QString::fromStdString(home.error().text()));
        return 1;
    }
    QApplication::setWindowIcon(QIcon(QString::fromStdString((*home / "pictures" / "icon.png").string())));
    bool whole = false;
    // `toInt` sets `whole` to false for text such as "3x"; "-1" is a whole number but is rejected
    // by the check below. Either way the program exits with status 2.
    const int click = parser.value(clickOption).toInt(&whole);
    if (!whole || click < 0) {
        QMessageBox::critical(nullptr, "Zentrik", "--debug-click wants a click number, 0 or more.");
        return 2;
    }
    // `whole` is reused; the bounds come from the theme's constants, which the message gives as
    // 100 and 200.
    const int textPercent = parser.value(textSizeOption).toInt(&whole);
    if (!whole || textPercent < zentrik::gui::theme::kSmallestTextPercent ||
        textPercent > zentrik::gui::theme::kLargestTextPercent) {
        QMessageBox::critical(nullptr, "Zentrik", "--text-size wants a percent from 100 to 200.");
        return 2;
    }
    // The look is set before the window is built, so every widget is created with it.
    zentrik::gui::theme::setInterfaceLook({textPercent, parser.isSet(contrastOption)});
    zentrik::gui::MainWindow window(*home);
    // Queued, so the quit happens after the code that emitted the signal has returned to the event
    // loop.
    QObject::connect(&window, &zentrik::gui::MainWindow::programEnded, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A failed start-up returns 1 before the event loop runs.
    if (!window.startUp()) return 1;
    if (parser.isSet(cardOption)) {
        // The battle plays inside the event loop, as one the player starts does.
        const std::filesystem::path card = parser.value(cardOption).toStdString();
        // A zero-delay timer runs the debug session once `exec` has started. Capturing `window` by
        // reference is sound because it lives until `main` returns.
        QTimer::singleShot(0, &window, [&window, card, click] { window.debugFromCard(card, click); });
    }
    // `exec` is static and runs the event loop of the `app` object created above.
    return QApplication::exec();
}
