// The viewer's window driven as a player would, on the offscreen platform
// (so with the painter view): opening scripts good, damaged and foreign,
// playing, pausing, stepping both ways, seeking on the timeline and from the
// event log, narrowing the log, the next event of a unit, the views.
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "arena_view.h"
#include "event_log.h"
#include "event_log_model.h"
#include "main_window.h"
#include "panel_pacer.h"
#include "playback.h"
#include "script_fixture.h"
#include "timeline.h"
#include "unit_panel.h"

using namespace zentq3d;

namespace {

// The window's lastStep is kClicks + 1, because the final scores add a step after the last click.
constexpr int kClicks = 40;

// Three units: unit 0 drives east and shoots unit 1 down at click 20, unit 2
// scans every click and fires a missile at click 10.
zentq3d::test::ScriptFixture battle() {
    zentq3d::test::ScriptFixture f;
    f.unit(0, 5, 5, 2).unit(1, 15, 5, 4).unit(2, 10, 20, 1);
    f.put(8, 8, '1').put(12, 12, 'F').put(6, 6, '9').put(20, 10, 'H');
    int damage = 0;
    // Unit 0's score status equals the click number, so the panel reads "7" at step 7. Each
    // click's records come before f.click() closes it.
    for (int c = 1; c <= kClicks; ++c) {
        // Clicks 1 to 4 give unit 0 an 'F' record at columns 5 to 8.
        if (c <= 4) f.record('C', 0, 'F', 4 + c, 5);
        // Clicks 5, 10, 15 and 20 each add 3 to damage, so unit 1's damage status is 3, 6, 9 and
        // finally 12 at click 20. These four clicks are also the events nextEvent() finds for unit
        // 0.
        if (c >= 5 && c <= 20 && c % 5 == 0) {
            f.record('C', 0, 'C', 9, 5).record('E', 0, 'S', 15, 5);
            damage += 3;
        }
        // Unit 1's 'U' record; from click 21 it gets no status records, through the skip below.
        if (c == 20) f.record('C', 1, 'U', 15, 5);
        // Unit 2's 'S' record at every click is the routine entry the log hides at first; turning
        // routine entries on adds exactly kClicks rows.
        f.record('C', 2, 'S', 6, 0);
        // Unit 2's records span clicks 10 and 11, so the picture at click 10 has something in
        // flight.
        if (c == 10) f.record('C', 2, 'M', 10, 20).record('M', 2, 'F', 10, 19).record('M', 2, 'F', 10, 18);
        if (c == 11) f.record('M', 2, 'F', 10, 17).record('M', 2, 'D', 10, 16);
        for (int id = 0; id < 3; ++id) {
            if (id == 1 && c > 20) continue;
            f.record('S', id, 'S', 0, id == 0 ? c : 0).record('S', id, 'D', 0, id == 1 ? damage : 0);
            // Fuel is 2500 - c, so at click 6 the panel's fuel column reads 2494.
            f.record('S', id, 'F', 0, 2500 - c).record('S', id, 'A', 0, 30).record('S', id, 'B', 0, 1);
            f.record('S', id, 'H', 0, 0);
        }
        f.click();
    }
    // Every unit ends with 77, which the panel shows at the last step and the log reports for unit
    // 1.
    f.finalScores(77);
    return f;
}

// Returns the file's path inside dir for openFile().
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A picture with something drawn in it: many colours, not one sky.
int coloursIn(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

// Returns the first row whose column-0 text contains `text`, or -1; a part of an entry is enough
// to find it.
int rowOfText(QAbstractItemModel* model, const QString& text) {
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString().contains(text)) return r;
    return -1;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAScriptAtItsStart();
    void playsPausesAndStepsBothWays();
    void keysDriveTheReplay();
    void fastReplayPacesTheTables();
    void timelineSeeksAnywhere();
    void eventLogSeeksAndNarrows();
    void nextEventOfThePickedUnit();
    void viewsDrawTheArena();
    void damagedScriptPlaysWhatItHas();
    void foreignFilesGetAClearMessage_data();
    void foreignFilesGetAClearMessage();

private:
    // One directory lives for the whole test object, and init() overwrites the same script file
    // before each test.
    QTemporaryDir dir_;
    QString script_;
    std::unique_ptr<MainWindow> window_;
};

// Runs before each test function, so every test starts with a fresh window and script at step 0.
void MainWindowTest::init() {
    script_ = write(dir_, "3DBattle.dat", QByteArray::fromStdString(battle().text()));
    window_ = std::make_unique<MainWindow>(false);
    // This size makes the timeline wider than the 300 pixels timelineSeeksAnywhere() requires.
    window_->resize(1200, 800);
    window_->show();
}

// The window is destroyed before the next init() makes another.
void MainWindowTest::cleanup() { window_.reset(); }

void MainWindowTest::opensAScriptAtItsStart() {
    QVERIFY(window_->openFile(script_));
    // On the offscreen platform the painter view is used, not an accelerated one.
    QVERIFY(!window_->arenaView()->accelerated());
    QVERIFY(window_->statusText().contains("40 clicks, 3 units"));
    QVERIFY(window_->windowTitle().contains("3DBattle.dat"));
    QCOMPARE(window_->playback()->step(), 0);
    QCOMPARE(window_->playback()->lastStep(), kClicks + 1);  // the final scores close the battle
    QCOMPARE(window_->unitPanel()->rowCount(), 3);
    QCOMPARE(window_->unitPanel()->item(0, 0)->text(), QString("01 tank1"));
    QCOMPARE(window_->unitPanel()->item(0, 1)->text(), QString("–"));  // no figures before the first click
}

void MainWindowTest::playsPausesAndStepsBothWays() {
    QVERIFY(window_->openFile(script_));
    Playback* p = window_->playback();
    window_->setSpeed(6);
    p->play();
    QVERIFY(p->playing());
    QCOMPARE(p->step(), 1);  // showing the first click
    // At speed 6, one second of advance moves six clicks, from 1 to 7.
    p->advance(1.0);
    QCOMPARE(p->step(), 7);
    QCOMPARE(window_->unitPanel()->item(0, 1)->text(), QString("7"));  // kept up click by click
    // A twentieth of a second leaves playback partway into the next click; pause() then snaps the
    // phase to 1.
    p->advance(0.05);
    QVERIFY(p->phase() > 0 && p->phase() < 1);
    p->pause();
    QVERIFY(!p->playing());
    QCOMPARE(p->phase(), 1.0);
    p->stepForward();
    QCOMPARE(p->step(), 8);
    p->stepBack();
    p->stepBack();
    QCOMPARE(p->step(), 6);
    // The panel shows the figures after the click shown.
    QCOMPARE(window_->unitPanel()->item(0, 1)->text(), QString("6"));
    QCOMPARE(window_->unitPanel()->item(0, 3)->text(), QString("2494"));
    // At click 20 unit 1 has damage 12 and is destroyed; one step back it is not.
    p->seek(20);
    QCOMPARE(window_->unitPanel()->item(1, 2)->text(), QString("12"));
    QVERIFY(window_->unitPanel()->item(1, 7)->text().contains("destroyed"));
    p->stepBack();
    QVERIFY(!window_->unitPanel()->item(1, 7)->text().contains("destroyed"));
    // Played to the end, it stops there; playing again starts over.
    p->play();
    // Advancing far past the end stops at the final-scores step and ends playing.
    p->advance(1000);
    QVERIFY(!p->playing());
    QCOMPARE(p->step(), kClicks + 1);
    QCOMPARE(window_->unitPanel()->item(0, 1)->text(), QString("77"));
    p->play();
    QCOMPARE(p->step(), 1);
    p->pause();

    QComboBox* speed = window_->speedChoice();
    // The speed choices carry their speed as item data, so findData(20.0) selects speed 20.
    speed->setCurrentIndex(speed->findData(20.0));
    QCOMPARE(p->speed(), 20.0);
    QVERIFY(p->summary());  // paused
    p->play();
    QVERIFY(p->summary());  // too fast to follow sight by sight
    window_->setSpeed(2);
    QVERIFY(!p->summary());
    p->pause();
}

void MainWindowTest::fastReplayPacesTheTables() {
    QElapsedTimer clock;
    clock.start();
    QVERIFY(window_->openFile(script_));
    Playback* p = window_->playback();
    window_->setSpeed(100);
    p->play();
    // At speed 100, each 0.05-second advance moves five clicks: 1 + 5 + 5 = 11.
    p->advance(0.05);
    p->advance(0.05);
    QCOMPARE(p->step(), 11);
    // Ten clicks in less than a quarter of a second: the tables wait, but the
    // click under the arena says what the arena's caption says.
    if (clock.elapsed() < PanelPacer::kFastestMilliseconds)
        QVERIFY(window_->unitPanel()->item(0, 1)->text() != QString("11"));
    QCOMPARE(window_->clickShown(), QString("click 11"));
    // Paused there, the tables catch up with the click the arena shows.
    p->pause();
    QCOMPARE(p->step(), 11);
    QTRY_COMPARE_WITH_TIMEOUT(window_->unitPanel()->item(0, 1)->text(), QString("11"), 2000);
}

void MainWindowTest::keysDriveTheReplay() {
    QVERIFY(window_->openFile(script_));
    window_->activateWindow();
    // Key clicks reach the window only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Playback* p = window_->playback();
    QTest::keyClick(window_.get(), Qt::Key_End);
    QCOMPARE(p->step(), kClicks + 1);
    // From the final step kClicks + 1, two Lefts go to kClicks - 1.
    QTest::keyClick(window_.get(), Qt::Key_Left);
    QTest::keyClick(window_.get(), Qt::Key_Left);
    QCOMPARE(p->step(), kClicks - 1);
    QTest::keyClick(window_.get(), Qt::Key_Right);
    QCOMPARE(p->step(), kClicks);
    QTest::keyClick(window_.get(), Qt::Key_Home);
    QCOMPARE(p->step(), 0);
    QTest::keyClick(window_.get(), Qt::Key_Space);
    QVERIFY(p->playing());
    QTest::keyClick(window_.get(), Qt::Key_Space);
    QVERIFY(!p->playing());
    QTest::keyClick(window_.get(), Qt::Key_T);
    QVERIFY(window_->arenaView()->camera().topDown());
}

void MainWindowTest::timelineSeeksAnywhere() {
    QVERIFY(window_->openFile(script_));
    Timeline* t = window_->timeline();
    QVERIFY(t->width() > 300);
    for (int step : {20, 3, 35, 0, kClicks + 1}) {
        // Adding 0.5 rounds xOf() to the nearest pixel. The order of steps tests jumps back and
        // both ends.
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(static_cast<int>(t->xOf(step) + 0.5), t->height() / 2));
        QCOMPARE(window_->playback()->step(), step);
        QCOMPARE(t->step(), step);
    }
}

