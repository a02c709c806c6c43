// The viewer's command line: the script it plays (the program directory's
// "3DBattle.dat" unless one is named), --home, and --help and --version
// answered on stdout instead of being taken for a broken command line.
#include <QTest>

#include "viewer_options.h"

using zentq3d::ViewerOptions;

class ViewerOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Sets the version that --version must report, checked below as "9.8".
    void initTestCase() { QCoreApplication::setApplicationVersion("9.8"); }

    // The columns are the arguments after the program name, the expected file and home, whether an
    // answer text is produced, and the expected error. An empty string means none.
    void readsTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing named") << QStringList{} << "" << "" << false << "";
        QTest::newRow("a recording from a file manager")
            << QStringList{"/home/p/Duel.r3d"} << "/home/p/Duel.r3d" << "" << false << "";
        QTest::newRow("--home") << QStringList{"--home", "/games/z"} << "" << "/games/z" << false << "";
        QTest::newRow("--help") << QStringList{"--help"} << "" << "" << true << "";
        QTest::newRow("--version") << QStringList{"--version"} << "" << "" << true << "";
        // With two scripts the first is still kept as the file, and the error is set as well.
        QTest::newRow("two scripts") << QStringList{"a.dat", "b.dat"} << "a.dat" << "" << false
                                     << "Name one script at most.";
        // The error names the option without its leading dashes.
        QTest::newRow("unknown option") << QStringList{"--fly"} << "" << "" << false << "Unknown option 'fly'.";
    }
    void readsTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, home);
        QFETCH(bool, answers);
        QFETCH(QString, error);
        // parseViewerOptions expects the program name first, as in argv, so it is put before each
        // row's arguments.
        const ViewerOptions o = zentq3d::parseViewerOptions(QStringList{"zentq3d"} + arguments);
        QCOMPARE(o.file, file);
        QCOMPARE(o.home, home);
        QCOMPARE(!o.answer.isEmpty(), answers);
        QCOMPARE(o.error, error);
    }

    void helpNamesTheOptionsAndVersionTheNumber() {
        // The help text must show the option with its argument, "--home <DIR>".
        QVERIFY(zentq3d::parseViewerOptions({"zentq3d", "--help"}).answer.contains("--home <DIR>"));
        QVERIFY(zentq3d::parseViewerOptions({"zentq3d", "--version"}).answer.contains("9.8"));
    }
};

QTEST_GUILESS_MAIN(ViewerOptionsTest)
#include "viewer_options_test.moc"
