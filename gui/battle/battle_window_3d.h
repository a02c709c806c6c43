#pragma once
// The 3D battle window: while a battle of the 3D mode is calculated it
// covers the work area, without borders or window buttons, and shows
// "Calculating battle, please wait..." with one progress text at a time in
// large type (the loading steps, then the click count), and the cancel
// picture in its lower right corner. Its content never asks for more room
// than the work area: a long text is set smaller, the title picture shrinks.

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace zentrik::gui {

class ImageButton;
class Pictures;

class BattleWindow3D : public QWidget {
    Q_OBJECT
public:
    explicit BattleWindow3D(const Pictures& pictures, QWidget* parent = nullptr);

    // Shows the window over the work area with its first progress text.
    void showWithProgress(const QString& text);
    void setProgress(const QString& text);
    QString progress() const;
    QLabel* progressLabel() const { return progress_; }
    ImageButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();
    // A new progress text is shown.
    void progressShown(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitProgress();

    QPixmap background_;
    QPixmap logoPicture_;
    QLabel* logo_;
    QLabel* progress_;
    ImageButton* cancel_;
};

}  // namespace zentrik::gui
