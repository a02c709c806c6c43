#pragma once
// The 2D battle picture: the arena seen from above, one surface the size of
// the arena (drawn SpriteSet::kScale times finer) and a clean copy holding
// the terrain alone, from which moving pictures are erased. Pictures are
// painted with their transparent parts letting the arena show through. The
// widget shows the surface scaled to fit, with the units' name labels
// floating over it.

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;

namespace zentrik::gui {

class Pictures;
class SpriteSet;

class BattleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kArenaWidth = 45 * 17;   // arena pixels
    static constexpr int kArenaHeight = 32 * 15;

    BattleView(const Pictures& pictures, QWidget* parent = nullptr);
    ~BattleView() override;

    // A new arena: the ground picture (stretched over the arena, a plain
    // ground colour when it is missing) in both the picture and the clean copy.
    void startArena(const QImage& ground);
    // showPicture: picture `picId` with its top-left corner at arena pixel (px,
    // py), pw x ph arena pixels of it. While the arena is built the terrain
    // pictures also go into the clean copy; the node always does.
    void paintPicture(int picId, int px, int py, int pw, int ph, bool buildingArena, int army);
    // clearArea: restores an arena rectangle from the clean copy.
    void erase(int x, int y, int w, int h);
    // Clears the picture and the clean copy (the summary button).
    void clearPicture();

    // The name label of unit 1-10: its text, placed left at x + one cell and top at y - one cell.
    void setNameLabel(int unit, const QString& text, int x, int y, bool visible);
    void hideNameLabels();
    bool nameLabelVisible(int unit) const;
    QString nameLabelText(int unit) const;

    const QImage& picture() const { return picture_; }
    const QImage& cleanPicture() const { return clean_; }
    // Where the arena's pixel rectangle lies on the widget.
    QRectF toWidget(const QRectF& arena) const;

signals:
    // A key was pressed on the battle picture.
    void keyPressed(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF targetRect() const;
    void refresh(const QRect& surfaceRect);
    void placeLabels();

    SpriteSet* sprites_;
    QImage picture_, clean_;
    std::array<QLabel*, 10> labels_{};
    std::array<QPoint, 10> labelAt_{};
};

}  // namespace zentrik::gui
