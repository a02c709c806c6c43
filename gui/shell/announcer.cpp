/*
 * Queues announcement text and throttles it with a single-shot timer. announce sends at once when
 * no gap is running; otherwise it only adds to waiting_, and the timeout sends what has gathered.
 * Each send sets the hidden label's text and accessible name, raises an Alert event, counts it and
 * restarts the gap.
 */
#include "shell/announcer.h"

#include <QAccessible>
#include <QLabel>

#include <algorithm>

namespace zentrik::gui {

Announcer::Announcer(QWidget* host) : QObject(host), line_(new QLabel(host)) {
    line_->setObjectName("announcements");
    line_->setAccessibleDescription("What happens in the battle, as it happens.");
    // Seen by assistive technology only: one pixel in the corner, drawn in nothing.
    line_->setGeometry(0, 0, 1, 1);
    line_->setStyleSheet("color: transparent; background: transparent;");
    line_->lower();
    line_->show();
    gap_.setSingleShot(true);
    gap_.setInterval(kGapMilliseconds);
    connect(&gap_, &QTimer::timeout, this, &Announcer::sendGathered);
}

void Announcer::announce(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    waiting_ << text.trimmed();
    if (!gap_.isActive()) sendGathered();
}

void Announcer::sendGathered() {
    // A timeout with nothing waiting ends the chain without restarting the timer, so the next
    // announce goes out at once.
    if (waiting_.isEmpty()) return;
    // With five lines waiting and kMostLines 3, mid(2) keeps the last three; fewer lines give
    // mid(0), all of them.
    const QString text = waiting_.mid(std::max<qsizetype>(0, waiting_.size() - kMostLines)).join('\n');
    waiting_.clear();
    line_->setText(text);
    line_->setAccessibleName(text);
    QAccessibleEvent alert(line_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    ++made_;
    gap_.start();
}

}  // namespace zentrik::gui