void MainWindowTest::eventLogSeeksAndNarrows() {
    QVERIFY(window_->openFile(script_));
    EventLog* log = window_->eventLog();
    QListView* list = log->list();
    QAbstractItemModel* entries = list->model();
    // The narrative's click 14 is step 15, which the click below must seek to.
    const int row = rowOfText(entries, "Click 14  01 tank1 fires its weapon facing east");  // the fifteenth click, as the narrative counts
    QVERIFY(row >= 0);
    QVERIFY(rowOfText(entries, "scans forward") < 0);  // routine entries are left out at first
    // The row is scrolled into view first so that its visual rect lies inside the viewport.
    list->scrollTo(entries->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entries->index(row, 0)).center());
    QCOMPARE(window_->playback()->step(), 15);

    // Only the second unit, then its routine doings too.
    log->unitChoice()->setCurrentIndex(log->unitChoice()->findData(1));
    QVERIFY(entries->rowCount() > 0);
    for (int r = 0; r < entries->rowCount(); ++r) QCOMPARE(entries->index(r, 0).data(EventLogModel::UnitRole).toInt(), 1);
    QVERIFY(rowOfText(entries, "is destroyed") >= 0);
    QVERIFY(rowOfText(entries, "End  02 tank2 ends the battle with a score of 77") >= 0);
    log->unitChoice()->setCurrentIndex(log->unitChoice()->findData(2));
    const int notable = entries->rowCount();
    log->routineSwitch()->setChecked(true);
    QCOMPARE(entries->rowCount(), notable + kClicks);  // one scan a click
    // The list keeps up with the click shown.
    window_->playback()->seek(30);
    QCOMPARE(list->currentIndex().data(EventLogModel::StepRole).toInt(), 30);
}

