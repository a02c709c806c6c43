// The debugger's program listing from the keyboard: Tab reaches its gutter,
// which shows the focus ring; arrows, Page keys, Home and End choose a line
// (starting at the line about to run) and Space or Enter asks for that
// line's breakpoint, as a click on its number does.
#include <QSignalSpy>
#include <QtTest>

#include "debugger/program_listing.h"
#include "shell/focus_ring.h"

using namespace zentrik::gui;

class ProgramListingTest : public QObject {
    Q_OBJECT

    static QStringList lines(int count) {
        QStringList text;
        for (int i = 1; i <= count; ++i) text << QString("turn left ; line %1").arg(i);
        return text;
    }

private slots:
    void theGutterTakesTheKeyboard_data() {
        QTest::addColumn<int>("executing");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("line");
        QTest::newRow("Space on the first line") << 0 << QList<int>{Qt::Key_Space} << 1;
        QTest::newRow("from the line about to run") << 5 << QList<int>{Qt::Key_Down, Qt::Key_Return} << 6;
        QTest::newRow("Up stops at line 1") << 2 << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter} << 1;
        QTest::newRow("End, then a page up") << 0 << QList<int>{Qt::Key_End, Qt::Key_PageUp, Qt::Key_Space} << -1;
        QTest::newRow("Down stops at the last line") << 40 << QList<int>{Qt::Key_Down, Qt::Key_Space} << 40;
    }
    void theGutterTakesTheKeyboard() {
        QFETCH(int, executing);
        QFETCH(QList<int>, keys);
        QFETCH(int, line);
        QWidget window;
        auto* listing = new ProgramListing(&window);
        listing->setGeometry(0, 0, 300, 200);
        const FocusRing ring;
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        listing->setLines(lines(40));
        listing->setExecutingLine(executing);

        listing->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), listing->gutter());
        QTRY_COMPARE(ring.target(), listing->gutter());

        QSignalSpy asked(listing, &ProgramListing::gutterClicked);
        for (const int key : keys) QTest::keyClick(listing->gutter(), static_cast<Qt::Key>(key));
        QCOMPARE(asked.count(), 1);
        const int page = asked.first().first().toInt();
        if (line > 0) {
            QCOMPARE(page, line);
        } else {
            // A page up from the last line: a screenful above it, still in view.
            QVERIFY(page > 1 && page < 40);
            const int y = listing->gutterPoint(page).y();
            QVERIFY(y > 0 && y < listing->height());
        }
        QCOMPARE(listing->chosenLine(), page);
        QVERIFY(listing->gutter()->accessibleDescription().startsWith(QString("Line %1").arg(page)));
    }

    // The chosen line says whether a breakpoint sits there.
    void theChosenLineTellsItsBreakpoint() {
        ProgramListing listing;
        listing.setLines(lines(3));
        listing.setBreakpoints({{1, QString()}});
        QVERIFY(listing.gutter()->accessibleDescription().startsWith("Line 1, breakpoint."));
        listing.setBreakpoints({});
        QVERIFY(listing.gutter()->accessibleDescription().startsWith("Line 1."));
        QCOMPARE(listing.gutter()->accessibleName(), QString("Breakpoints"));
    }
};

QTEST_MAIN(ProgramListingTest)
#include "program_listing_test.moc"
