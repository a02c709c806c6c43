#pragma once
// The small picture of the chosen arena on the setup screen (showMapPreview): the
// map's background stretched over a black area of 2,725 x 1,995 twips, with
// a box of 60 x 62 twips for every cell that matters: start and reserved
// cells light red, barriers and trees black, flags dark red, mines grey.

#include <QImage>
#include <QWidget>
#include <optional>

#include "data/map_file.h"

namespace zentrik::gui {

class MapPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 2725, kHeightTwips = 1995;

    explicit MapPreview(QWidget* parent = nullptr);

    void showMap(std::optional<MapText> map, const QImage& background);
    // The colour of a cell's box; nullopt when the cell is not drawn.
    static std::optional<QColor> cellColour(char letter);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * kHeightTwips / kWidthTwips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<MapText> map_;
    QImage background_;
};

}  // namespace zentrik::gui
