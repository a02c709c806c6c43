#pragma once
// Keeps the window's tables (units, event log, timeline) in step with
// the replay without repainting them more often than a player can read them:
// click by click while the replay is slow enough to follow, a few times a
// second when it runs faster, and always once more after the last click
// shown, so that what stands still is up to date.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zentq3d {

class PanelPacer : public QObject {
    Q_OBJECT

public:
    static constexpr int kFastestMilliseconds = 250;  // four times a second

    // `show` brings the tables up to date with the click shown.
    explicit PanelPacer(std::function<void()> show, QObject* parent = nullptr);

    // A new click is shown. `followable` says whether the replay stands or
    // plays slowly enough to read click by click: then the tables follow at
    // once; otherwise at most once every kFastestMilliseconds.
    void clickShown(bool followable);

private:
    void showNow();

    std::function<void()> show_;
    QTimer later_;
    QElapsedTimer sinceShown_;
};

}  // namespace zentq3d