void MainWindowTest::nextEventOfThePickedUnit() {
    QVERIFY(window_->openFile(script_));
    // With no unit picked, nextEvent() does not move and asks for a pick.
    window_->nextEvent();
    QVERIFY(window_->statusText().contains("Pick a unit"));
    window_->selectUnit(0);
    QCOMPARE(window_->unitPanel()->selectedUnit(), 0);
    // Unit 0's 'F' records at clicks 1 to 4 are not counted as events here; the last stop is the
    // final-scores step.
    const int expected[] = {5, 10, 15, 20, kClicks + 1};
    for (int step : expected) {
        window_->nextEvent();
        QCOMPARE(window_->playback()->step(), step);
    }
    // A press past the last event stays at the end and says so.
    window_->nextEvent();
    QCOMPARE(window_->playback()->step(), kClicks + 1);
    QVERIFY(window_->statusText().contains("does nothing more"));
}

void MainWindowTest::viewsDrawTheArena() {
    QVERIFY(window_->openFile(script_));
    window_->playback()->seek(10);
    // Pending events are handled so the view has drawn click 10 before the picture is taken.
    QApplication::processEvents();
    const QImage arena = window_->picture(true);
    QVERIFY(!arena.isNull());
    QVERIFY2(coloursIn(arena) > 200, "the 3D view is nearly blank");
    window_->setTopDown(true);
    QVERIFY(window_->arenaView()->camera().topDown());
    const QImage top = window_->picture(true);
    QVERIFY(coloursIn(top) > 100);
    QVERIFY(top != arena);
    window_->selectUnit(2);
    window_->setFollowing(true);
    QVERIFY(window_->arenaView()->camera().following());
    QVERIFY(window_->picture(true) != top);
    // picture(false) takes the whole window, which is wider than the arena view alone.
    const QImage whole = window_->picture(false);
    QVERIFY(whole.width() > arena.width());
}

