// "Export as web page" of the viewer: the battle on show is written as its
// page under the script's name; nothing is written when the file is no
// battle script or there is no place to write, and the status bar says which.
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "script_fixture.h"
#include "web_page_export.h"

namespace {

std::string readText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class WebPageExportTest : public QObject {
    Q_OBJECT

private slots:
    void writesThePageOfTheBattleOnShow_data() {
        QTest::addColumn<bool>("battle");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("said");
        QTest::newRow("a battle") << true << "out/duel.html" << "Exported";
        QTest::newRow("not a battle script") << false << "out/duel.html" << "Could not write";
        QTest::newRow("no such folder") << true << "missing/duel.html" << "Could not write";
    }
    void writesThePageOfTheBattleOnShow() {
        QFETCH(bool, battle);
        QFETCH(QString, page);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("out"));
        zentq3d::test::ScriptFixture f;
        f.unit(0, 4, 3, 3).unit(1, 40, 27, 1).record('C', 0, 'F', 4, 3).click().finalScores(5);
        const std::string text = battle ? f.text() : std::string("3D Battle Script File\r\n");
        const QString script = dir.filePath("Grand Duel.r3d");
        std::ofstream(script.toStdString(), std::ios::binary) << text;
        const QString target = dir.filePath(page);
        const QString status = zentq3d::writeWebPage(script, target);
        QVERIFY2(status.startsWith(said), qPrintable(status));
        const bool written = said == "Exported";
        QCOMPARE(QFile::exists(target), written);
        if (written) QVERIFY(readText(target).find("<title>Grand Duel</title>") != std::string::npos);
    }
};

QTEST_MAIN(WebPageExportTest)
#include "web_page_export_test.moc"
