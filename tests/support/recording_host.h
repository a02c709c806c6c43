#pragma once
// A Host that records what the engine asked of the outside world, and answers
// prompts and questions from queues the test fills.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace zentrik::test {

struct Paint {
    int picId, px, py, pw, ph;
};

class RecordingHost : public Host {
public:
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::deque<std::optional<std::string>> answers;  // for askLine; empty queue = cancelled
    std::vector<std::string> questions;
    bool yesAnswer = false;
    std::vector<int> sounds;
    int beeps = 0;
    std::vector<Paint> paints;
    std::string title;
    std::vector<std::string> titles;      // every title shown, in order
    std::function<void()> onTitle;  // what the user does when the window's title changes (a click, a load pass)
    std::vector<std::string> progress;
    std::vector<std::string> viewerStarts;
    std::vector<std::string> summaryCaptions;

    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& q) override {
        questions.push_back(q);
        return yesAnswer;
    }
    std::optional<std::string> askLine(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void paint(int picId, int px, int py, int pw, int ph) override { paints.push_back({picId, px, py, pw, ph}); }
    void playSound(int n) override { sounds.push_back(n); }
    void beep() override { ++beeps; }
    void setTitle(const std::string& t) override {
        title = t;
        titles.push_back(t);
        if (onTitle) onTitle();
    }
    void setProgress(const std::string& t) override { progress.push_back(t); }
    void startViewer(const std::string& path) override { viewerStarts.push_back(path); }
    void setSummaryCaption(const std::string& c) override { summaryCaptions.push_back(c); }
};

}  // namespace zentrik::test
