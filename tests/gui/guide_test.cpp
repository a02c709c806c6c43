// The player's guide screen: the guide is read when the screen opens, an
// entry of the table of contents jumps to the first place its text occurs,
// and the hold text takes the guide's place when the screen closes.

#include <QComboBox>
#include <QTest>
#include <QTextBrowser>

#include "gui_fixture.h"
#include "help/help_contents.h"
#include "screens/guide_screen.h"
#include "screens/title_screen.h"
#include "setup/setup_screen.h"
#include "sound/effect_players.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class GuideTest : public QObject {
    Q_OBJECT
private slots:
    void jumpsToTheFirstPlaceAnEntryOccurs() {
        Game game([](GameDirectory& dir) {
            writeFile(dir / "help2.rtf", "{\\rtf1\\ansi Our Future...\\par Clicks come later.\\par Scoring\\par Clicks\\par}");
            writeFile(dir / "hold.txt", "Closed.");
        });
        MainWindow& w = *game.window;
        QTest::mouseClick(w.titleScreen()->setupButton(), Qt::LeftButton);
        QTest::mouseClick(w.setupScreen()->command("help"), Qt::LeftButton);
        GuideScreen& guide = *w.guideScreen();
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Guide);
        QCOMPARE(guide.contents()->count(), 18);
        QCOMPARE(guide.contents()->currentText(), QString());
        QCOMPARE(guide.contents()->placeholderText(), QString("Table of Contents"));
        QCOMPARE(guide.contents()->toolTip(), QString("Select section to view in the documentation."));

        QSignalSpy sounds(w.effects(), &EffectPlayers::played);
        const QString text = guide.document()->toPlainText();
        emit guide.contents()->activated(guide.contents()->findText("Clicks"));
        // "Clicks" in the earlier paragraph is where the jump lands.
        QCOMPARE(guide.lastFound(), int(text.indexOf("Clicks")) + 1);
        QCOMPARE(guide.document()->textCursor().position(), int(text.indexOf("Clicks")));
        QCOMPARE(sounds.first().at(0).toInt(), 7);
        QVERIFY(!guide.jumpTo("Credits"));
        QCOMPARE(guide.lastFound(), int(text.indexOf("Clicks")) + 1);

        QTest::mouseClick(guide.backButton(), Qt::LeftButton);
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Setup);
        QCOMPARE(guide.document()->toPlainText(), QString("Closed."));
    }

    // The shipped guide holds every entry of the table of contents.
    void everyEntryOccursInTheShippedGuide_data() {
        QTest::addColumn<QString>("entry");
        for (const char* entry : kPlayersGuideContents) QTest::newRow(entry) << QString(entry);
    }
    void everyEntryOccursInTheShippedGuide() {
        QFETCH(QString, entry);
        Game game;
        MainWindow& w = *game.window;
        QTest::mouseClick(w.titleScreen()->setupButton(), Qt::LeftButton);
        QTest::mouseClick(w.setupScreen()->command("help"), Qt::LeftButton);
        GuideScreen& guide = *w.guideScreen();
        const QString text = guide.document()->toPlainText();
        QVERIFY(text.contains("What is Zentrik?"));
        QVERIFY(guide.jumpTo(entry));
        QCOMPARE(text.mid(guide.lastFound() - 1, entry.size()), entry);
    }
};

QTEST_MAIN(GuideTest)
#include "guide_test.moc"
