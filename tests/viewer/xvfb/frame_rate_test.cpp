// The viewer program on a real display, as the game starts it (maximised on
// a 1280 x 1024 screen): while it plays a ten-unit battle it reports the
// frames it draws each second (and, asked, the time each stage of drawing
// a frame takes), and while it stands paused it uses no CPU. The figures are
// printed for the record, never judged: the machine is shared.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "viewer/script_fixture.h"

namespace {

// Ten units drive, turn, fire and launch for 400 clicks.
QString tenUnitBattle(const QTemporaryDir& dir) {
    zentq3d::test::ScriptFixture f;
    for (int id = 0; id < 10; ++id) f.unit(id, 4 + 4 * id, 6 + 2 * (id % 5), 2);
    f.put(10, 12, '1').put(11, 12, '1').put(20, 20, 'F').put(30, 8, '9').put(15, 25, 'H').put(16, 25, 'H');
    for (int c = 1; c <= 400; ++c) {
        for (int id = 0; id < 10; ++id) {
            const int column = 4 + 4 * id, row = 6 + 2 * (id % 5);
            const char deeds[] = {'R', 'R', 'C', 'S', 'M', 'K', 'V', 'G'};
            const char deed = deeds[(c + id) % 8];
            f.record('C', id, deed, deed == 'S' ? 1 : column, deed == 'S' ? 0 : row);
            if (deed == 'M') f.record('M', id, 'F', column, row - 1).record('M', id, 'D', column, row - 2);
            if (deed == 'C') f.record('E', id, 'S', column + 1, row);
            f.record('S', id, 'D', 0, c % 40).record('S', id, 'F', 0, 2000 - c);
        }
        f.click();
    }
    const QString path = dir.filePath("3DBattle.dat");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(f.finalScores(10).text()));
    return path;
}

// The CPU seconds the process has used so far.
double cpuSeconds(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / 100.0;  // utime, stime in ticks
}

void stop(QProcess& viewer) {
    viewer.kill();
    viewer.waitForFinished(10000);
}

}  // namespace

class FrameRateTest : public QObject {
    Q_OBJECT

private slots:
    void reportsTheFrameRateWhilePlaying();
    void reportsWhereTheFrameTimeGoes();
    void pausedViewerUsesNoCpu();

private:
    QTemporaryDir dir_;
};

void FrameRateTest::reportsTheFrameRateWhilePlaying() {
    QProcess viewer;
    viewer.start(ZENTQ3D, {tenUnitBattle(dir_), "--play", "--speed", "6", "--fps"});
    QVERIFY(viewer.waitForStarted());
    const QRegularExpression figure("([0-9.]+) frames a second");
    QString err;
    QList<double> figures;
    for (int waited = 0; waited < 120000 && figures.size() < 4; waited += 200) {
        viewer.waitForReadyRead(200);
        err += QString::fromLocal8Bit(viewer.readAllStandardError());
        figures.clear();
        for (auto it = figure.globalMatch(err); it.hasNext();) figures << it.next().captured(1).toDouble();
    }
    stop(viewer);
    QVERIFY2(!figures.isEmpty(), qPrintable("no frame rate reported:\n" + err));
    // The first second includes the start; the last figures are the steady rate.
    qInfo("frames a second while playing ten units: %s", qPrintable(err.trimmed().replace('\n', "; ")));
    QVERIFY(figures.back() > 0);
}

void FrameRateTest::reportsWhereTheFrameTimeGoes() {
    QProcess viewer;
    viewer.start(ZENTQ3D, {tenUnitBattle(dir_), "--play", "--speed", "6", "--pass-times"});
    QVERIFY(viewer.waitForStarted());
    const QRegularExpression report("a frame: (.*) ms\n");
    QString err;
    QStringList reports;
    for (int waited = 0; waited < 120000 && reports.size() < 3; waited += 200) {
        viewer.waitForReadyRead(200);
        err += QString::fromLocal8Bit(viewer.readAllStandardError());
        reports.clear();
        for (auto it = report.globalMatch(err); it.hasNext();) reports << it.next().captured(1);
    }
    stop(viewer);
    QVERIFY2(!reports.isEmpty(), qPrintable("no stages reported:\n" + err));
    qInfo("a frame of ten units, stage by stage: %s", qPrintable(reports.join("; ")));
    // The camera stands: after the first second the still arena is copied, not drawn.
    for (const QString stage : {"still arena copied", "tank shadows", "tanks", "emblems", "glass", "names", "whole frame"})
        QVERIFY2(reports.back().contains(stage), qPrintable(stage + " missing from: " + reports.back()));
}

void FrameRateTest::pausedViewerUsesNoCpu() {
    QProcess viewer;
    viewer.start(ZENTQ3D, {tenUnitBattle(dir_), "--click", "50"});
    QVERIFY(viewer.waitForStarted());
    // Let it start: wait until two whole seconds in a row pass with next to
    // no CPU used (on a busy machine one quiet second may only mean the
    // viewer was not given the processor yet).
    double before = cpuSeconds(viewer.processId());
    for (int waited = 0, quiet = 0; waited < 90 && quiet < 2; ++waited) {
        QTest::qWait(1000);
        const double now = cpuSeconds(viewer.processId());
        quiet = now - before < 0.05 ? quiet + 1 : 0;
        before = now;
    }
    before = cpuSeconds(viewer.processId());
    QTest::qWait(4000);
    const double used = cpuSeconds(viewer.processId()) - before;
    stop(viewer);
    qInfo("CPU used in 4 s paused: %.2f s", used);
    QVERIFY2(used < 0.1, qPrintable(QString("a paused viewer used %1 s of CPU in 4 s").arg(used)));
}

QTEST_MAIN(FrameRateTest)
#include "frame_rate_test.moc"
