#pragma once
// A battle script written by hand for the viewer's tests: a 45 x 32 arena of
// open ground inside its walls, letters put where a test wants them, units on
// chosen cells, and event records added one by one with click marks between.

#include <string>
#include <vector>

#include "replay/script_writer.h"

namespace zentq3d::test {

class ScriptFixture {
public:
    ScriptFixture() {
        rows_.assign(32, std::string(45, '0'));
        header.mapFile = "Test Arena.map";
        header.nodeX = 22;
        header.nodeY = 15;
        header.backdrop = "Ground7r.bmp";
        header.armies = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    }

    zentrik::ScriptHeader header;

    ScriptFixture& put(int column, int row, char letter) {
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = letter;
        return *this;
    }
    // Unit `id` (0-9) in battle at the header's unrounded cell, facing `heading`.
    ScriptFixture& unit(int id, double column, double row, int heading) {
        const std::size_t i = static_cast<std::size_t>(id);
        header.unitCount = std::max(header.unitCount, id + 1);
        header.names[i] = (id < 9 ? "0" : "") + std::to_string(id + 1) + " tank" + std::to_string(id + 1);
        header.columns[i] = column;
        header.rows[i] = row;
        header.headings[i] = heading;
        return *this;
    }
    ScriptFixture& record(char type, int id, char action, int px, int py) {
        records_.push_back(zentrik::formatEvent(type, id, action, px, py));
        return *this;
    }
    ScriptFixture& line(const std::string& text) {
        records_.push_back(text);
        return *this;
    }
    // The end of a click: the click mark.
    ScriptFixture& click() { return record('T', header.unitCount, 'C', 0, ++clicks_); }
    // The battle is over: the final scores of all ten numbers.
    ScriptFixture& finalScores(long score = 0) {
        for (int id = 0; id < 10; ++id) record('S', id, 'S', 0, static_cast<int>(score));
        return *this;
    }

    std::string text() const {
        zentrik::ScriptHeader h = header;
        h.mapRows = rows_;
        std::string t = zentrik::formatHeader(h);
        for (const std::string& r : records_) t += r + "\r\n";
        return t;
    }

private:
    std::vector<std::string> rows_;
    std::vector<std::string> records_;
    int clicks_ = 0;
};

}  // namespace zentq3d::test
