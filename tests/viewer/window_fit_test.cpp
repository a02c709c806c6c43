// The viewer's window as the game starts it and as a player reads it: it
// opens maximised with the focus, the event log numbers clicks as the
// narrative does, a script cut off in a click says where it stops instead of
// counting past its end, the unit table shows every column whole, and the
// camera comes back to the whole arena on "R" and when following stops.
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "arena_view.h"
#include "event_log.h"
#include "event_log_model.h"
#include "main_window.h"
#include "playback.h"
#include "scene_builder.h"
#include "script_fixture.h"
#include "unit_panel.h"

using namespace zentq3d;

namespace {

// Unit 0 fires in the first click and dies in the third; unit 1 self-destructs in the second.
test::ScriptFixture shortBattle() {
    test::ScriptFixture f;
    f.unit(0, 5, 5, 2).unit(1, 9, 5, 4).unit(2, 20, 20, 1);
    f.record('C', 0, 'C', 5, 5).click();
    f.record('C', 1, 'Z', 9, 5).click();
    f.record('C', 0, 'U', 5, 5).click();
    return f.finalScores(5);
}

QString write(const QTemporaryDir& dir, const QString& name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(text));
    return path;
}

QStringList logLines(MainWindow& w) {
    QAbstractItemModel* entries = w.eventLog()->list()->model();
    QStringList lines;
    for (int r = 0; r < entries->rowCount(); ++r) lines << entries->index(r, 0).data().toString();
    return lines;
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsMaximisedWithTheFocus();
    void logNumbersClicksAsTheNarrativeDoes();
    void cutScriptSaysWhereItStops();
    void unitTableShowsEveryColumnWhole();
    void cameraReturnsToTheWholeArena();

private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

void WindowFitTest::init() { window_ = std::make_unique<MainWindow>(false); }

void WindowFitTest::cleanup() { window_.reset(); }

void WindowFitTest::startsMaximisedWithTheFocus() {
    window_->showAsStarted();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(window_->windowState() & Qt::WindowMaximized);
    QVERIFY(window_->isActiveWindow());
}

void WindowFitTest::logNumbersClicksAsTheNarrativeDoes() {
    window_->show();
    QVERIFY(window_->openFile(write(dir_, "3DBattle.dat", shortBattle().text())));
    const QStringList lines = logLines(*window_);
    // The narrative tells the first click's doings as "Click: 0" and the
    // third's as "Click: 2".
    QVERIFY2(lines.contains("Click 0  01 tank1 fires its weapon facing east"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("Click 1  02 tank2 self destructs"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("Click 2  01 tank1 is destroyed: a memorial flag marks (5, 5)"), qPrintable(lines.join('\n')));
}

void WindowFitTest::cutScriptSaysWhereItStops() {
    std::string text = shortBattle().text();
    text.resize(text.find("T 3 C 0  3\r\n"));  // the third click's records without its mark
    const ScriptModel m = ScriptModel::fromText(text);
    QCOMPARE(m.clickCount(), 2);
    QCOMPARE(m.kindOf(m.lastStep()), StepKind::Partial);
    Moment moment;
    moment.step = m.lastStep();
    const Scene scene = buildScene(m, m.stateAt(moment.step - 1), m.stateAt(moment.step), moment);
    QVERIFY2(!scene.caption.contains("Click 3"), qPrintable(scene.caption));
    QVERIFY2(scene.caption.contains("2 of 2") && scene.caption.contains("breaks off"), qPrintable(scene.caption));
}

void WindowFitTest::unitTableShowsEveryColumnWhole() {
    window_->resize(1280, 1024);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(window_->openFile(write(dir_, "3DBattle.dat", shortBattle().text())));
    window_->playback()->seek(window_->playback()->lastStep());
    QApplication::processEvents();
    UnitPanel* table = window_->unitPanel();
    const QFontMetrics fm(table->font());
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) columns += table->columnWidth(c);
    QVERIFY2(columns <= table->viewport()->width(),
             qPrintable(QString("%1 px of columns in %2 px").arg(columns).arg(table->viewport()->width())));
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString text = table->item(row, c)->text();
            QVERIFY2(fm.horizontalAdvance(text) < table->columnWidth(c), qPrintable(text + " is cut"));
        }
    }
    QCOMPARE(table->item(1, table->columnCount() - 1)->text(), QString("self destructed"));
}

void WindowFitTest::cameraReturnsToTheWholeArena() {
    window_->resize(1280, 1024);
    window_->show();
    QVERIFY(window_->openFile(write(dir_, "3DBattle.dat", shortBattle().text())));
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QApplication::processEvents();
    Camera& camera = window_->arenaView()->camera();
    const auto sameView = [&camera](const Camera& other) { return camera.view() == other.view(); };
    Camera fitted = camera;

    window_->selectUnit(0);
    window_->setFollowing(true);
    window_->playback()->seek(1);
    QVERIFY(!sameView(fitted));
    window_->setFollowing(false);
    QVERIFY2(sameView(fitted), "following off leaves the camera near the unit");

    camera.orbit({120, -40});
    camera.zoom(3);
    QVERIFY(!sameView(fitted));
    QTest::keyClick(window_.get(), Qt::Key_R);
    QVERIFY2(sameView(fitted), "R does not bring the whole arena back");
}

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
