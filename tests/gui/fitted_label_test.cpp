// The battle's click counter in the theme's style at every text size: the
// longest count, "Click:  5000", fits the side panel's width whole; where
// there is room the label keeps the theme's size.
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QtTest>

#include "shell/theme.h"
#include "widgets/fitted_label.h"

using namespace zentrik::gui;

class FittedLabelTest : public QObject {
    Q_OBJECT
private slots:
    void theLongestCountFits_data() {
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrinks");
        // The side panel's width grows with the text, as the theme's font does.
        QTest::newRow("100%") << 20 << 300 << true;
        QTest::newRow("150%") << 30 << 450 << true;
        QTest::newRow("200%") << 40 << 600 << true;
        QTest::newRow("room to spare") << 20 << 900 << false;
    }
    void theLongestCountFits() {
        QFETCH(int, fontPixels);
        QFETCH(int, width);
        QFETCH(bool, shrinks);
        QWidget panel;
        panel.setStyleSheet(theme::styleSheet(fontPixels));
        auto* column = new QVBoxLayout(&panel);
        auto* label = new FittedLabel("Click:  0", "Click:  5000", &panel);
        label->setObjectName("clickCount");
        column->addWidget(label);
        panel.setFixedWidth(width);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        for (const QString count : {"Click:  1", "Click:  2000", "Click:  5000"}) {
            label->setText(count);
            QCoreApplication::processEvents();
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(count) <= label->contentsRect().width(),
                     qPrintable(count));
        }
        // The theme draws the counter at twice the font and 4 pixels more.
        QCOMPARE(label->pixelSize() < fontPixels * 2 + 4, shrinks);
    }
};

QTEST_MAIN(FittedLabelTest)
#include "fitted_label_test.moc"
