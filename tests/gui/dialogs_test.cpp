// The main window's own dialogs wear the game's dark theme: the file dialog
// of Load Scenario shows its list dark with light names, fits the window and
// gives the file names their room.

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "gui_fixture.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void theFileDialogIsDarkAndShowsWholeNames() {
        const QString name = "Duel at dawn in the canyon.scn";
        Game game([&](GameDirectory& dir) { writeFile(dir / name.toStdString(), "title=Duel\r\n"); });
        QVERIFY(game.started);
        QtDialogs dialogs(game.window.get());
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* files = dialog->findChild<QTreeView*>("treeView");
            QVERIFY(files);
            QVERIFY(dialog->width() <= game.window->width());
            QVERIFY(dialog->height() <= game.window->height());
            const QImage list = files->viewport()->grab().toImage();
            QVERIFY(list.pixelColor(list.width() - 4, list.height() - 4).lightness() < 80);
            QVERIFY(files->palette().color(QPalette::Text).lightness() > 150);
            QVERIFY(files->header()->sectionSize(0) >= files->fontMetrics().horizontalAdvance(name));
            inspected = true;
            dialog->reject();
        });
        const std::optional<QString> chosen =
            dialogs.chooseFile("Load Scenario", QString::fromStdString(game.dir.path().string()), "Scenario files (*.scn)");
        QVERIFY(inspected);
        QVERIFY(!chosen);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
