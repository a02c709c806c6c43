/*
 * Builds the opening screen: a title picture that keeps its proportions, a tagline, a centred row
 * of three big picture buttons, and a bottom line with a hint label and the version. The buttons'
 * clicks become the screen's three request signals. The screen also filters each button's events,
 * so hovering a button copies its tooltip into the hint label and leaving it blanks the label
 * again.
 */
#include "screens/title_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/keyboard_play.h"
#include "shell/pictures.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

namespace {

// The title picture, kept in proportion at any size.
class TitlePicture : public QWidget {
public:
    TitlePicture(QPixmap picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setMinimumSize(380, 160);
    }
    bool hasHeightForWidth() const override { return !picture_.isNull(); }
    // The height follows the picture's ratio: 600 pixels wide on an 800 x 320 picture gives 240.
    // The max keeps the division away from a zero width.
    int heightForWidth(int width) const override { return width * picture_.height() / std::max(1, picture_.width()); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is scaled to fit inside the widget without distortion, then centred across
        // and kept against the top edge.
        QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, 0), size), picture_);
    }

private:
    QPixmap picture_;
};

}  // namespace

TitleScreen::TitleScreen(const Pictures& pictures, const QString& version, QWidget* parent)
    : ScreenPanel(QString(), parent) {
    // There is no heading bar here, and the stretches above the picture and below the buttons
    // centre the content vertically.
    headingBar()->hide();
    body()->addStretch(1);
    body()->addWidget(new TitlePicture(pictures.pixmap("pictures/title.png"), this));
    body()->addSpacing(14);
    auto* tagline = new QLabel("Write the mind of a tank. Send it into the arena. Watch it fight.", this);
    tagline->setObjectName("subheading");
    tagline->setAlignment(Qt::AlignCenter);
    body()->addWidget(tagline);
    body()->addSpacing(14);
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    row->addStretch(1);
    struct Command {
        ImageButton** button;
        const char* icon;
        const char* caption;
        const char* hint;
    };
    const Command commands[] = {{&setup_, "setup", "Battle Setup", "Battle simulation setup screen."},
                                {&editor_, "editor", "A.I. Editor", "Launch the Tank A.I. editor."},
                                {&exit_, "exit", "Exit", "Exit Zentrik."}};
    for (const Command& c : commands) {
        *c.button = new ImageButton(pictures, c.icon, c.caption,
                                    c.button == &setup_ ? ImageButton::Look::PrimaryPlate : ImageButton::Look::Plate, this);
        (*c.button)->setToolTip(c.hint);
        (*c.button)->installEventFilter(this);
        (*c.button)->setObjectName("big");
        row->addWidget(*c.button);
    }
    row->addStretch(1);
    body()->addLayout(row);
    body()->addStretch(1);
    auto* bottom = new QHBoxLayout;
    // The hint starts as a single space and goes back to that space on Leave rather than being
    // emptied.
    hint_ = new QLabel(" ", this);
    hint_->setObjectName("hint");
    version_ = new QLabel(version, this);
    version_->setObjectName("caption");
    bottom->addStretch(1);
    bottom->addWidget(hint_);
    bottom->addStretch(1);
    bottom->addWidget(version_);
    body()->addLayout(bottom);
    markFirstFocus(setup_);
    connect(setup_, &ImageButton::clicked, this, &TitleScreen::setupRequested);
    connect(editor_, &ImageButton::clicked, this, &TitleScreen::editorRequested);
    connect(exit_, &ImageButton::clicked, this, &TitleScreen::exitRequested);
}

QString TitleScreen::version() const { return version_->text(); }

bool TitleScreen::eventFilter(QObject* watched, QEvent* event) {
    if (auto* button = qobject_cast<ImageButton*>(watched)) {
        if (event->type() == QEvent::Enter) hint_->setText(button->toolTip());
        if (event->type() == QEvent::Leave) hint_->setText(" ");
    }
    // The event is passed on to the panel's own filter whatever the button did, so the panel's
    // handling of these events still runs.
    return ScreenPanel::eventFilter(watched, event);
}

}  // namespace zentrik::gui
