// The viewer reads regular files only: a device that never ends, a pipe
// nobody writes and a folder are refused at once with a message, and a
// script file is read whole.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QTest>

#include "main_window.h"
#include "script_file.h"
#include "script_fixture.h"

using namespace zentq3d;

// The rows of onlyRegularFilesAreRead check readScriptFile alone, and theWindowSaysWhy checks that
// the same refusal reaches the main window's status bar.
class ScriptFileTest : public QObject {
    Q_OBJECT

private slots:
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void theWindowSaysWhy();
};

// Each row pairs a path with the text the error must contain. An empty message means the read must
// succeed. "missing" is never created, so it reaches the open failure rather than the file-kind
// check.
void ScriptFileTest::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("an endless device") << "/dev/zero" << "is not a regular file";
    QTest::newRow("a pipe with no writer") << "fifo" << "is not a regular file";
    QTest::newRow("a folder") << "folder" << "is not a regular file";
    QTest::newRow("missing") << "missing" << "Cannot open";
    QTest::newRow("a script") << "script" << "";
}

void ScriptFileTest::onlyRegularFilesAreRead() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // A kind that starts with '/' is used as it stands, so "/dev/zero" is read directly. Every
    // other kind names an entry inside the fresh temporary directory.
    QString path = kind.startsWith('/') ? kind : dir.filePath(kind);
    const std::string script = test::ScriptFixture().unit(0, 4, 3, 2).click().text();
    // A plain POSIX open for reading of a pipe with no writer blocks until a writer appears, so
    // this row ends only if the reader turns the pipe away first.
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(kind));
    if (kind == "script") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(script));
    }
    // On success the bytes must match the written script exactly. On refusal the bytes must be
    // empty and the error must carry the row's message.
    const ScriptFile read = readScriptFile(path);
    if (message.isEmpty()) {
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.bytes.toStdString(), script);
    } else {
        QVERIFY2(read.error.contains(message), qPrintable(read.error));
        QVERIFY(read.bytes.isEmpty());
    }
}

// The status text must quote only the file's base name, "zero", not the whole path.
void ScriptFileTest::theWindowSaysWhy() {
    MainWindow window(false);
    QVERIFY(!window.openFile("/dev/zero"));
    QVERIFY2(window.statusText().contains("\"zero\" is not a regular file"), qPrintable(window.statusText()));
}

QTEST_MAIN(ScriptFileTest)
#include "script_file_test.moc"
