#pragma once
// A command drawn as a picture. A press moves the picture one pixel (15
// twips) right and down, the release moves it back. Plate buttons draw a
// bevelled plate with an icon and a caption; picture buttons draw one
// picture alone (the window buttons, the cancel picture).

#include <QAbstractButton>
#include <QPixmap>

namespace zentrik::gui {

class Pictures;

class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Plate, PrimaryPlate, Picture };

    // `icon` names a picture of "pictures/icons/" (Plate looks) or any picture of the program directory (Picture).
    ImageButton(const Pictures& pictures, const QString& icon, const QString& caption, Look look = Look::Plate,
                QWidget* parent = nullptr);

    // Where the picture is drawn relative to its resting place: (1, 1) while pressed.
    QPoint pressOffset() const { return isDown() ? QPoint(1, 1) : QPoint(0, 0); }
    QSize sizeHint() const override;
    // A plate button keeps its whole caption.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont captionFont() const;

    Look look_;
    QPixmap icon_, plate_, hotPlate_;
    bool hot_ = false;
};

}  // namespace zentrik::gui
