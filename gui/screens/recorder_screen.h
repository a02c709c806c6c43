#pragma once
// The battle replay recorder: the recordings of the program directory, the
// last battle saved under a name of the player's choosing, a recording
// replayed in the viewer (double click), made into a web page anyone can
// open, deleted after a question (never the last battle itself).

#include "widgets/screen_panel.h"

class QLabel;
class QScrollArea;
class QLineEdit;
class QListWidget;

namespace zentrik::gui {

class ImageButton;
class Pictures;

class RecorderScreen : public ScreenPanel {
    Q_OBJECT
public:
    explicit RecorderScreen(const Pictures& pictures, QWidget* parent = nullptr);

    // Shows these recordings, keeping the selection where it can.
    void setRecordings(const QStringList& names);
    QStringList recordings() const;
    QString selected() const;
    void select(const QString& recording);
    // What the selected recording holds (its arena, tanks and length).
    void setDetails(const QString& text);
    QString details() const;
    QScrollArea* detailsArea() const { return detailsArea_; }
    QListWidget* list() const { return list_; }
    QLineEdit* nameField() const { return name_; }
    ImageButton* saveButton() const { return save_; }
    ImageButton* replayButton() const { return replay_; }
    ImageButton* exportButton() const { return export_; }
    ImageButton* debugButton() const { return debug_; }
    ImageButton* deleteButton() const { return delete_; }
    ImageButton* backButton() const { return back_; }

signals:
    void saveRequested();
    void replayRequested(const QString& recording);
    void exportRequested(const QString& recording);
    void debugRequested(const QString& recording);
    void deleteRequested();
    void backRequested();
    // The name was typed into (sound 7) or left (the settings are saved).
    void nameTyped();
    void nameLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectionChanged(const QString& recording);

private:
    QListWidget* list_;
    QLabel* details_;
    QScrollArea* detailsArea_;
    QLineEdit* name_;
    ImageButton *save_, *replay_, *export_, *debug_, *delete_, *back_;
};

}  // namespace zentrik::gui
