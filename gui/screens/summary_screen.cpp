/*
 * Builds the battle summary on top of the text screen by adding ten result labels in a grid above
 * the narrative. setResultLabel styles one label and shows or hides it, and the two readers return
 * its text and whether it is shown.
 */
#include "screens/summary_screen.h"

#include <QGridLayout>
#include <QLabel>

namespace zentrik::gui {

SummaryScreen::SummaryScreen(const Pictures& pictures, QWidget* parent) : TextScreen(pictures, "BATTLE SUMMARY", parent) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(this);
        label->hide();
        // Unit i + 1 lands at row i / 5, column i % 5, which gives two rows of five. Unit 7 (i =
        // 6) sits in row 1, column 1.
        grid->addWidget(label, i / 5, i % 5);
        results_[static_cast<std::size_t>(i)] = label;
    }
    top()->addLayout(grid);
}

void SummaryScreen::setResultLabel(int unit, const QString& text, bool dead) {
    QLabel* label = results_[static_cast<std::size_t>(unit - 1)];
    label->setText(text);
    label->setStyleSheet(QString("border: 1px solid %1; border-radius: 5px; padding: 2px 6px; background: %2;"
                                 " font-weight: bold; color: %3;")
                             .arg(dead ? "#7a2a2a" : "#2c6a88", dead ? "rgba(60, 10, 10, 170)" : "rgba(2, 16, 28, 190)",
                                  dead ? "#ff9a8a" : "#e6f6ff"));
    label->setVisible(!text.isEmpty());
}

QString SummaryScreen::resultLabel(int unit) const { return results_[static_cast<std::size_t>(unit - 1)]->text(); }
bool SummaryScreen::resultLabelShown(int unit) const { return !results_[static_cast<std::size_t>(unit - 1)]->isHidden(); }

}  // namespace zentrik::gui
