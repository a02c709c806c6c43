/*
 * Builds the replay recorder screen: recording names on the left; on the right, the name field and
 * the command buttons, with a scrolling description area after Delete. The screen holds no
 * recordings itself: its owner fills the list with `setRecordings` and the description with
 * `setDetails`, and button presses become signals. Replay, Export and Debug carry the selected
 * name and do nothing when `selected()` is empty; Save and Delete carry no name, so their
 * receivers read the field or `selected()`. Typing in the name field and focus leaving it are
 * reported separately, the latter through `eventFilter`.
 */
#include "screens/recorder_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include "replay/recordings.h"
#include "shell/keyboard_play.h"
#include "widgets/image_button.h"
#include "widgets/scroll_room.h"

namespace zentrik::gui {

RecorderScreen::RecorderScreen(const Pictures& pictures, QWidget* parent) : ScreenPanel("BATTLE REPLAY RECORDER", parent) {
    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    auto* left = new QVBoxLayout;
    left->addWidget(sectionLabel("RECORDED BATTLES", this));
    list_ = new QListWidget(this);
    list_->setToolTip("Double click on a recording to replay it in the 3D viewer.");
    list_->setAccessibleName("Recorded battles");
    markFirstFocus(list_);
    left->addWidget(list_, 1);
    // The list takes three parts of the width and the right column two (see below).
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(sectionLabel("Save Last Battle as:", this));
    // The field starts with `kDefaultRecordingName`, so Save works without any typing.
    name_ = new QLineEdit(kDefaultRecordingName, this);
    name_->setToolTip("The name of the new recording.");
    name_->setAccessibleName("Save Last Battle as:");
    // Lets `eventFilter` see the name field lose focus.
    name_->installEventFilter(this);
    right->addWidget(name_);
    struct Command {
        ImageButton** button;
        const char* icon;
        const char* caption;
        const char* tip;
    };
    const Command commands[] = {{&save_, "save", "Save last battle", "Keep the last battle under the name above."},
                                {&replay_, "replay", "Replay", "Replay the selected recording in the 3D viewer."},
                                {&export_, "save", "Export as web page",
                                 "Make the selected recording into one web page anyone can open in a browser."},
                                {&debug_, "replay", "Debug from click N",
                                 "Play the selected recording again in 2D and stand still at the click you name, "
                                 "with the debugger."},
                                {&delete_, "delete", "Delete", "Delete the selected recording."},
                                {&back_, "back", "Back", "Close the recorder."}};
    for (const Command& c : commands) {
        *c.button = new ImageButton(pictures, c.icon, c.caption, ImageButton::Look::Plate, this);
        (*c.button)->setToolTip(c.tip);
        right->addWidget(*c.button);
        // The description area goes right after Delete, so Back ends up below it.
        if (c.button == &delete_) {
            right->addSpacing(12);
            right->addWidget(sectionLabel("RECORDING", this));
            // A roster of ten runs longer than the room under the buttons: it scrolls.
            details_ = new QLabel(this);
            details_->setWordWrap(true);
            details_->setAccessibleName("Recording");
            details_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            // On the panel's own background, as the text around it.
            detailsArea_ = new ScrollRoom(details_, this);
            detailsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Arrows and Page keys scroll it for a player without a mouse.
            detailsArea_->setFocusPolicy(Qt::StrongFocus);
            detailsArea_->setAccessibleName("Recording description");
            // Stretch 1 gives the description area all the height the buttons leave.
            right->addWidget(detailsArea_, 1);
        }
    }
    columns->addLayout(right, 2);
    body()->addLayout(columns, 1);

    connect(save_, &ImageButton::clicked, this, &RecorderScreen::saveRequested);
    connect(replay_, &ImageButton::clicked, this, [this] {
        // Nothing is emitted when no recording is selected.
        if (!selected().isEmpty()) emit replayRequested(selected());
    });
    connect(export_, &ImageButton::clicked, this, [this] {
        if (!selected().isEmpty()) emit exportRequested(selected());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit replayRequested(item->text()); });
    connect(debug_, &ImageButton::clicked, this, [this] {
        if (!selected().isEmpty()) emit debugRequested(selected());
    });
    // No name is carried; the receiver reads `selected()`.
    connect(delete_, &ImageButton::clicked, this, &RecorderScreen::deleteRequested);
    connect(back_, &ImageButton::clicked, this, &RecorderScreen::backRequested);
    markEscapeButton(back_);
    // Enter replays the recording chosen in the list, as a double click does.
    onKeys(list_, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!selected().isEmpty()) emit replayRequested(selected());
    });
    // `textEdited` fires only on typing, not when the code sets the text.
    connect(name_, &QLineEdit::textEdited, this, &RecorderScreen::nameTyped);
    connect(list_, &QListWidget::currentTextChanged, this, &RecorderScreen::selectionChanged);
}

// Rebuilding the list keeps the selection by name: if "duel" was selected and is still listed, it
// is selected again; if it is gone, no item is current.
void RecorderScreen::setRecordings(const QStringList& names) {
    const QString keep = selected();
    list_->clear();
    list_->addItems(names);
    const QList<QListWidgetItem*> same = list_->findItems(keep, Qt::MatchExactly);
    if (!same.isEmpty()) list_->setCurrentItem(same.first());
}

QStringList RecorderScreen::recordings() const {
    QStringList names;
    // The names in the list's order, which is the order `setRecordings` was given.
    for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
    return names;
}

void RecorderScreen::select(const QString& recording) {
    const QList<QListWidgetItem*> found = list_->findItems(recording, Qt::MatchExactly);
    // An unknown name leaves the selection as it was.
    if (!found.isEmpty()) list_->setCurrentItem(found.first());
}

void RecorderScreen::setDetails(const QString& text) { details_->setText(text); }
QString RecorderScreen::details() const { return details_->text(); }

QString RecorderScreen::selected() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current item that is not selected, for example after a Ctrl-click clears it, counts as no
    // selection.
    return item && item->isSelected() ? item->text() : QString();
}

bool RecorderScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::FocusOut) emit nameLeft();
    // The base filter's result is returned, so the focus-out still reaches the name field.
    return ScreenPanel::eventFilter(watched, event);
}

}  // namespace zentrik::gui
