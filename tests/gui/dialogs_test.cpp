// The main window's own dialogs wear the game's dark theme: the file dialog
// of Load Scenario shows its list dark with light names, fits the window and
// gives the file names their room.

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "editor/editor_dialogs.h"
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

    // Every file dialog of the game: its tool buttons show their icons whole
    // (not squeezed to a dot by the theme's padding) and the size column shows
    // the sizes in full.
    void everyFileDialogShowsItsIconsAndSizes_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("open") << "open";
        QTest::newRow("save") << "save";
        QTest::newRow("editor Save As") << "editor";
    }
    void everyFileDialogShowsItsIconsAndSizes() {
        QFETCH(QString, which);
        Game game([&](GameDirectory& dir) { writeFile(dir / "big.ai", std::string(2200, 'x')); });
        game.window->resize(1280, 1024);
        game.window->show();
        QtDialogs dialogs(game.window.get());
        const QString home = QString::fromStdString(game.dir.path().string());
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QList<QToolButton*> buttons = dialog->findChildren<QToolButton*>();
            QVERIFY(buttons.size() >= 4);
            for (QToolButton* button : buttons) {
                if (!button->isVisible()) continue;
                QVERIFY2(drawnIconWidth(button) >= 8, qPrintable(button->objectName()));
            }
            auto* files = dialog->findChild<QTreeView*>("treeView");
            QVERIFY(files);
            QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
            QTRY_VERIFY(files->header()->sectionSize(1) >= files->sizeHintForColumn(1));
            inspected = true;
            dialog->reject();
        });
        if (which == "open") dialogs.chooseFile("Open", home, "A.I. files (*.ai)");
        else if (which == "save") dialogs.chooseSaveFile("Save", home + "/new.ai", "A.I. files (*.ai)");
        else EditorDialogs().saveFile(game.window.get(), home + "/new.ai");
        QVERIFY(inspected);
    }

private:
    // How wide the picture on a tool button is drawn: the columns whose pixels
    // stand out from the button's own ground on their row.
    static int drawnIconWidth(QToolButton* button) {
        const QImage image = button->grab().toImage();
        int left = image.width(), right = -1;
        for (int y = 4; y < image.height() - 4; ++y) {
            const QColor ground = image.pixelColor(4, y);
            for (int x = 5; x < image.width() - 4; ++x) {
                const QColor c = image.pixelColor(x, y);
                const int distance = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                     std::abs(c.blue() - ground.blue());
                if (distance > 90) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right < left ? 0 : right - left + 1;
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
