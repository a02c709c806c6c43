#pragma once
// The battle summary: one result label per unit ("name damage" or "name
// dead") above the narrative of the last battle, with print and back.

#include <array>

#include "screens/text_screen.h"

class QLabel;

namespace zentrik::gui {

class SummaryScreen : public TextScreen {
    Q_OBJECT
public:
    explicit SummaryScreen(const Pictures& pictures, QWidget* parent = nullptr);

    // The label of unit 1-10; an empty text hides it.
    void setResultLabel(int unit, const QString& text, bool dead);
    QString resultLabel(int unit) const;
    bool resultLabelShown(int unit) const;

private:
    std::array<QLabel*, 10> results_{};
};

}  // namespace zentrik::gui
