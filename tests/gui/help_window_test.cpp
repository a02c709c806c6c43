// The language reference window: every table-of-contents entry jumps to its
// heading, Find walks on and starts again from the top, and Print prints the
// document or the selection.
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "help/file_paths.h"
#include "help/help_contents.h"
#include "help/help_window.h"

using namespace zentrik::gui;

namespace {

std::filesystem::path gameDirectory() { return zentrik::gui::filePath(ZENTRIK_GAME_DIR); }

QString caretBlock(QTextEdit* view) { return view->textCursor().block().text(); }

// When the caret holds a selection, the print range is set to Selection before printTo, so the PDF
// holds only that part. An empty array is returned when no file was written.
QByteArray printed(HelpWindow& help, const QString& file) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (help.view()->textCursor().hasSelection()) printer.setPrintRange(QPrinter::Selection);
    help.printTo(printer);
    QFile pdf(file);
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void languageReferenceJumps_data() {
        QTest::addColumn<QString>("entry");
        for (const char* entry : kLanguageReferenceContents) QTest::newRow(entry) << QString(entry);
    }
    // The window is sized and shown so scrolling and cursor geometry are real. After the jump the
    // caret sits in the entry's heading block, and lastFound is one past the caret position.
    void languageReferenceJumps() {
        QFETCH(QString, entry);
        HelpWindow help(gameDirectory());
        help.resize(700, 600);
        help.show();
        QCOMPARE(help.windowTitle(), QString("Quellish"));
        QCOMPARE(help.contents()->currentText(), QString("Table of contents"));
        emit help.contents()->activated(help.contents()->findText(entry));
        QCOMPARE(caretBlock(help.view()), entry);
        QCOMPARE(help.lastFound(), help.view()->textCursor().position() + 1);
        // The focus check is skipped when the application has no focus window, where no widget can
        // hold focus.
        QVERIFY(help.view()->hasFocus() || !QApplication::focusWindow());
        // The heading stands at the top of the view unless the document ends first.
        const QScrollBar* bar = help.view()->verticalScrollBar();
        // At the end of the scroll range the heading cannot reach the top, so the 40-pixel check
        // only applies while the bar can still move down.
        if (bar->value() < bar->maximum()) QVERIFY(help.view()->cursorRect().top() < 40);
    }

    // Find walks through every place and, after one search that finds
    // nothing, starts again from the top.
    void findWalksOnAndStartsAgain() {
        HelpWindow help(gameDirectory());
        const QString text = help.view()->document()->toPlainText();
        const QString wanted = "scan forward";
        QList<int> places;
        // Each search restarts one character after the last match, so every occurrence,
        // overlapping ones included, is listed in order.
        for (auto at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1)) places << int(at);
        QVERIFY(places.size() > 3);
        help.contents()->setEditText(wanted);
        for (int place : places) {
            QVERIFY(help.find());
            QCOMPARE(help.view()->textCursor().selectionStart(), place);
            QCOMPARE(help.view()->textCursor().selectedText(), wanted);
        }
        // Once the last place is passed, one find fails and resets lastFound to 0. The next find
        // starts from the top again and lands on the first place.
        QVERIFY(!help.find());
        QCOMPARE(help.lastFound(), 0);
        QVERIFY(help.find());
        QCOMPARE(help.view()->textCursor().selectionStart(), places.first());
        help.contents()->setEditText("Scan Forward");  // case counts
        QVERIFY(!help.find());
        help.contents()->setEditText("Table of contents");  // the list's own prompt is not in the document
        QVERIFY(!help.find());
    }

    // A jump sets the place Find continues from.
    void findContinuesAfterAJump() {
        HelpWindow help(gameDirectory());
        QVERIFY(help.jumpTo("2.10 Weapons Control"));
        const int heading = help.lastFound();
        help.contents()->setEditText("fire weapon");
        QVERIFY(help.find());
        const int found = help.view()->textCursor().selectionStart();
        QVERIFY(found >= heading);
        // Find after a jump lands on the first occurrence at or after the heading's offset.
        QCOMPARE(help.view()->document()->toPlainText().indexOf("fire weapon", heading), found);
        // The button named "find" does the same as find() and moves past the previous match.
        help.findChild<QPushButton*>("find")->click();
        QVERIFY(help.view()->textCursor().selectionStart() > found);
    }

    void missingDocument() {
        QTemporaryDir empty;
        // A directory without the reference file gives an empty document, where jumps and finds
        // fail and lastFound stays 0.
        HelpWindow help(zentrik::gui::filePath(empty.path()));
        QVERIFY(help.view()->document()->isEmpty());
        QVERIFY(!help.jumpTo("2.3 Debugging"));
        QCOMPARE(help.lastFound(), 0);
        help.contents()->setEditText("scan");
        QVERIFY(!help.find());
    }

    void printsTheDocumentOrTheSelection() {
        QTemporaryDir dir;
        HelpWindow help(gameDirectory());
        const QByteArray whole = printed(help, dir.filePath("whole.pdf"));
        QVERIFY(whole.startsWith("%PDF"));
        help.contents()->setEditText("2.7 Randomizing Units AI");
        QVERIFY(help.find());
        const QByteArray selection = printed(help, dir.filePath("selection.pdf"));
        QVERIFY(selection.startsWith("%PDF"));
        // Counting "/Type /Page" objects in the PDFs shows the selection printed fewer pages than
        // the whole document.
        QVERIFY(selection.count("/Type /Page\n") < whole.count("/Type /Page\n"));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
