// zentrik: the desktop game. The program directory is the directory of the
// executable, where every data file of the game lies.

#include <QApplication>
#include <QIcon>

#include "shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zentrik");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/pictures/icon.png"));
    zentrik::gui::MainWindow window(QCoreApplication::applicationDirPath().toStdString());
    QObject::connect(&window, &zentrik::gui::MainWindow::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!window.startUp()) return 1;
    return app.exec();
}
