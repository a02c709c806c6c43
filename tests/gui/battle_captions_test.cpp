// The battle screen's side panel at every text size and window scale: the
// control buttons show their captions whole (wrapped where the panel is
// narrow, never cut at the sides) and the click counter shows the longest
// count, "Click:  5000", whole.
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "battle/battle_screen.h"
#include "gui_fixture.h"
#include "shell/interface_look.h"
#include "shell/pictures.h"
#include "shell/theme.h"
#include "widgets/fitted_label.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class BattleCaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void captionsShowWhole_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("fontPixels");
        // Three text percentages times three font sizes make nine rows.
        for (const int percent : {100, 150, 200})
            for (const int pixels : {12, 16, 20}) QTest::addRow("%d%% at %d px", percent, pixels) << percent << pixels;
    }
    void captionsShowWhole() {
        QFETCH(int, percent);
        QFETCH(int, fontPixels);
        // The destructor restores the default look even if a check returns early.
        struct Restore {
            ~Restore() { theme::setInterfaceLook({}); }
        } restore;
        theme::setInterfaceLook({percent, false});
        GameDirectory dir;
        Pictures pictures(dir.path());
        QWidget window;
        window.setStyleSheet(theme::styleSheet(fontPixels));
        auto* layout = new QVBoxLayout(&window);
        auto* screen = new BattleScreen(pictures, &window);
        layout->addWidget(screen);
        // A fixed window size means only the text size and the scale vary between rows.
        window.resize(1280, 1024);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The trailing spaces pad the label the way the battle pads its count.
        screen->setClickLabel("Click:  5000  ");

        int buttons = 0;
        for (auto* button : screen->findChildren<WrappingButton*>()) {
            if (!button->isVisible()) continue;
            ++buttons;
            const QFontMetrics metrics = button->fontMetrics();
            QString words = button->text();
            // The '&' marks a keyboard shortcut and is not drawn, so it is left out of the widths.
            words.remove('&');
            for (const QString& word : words.split(' '))
                QVERIFY2(metrics.horizontalAdvance(word) <= button->width() - 24, qPrintable(words));
            // The height needed for the wrapped text at the current width must fit in the button's
            // actual height.
            QVERIFY2(button->heightForWidth(button->width()) <= button->height(), qPrintable(words));
        }
        // Seven wrapping buttons must be visible.
        QCOMPARE(buttons, 7);
        auto* counter = screen->findChild<FittedLabel*>("clickCount");
        QVERIFY(counter != nullptr);
        // The counter's content area must hold the longest count at the counter's own font.
        QVERIFY(QFontMetrics(counter->font()).horizontalAdvance("Click:  5000") <= counter->contentsRect().width());
    }
};

QTEST_MAIN(BattleCaptionsTest)
#include "battle_captions_test.moc"