void MainWindowTest::damagedScriptPlaysWhatItHas() {
    std::string text = battle().text();
    // Keeps 30 characters past that line of the fixture's text, cutting into click 13.
    text.resize(text.find("T 3 C 0  12\r\n") + 30);  // into click 13
    const QString path = write(dir_, "cut.r3d", QByteArray::fromStdString(text));
    QVERIFY(window_->openFile(path));
    QVERIFY2(window_->statusText().contains("damaged at line"), qPrintable(window_->statusText()));
    QVERIFY(window_->statusText().contains("click 13 (cut short)"));
    QCOMPARE(window_->playback()->lastStep(), 13);
    // Seeking past a cut script clamps to its last step, 13.
    window_->playback()->seek(1000);
    QCOMPARE(window_->playback()->step(), 13);
}

void MainWindowTest::foreignFilesGetAClearMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a program") << QByteArray("name Hunter\r\nscan forward\r\n") << "is not a battle script";
    QTest::newRow("empty") << QByteArray() << "is not a battle script";
    // The first 300 characters of a valid script: a header cut short.
    QTest::newRow("a header cut short") << QByteArray::fromStdString(battle().text().substr(0, 300))
                                        << "header is damaged";
    // The bytes "missing" are a marker, so the test opens a path that was never written.
    QTest::newRow("missing") << QByteArray("missing") << "Cannot open";
}

void MainWindowTest::foreignFilesGetAClearMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = bytes == "missing" ? dir_.filePath("nowhere.dat") : write(dir_, "other.txt", bytes);
    QVERIFY(!window_->openFile(path));
    QVERIFY2(window_->statusText().contains(message), qPrintable(window_->statusText()));
    // After a failed open the view still gives a picture.
    QVERIFY(!window_->picture(true).isNull());
    // A battle already open stays open.
    QVERIFY(window_->openFile(script_));
    QVERIFY(!window_->openFile(path));
    QCOMPARE(window_->playback()->lastStep(), kClicks + 1);
    window_->playback()->seek(5);
    QCOMPARE(window_->playback()->step(), 5);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
