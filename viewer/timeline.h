#pragma once
// The battle from its first click to its last as a bar: marks every so many
// clicks, a mark in the army's colour where a unit died, the click shown now.
// A click or a drag anywhere on it asks for that click.

#include <QWidget>

namespace zentq3d {

class ScriptModel;

class Timeline : public QWidget {
    Q_OBJECT

public:
    explicit Timeline(QWidget* parent = nullptr);

    void setModel(const ScriptModel* model);
    void setStep(int step);
    int step() const { return step_; }
    // The step under a point of the bar.
    int stepAt(int x) const;
    // Where a step lies along the bar.
    double xOf(int step) const;

    QSize sizeHint() const override { return {400, 42}; }

signals:
    void seekRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF bar() const;

    const ScriptModel* model_ = nullptr;
    int step_ = 0;
};

}  // namespace zentq3d
