#pragma once
// Everything the engine needs from the world outside a battle: the desktop
// game implements it with widgets, the command-line runner with stderr and
// command-line answers, tests with a recording fake. Every call has a harmless
// default so a host implements only what it shows. A battle calls none of
// the questions while it runs and waits on nothing: pictures, sounds and
// texts are handed over and the battle goes on; whoever steps the battle
// serves its window's events between two steps.

#include <cstdint>
#include <optional>
#include <string>

namespace zentrik {

class Host {
public:
    virtual ~Host() = default;

    virtual void showMessage(const std::string& /*text*/) {}
    virtual bool askYesNo(const std::string& /*question*/) { return false; }
    // One-line prompt; nullopt when cancelled.
    virtual std::optional<std::string> askLine(const std::string& /*prompt*/) { return std::nullopt; }

    // 2D view: paint picture picId at arena pixel (px, py), pw x ph of it; erase a rectangle.
    virtual void paint(int /*picId*/, int /*px*/, int /*py*/, int /*pw*/, int /*ph*/) {}
    virtual void erase(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}

    // Sound number n, already filtered by the sound switch.
    virtual void playSound(int /*n*/) {}
    // A unit died: the death sound becomes available.
    virtual void loadDeathSound() {}
    virtual void beep() {}

    virtual void setTitle(const std::string& /*title*/) {}
    virtual void setProgress(const std::string& /*text*/) {}
    // The summary button's caption changed while the battle's places are given out.
    virtual void setSummaryCaption(const std::string& /*caption*/) {}
    // The battle is over and its script is at `scriptPath`: start the viewer on it.
    virtual void startViewer(const std::string& /*scriptPath*/) {}
    // Speed control 0..10 read once per click.
    virtual int speed() { return 0; }
};

}  // namespace zentrik
