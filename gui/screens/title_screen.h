#pragma once
// The title screen: the title picture, the version text and the three
// picture commands (setup, editor, exit) with their hints.

#include "widgets/screen_panel.h"

class QLabel;

namespace zentrik::gui {

class ImageButton;
class Pictures;

class TitleScreen : public ScreenPanel {
    Q_OBJECT
public:
    TitleScreen(const Pictures& pictures, const QString& version, QWidget* parent = nullptr);

    ImageButton* setupButton() const { return setup_; }
    ImageButton* editorButton() const { return editor_; }
    ImageButton* exitButton() const { return exit_; }
    QString version() const;

signals:
    void setupRequested();
    void editorRequested();
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ImageButton *setup_, *editor_, *exit_;
    QLabel* version_;
    QLabel* hint_;
};

}  // namespace zentrik::gui
