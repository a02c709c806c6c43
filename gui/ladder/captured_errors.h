#pragma once
// The ladder's set-up code reports what is wrong the way the command line
// does, on stderr. While one of these lives, that text is kept instead, so
// that the Ladder screen can show it to the player in its own words.

#include <iostream>
#include <sstream>
#include <string>

namespace zentrik::gui {

class CapturedErrors {
public:
    CapturedErrors() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    // What was reported so far, without the last line end.
    std::string text() const {
        std::string t = text_.str();
        while (!t.empty() && t.back() == '\n') t.pop_back();
        return t;
    }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

}  // namespace zentrik::gui
