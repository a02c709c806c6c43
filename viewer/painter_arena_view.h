#pragma once
// The arena drawn without a graphics card, for the platforms that have none
// (the offscreen platform of the tests among them): the same shaded faces,
// projected by the camera, the backs of solids left out, and filled far to
// near so that near things cover far ones, the armies' emblems over the
// turrets they are painted on.

#include <QWidget>

#include "arena_view.h"
#include "mesh.h"

namespace zentq3d {

class PainterArenaView : public QWidget, public ArenaView {
    Q_OBJECT

public:
    explicit PainterArenaView(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void showScene(Scene scene) override;
    QImage snapshot() override { return grab().toImage(); }
    bool accelerated() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Scene scene_;
    std::vector<Face> ground_;
    QString floorFile_, backdropFile_;
    QImage floor_, backdrop_;
    unsigned long long groundKey_ = 0;
};

}  // namespace zentq3d
