#include "mechanics/scanning.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/battle.h"
#include "core/picture_codes.h"
#include "util/text_util.h"
#include "language/number_text.h"
#include "mechanics/neighbourhood.h"

namespace zentrik {

namespace {

// The word a scan gives for one cell value; "" when it recognises nothing.
// Only the beam scans see trees.
std::string wordOf(Battle& b, int v, bool seesTrees) {
    if (cell::isUnit(v)) return b.unit(v).iffCode == b.cur().iffCode ? "friend" : "enemy";
    switch (v) {
        case cell::kBarrier: return "barrier";
        case cell::kFlag: return "flag";
        case cell::kMine: return "mine";
        case cell::kTree: return seesTrees ? "tree" : "";
        default: return "";
    }
}

// Several cells give one word: terrain in a fixed order of importance, then
// any unit, the last one in compass order deciding between friend and enemy.
std::string areaWord(Battle& b, std::initializer_list<int16_t> values) {
    int16_t deciding = cell::kOpen;  // open ground gives no word
    for (int16_t code : {cell::kBarrier, cell::kFlag, cell::kMine})
        for (int16_t v : values)
            if (v == code) deciding = v;
    for (int16_t v : values)
        if (cell::isUnit(v)) deciding = v;
    return wordOf(b, deciding, false);
}

// Shows a scan marker on one cell, then clears it again.
void markCell(Battle& b, int picId, int column, int row) {
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    b.showPicture(picId, column * w, row * h, w, h);
    redrawCell(b, column, row);
}

int unitColumn(Battle& b) { return b.columnOf(b.cur()); }
int unitRow(Battle& b) { return b.rowOf(b.cur()); }

// Reads compass position n (1-8) around the unit; other numbers read no cell.
std::string compassWord(Battle& b, int n) {
    if (n < 1 || n > 8) return "";
    const Offset o = kCompass[static_cast<std::size_t>(n - 1)];
    const int c = unitColumn(b) + o.dc, r = unitRow(b) + o.dr;
    const int16_t v = b.arena.at(c, r);
    if (v == cell::kOpen) markCell(b, picture::kScanPing, c, r);
    return wordOf(b, v, false);
}

// The digit after "scan position " or "scan relative "; anything else reads 0.
int digitAfterCommand(std::string_view s) {
    constexpr std::size_t kAt = 14;
    return s.size() > kAt && s[kAt] >= '0' && s[kAt] <= '9' ? s[kAt] - '0' : 0;
}

// The heading a number of quarter turns to the right (negative: left); 0 when
// the unit has no valid heading.
int16_t turnedHeading(int16_t heading, int quarterTurns) {
    if (heading < 1 || heading > 4) return 0;
    return static_cast<int16_t>((heading - 1 + quarterTurns + 4) % 4 + 1);
}

// Reads cells outward from the unit until one is not open ground, at most
// `reach` of them; gives that cell's value, or 0.
int16_t beamValue(Battle& b, int16_t beamHeading, int reach) {
    const Offset step = headingStep(beamHeading);
    const int c = unitColumn(b), r = unitRow(b);
    for (int d = 1; d <= reach; ++d) {
        const int16_t v = b.arena.at(c + d * step.dc, r + d * step.dr);
        if (d == 1 && v == cell::kOpen && beamHeading != 0)
            markCell(b, picture::facing(picture::kScanBeamNorth, beamHeading), c + step.dc, r + step.dr);
        if (v != cell::kOpen) return v;
    }
    return cell::kOpen;
}

constexpr int kBeamReach = 5;
// The long range beam runs until the arena's border stops it; this bound only
// matters for a unit without a valid heading, whose beam never leaves its cell.
constexpr int kLongRangeReach = kGridColumns;

using ScanRun = int (*)(Battle&, std::string& word);  // returns the event's detail

int scanPerimeter(Battle& b, std::string& word) {
    const auto v = readNeighbours(b, unitColumn(b), unitRow(b));
    word = areaWord(b, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    flashBlock(b, picture::kScanPerimeter, unitColumn(b), unitRow(b));
    return 0;
}

int scanPosition(Battle& b, std::string& word) {
    const int n = digitAfterCommand(b.turn.currentStatement);
    word = compassWord(b, n);
    return n;
}

int scanRelative(Battle& b, std::string& word) {
    static constexpr int kTurnByHeading[] = {0, 2, 4, 6};
    int n = digitAfterCommand(b.turn.currentStatement);
    const int16_t heading = b.cur().heading;
    if (heading >= 1 && heading <= 4) n += kTurnByHeading[heading - 1];
    if (n >= 9 && n <= 14) n -= 8;
    word = compassWord(b, n);
    return n;
}

int gpsScan(Battle& b, std::string& word) {
    const std::string& s = b.turn.currentStatement;
    const int x = toInt16(textToNumber(mid(s, 12, 2)));
    const std::size_t firstY = s.find('y');
    const std::size_t yAt = firstY == std::string::npos ? 0 : firstY + 1;  // 1-based, 0 when absent
    const int y = toInt16(textToNumber(mid(s, yAt + 2, 2)));
    const int16_t v = b.arena.at(x, y);
    if (v == cell::kOpen) markCell(b, picture::kScanPing, x, y);
    word = wordOf(b, v, false);
    return 0;
}

// Cross and corner scans: four compass positions starting at `first`, every other one.
int fourCellScan(Battle& b, std::string& word, std::size_t first) {
    const int c = unitColumn(b), r = unitRow(b);
    const auto v = readNeighbours(b, c, r);
    for (std::size_t i = first; i < 8; i += 2)
        if (v[i] == cell::kOpen) markCell(b, picture::kScanPing, c + kCompass[i].dc, r + kCompass[i].dr);
    word = areaWord(b, {v[first], v[first + 2], v[first + 4], v[first + 6]});
    return 0;
}

int crossScan(Battle& b, std::string& word) { return fourCellScan(b, word, 0); }
int cornerScan(Battle& b, std::string& word) { return fourCellScan(b, word, 1); }

int beamScan(Battle& b, std::string& word, int quarterTurns) {
    word = wordOf(b, beamValue(b, turnedHeading(b.cur().heading, quarterTurns), kBeamReach), true);
    return 0;
}

int scanForward(Battle& b, std::string& word) { return beamScan(b, word, 0); }
int scanLeft(Battle& b, std::string& word) { return beamScan(b, word, -1); }
int scanRight(Battle& b, std::string& word) { return beamScan(b, word, 1); }

int longRangeScan(Battle& b, std::string& word) {
    const int16_t v = beamValue(b, turnedHeading(b.cur().heading, 0), kLongRangeReach);
    word = v == b.currentUnit ? "self" : wordOf(b, v, true);
    return 0;
}

struct ScanCommand {
    std::string_view text;
    bool prefix;  // a digit or coordinates follow the text
    int kind;     // the scan kind written to the battle script
    ScanRun run;
};

constexpr ScanCommand kScanCommands[] = {
    {"scan perimeter", false, 1, scanPerimeter}, {"scan position ", true, 2, scanPosition},
    {"scan relative ", true, 2, scanRelative},   {"gps scan x ", true, 3, gpsScan},
    {"cross scan", false, 4, crossScan},         {"corner scan", false, 5, cornerScan},
    {"scan forward", false, 6, scanForward},     {"scan left", false, 7, scanLeft},
    {"scan right", false, 8, scanRight},         {"long range scan", false, 9, longRangeScan},
};

const ScanCommand* findScan(std::string_view s) {
    if (s.empty()) return nullptr;
    for (const ScanCommand& c : kScanCommands)
        if (s[0] == c.text[0] && (c.prefix ? startsWith(s, c.text) : s == c.text)) return &c;
    return nullptr;
}

}  // namespace

void scanner(Battle& b) {
    Unit& u = b.cur();
    const ScanCommand* command = findScan(b.turn.currentStatement);
    int detail = 0;
    if (command != nullptr) {
        // A scan takes three of the turn's ten statements.
        add16(b.turn.statementsThisTurn, 2);
        u.scanResult.clear();
        detail = command->run(b, u.scanResult);
    }
    if (u.scanResult.empty()) u.scanResult = "nothing";
    if (command == nullptr) return;
    b.recordScriptEvent(record::kScans, b.currentUnit - 1, command->kind, detail);
    if (b.tracing()) b.recordTraceLine(">>> scan identified: " + u.scanResult);
}

void findNearestUnit(Battle& b) {
    b.cscanHit = 0;
    if (b.cscanMode != 1 && b.cscanMode != 2) return;
    const Unit& me = b.cur();
    long best = 1000000;
    for (int i = 1; i <= kMaxUnits; ++i) {
        const Unit& other = b.unit(i);
        if (i == b.currentUnit || other.outOfBattle != 0) continue;
        const bool isFriend = sameText(other.iffCode, me.iffCode);
        // A cloaked enemy does not show on the nearest-enemy search; friends always do.
        const bool qualifies = b.cscanMode == 1 ? !isFriend && other.cloaked == 0 : isFriend;
        const long d = std::labs(static_cast<long>(other.x) - me.x) + std::labs(static_cast<long>(other.y) - me.y);
        if (qualifies && d < best) {
            b.cscanHit = i;
            best = d;
        }
    }
}

}  // namespace zentrik
