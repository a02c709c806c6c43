#include "language/system_variables.h"

#include <iterator>
#include <string_view>

#include "core/battle.h"
#include "language/number_text.h"
#include "mechanics/scanning.h"

namespace zentrik {

namespace {

void number(std::string& out, long long v) { appendWholeNumber(out, v); }
void flag(std::string& out, bool on) { out += on ? '1' : '0'; }

// "#scan" turns the last scan's word into a number; an unknown word stays a word.
void scanNumber(std::string& out, const std::string& word) {
    static constexpr std::pair<std::string_view, char> kWords[] = {
        {"nothing", '0'}, {"barrier", '1'}, {"enemy", '2'}, {"mine", '3'},
        {"friend", '4'},  {"flag", '5'},    {"tree", '6'},
    };
    for (const auto& [w, n] : kWords)
        if (word == w) {
            out += n;
            return;
        }
    out += word;
}

// The nearest enemy (mode 1) or friend (mode 2), searched afresh for every word.
const Unit* nearest(Battle& b, int mode) {
    b.cscanMode = mode;
    findNearestUnit(b);
    return b.cscanHit == 0 ? nullptr : &b.unit(b.cscanHit);
}

constexpr int kEnemy = 1;
constexpr int kFriend = 2;

void nearestField(Battle& b, std::string& out, int mode, char field) {
    const Unit* u = nearest(b, mode);
    if (!u) {
        out += '0';
        return;
    }
    switch (field) {
        case 'd': number(out, u->damage); break;
        case 'h': number(out, u->heading); break;
        case 'x': number(out, b.columnOf(*u)); break;
        default: number(out, b.rowOf(*u)); break;
    }
}

struct SystemVariable {
    std::string_view name;
    void (*append)(Battle&, std::string&);
};

// "#smartclickoff" reports whether the idle-battle end ("end when no movement")
// is switched off: 1 while a battle with nothing moving would run on.
constexpr SystemVariable kSystemVariables[] = {
    {"#cur_fuel", [](Battle& b, std::string& o) { number(o, b.cur().fuel); }},
    {"#max_fuel", [](Battle& b, std::string& o) { o += b.settings.startFuelText; }},
    {"#cur_ammo", [](Battle& b, std::string& o) { number(o, b.cur().ammo); }},
    {"#set_ammo", [](Battle& b, std::string& o) { o += b.settings.startAmmoText; }},
    {"#cur_life", [](Battle& b, std::string& o) { number(o, b.cur().damage); }},
    {"#max_life", [](Battle& b, std::string& o) { o += b.settings.maxDamageText; }},
    {"#cur_head", [](Battle& b, std::string& o) { number(o, b.cur().heading); }},
    {"#cur_score", [](Battle& b, std::string& o) { number(o, b.cur().score); }},
    {"#strat_x", [](Battle& b, std::string& o) { number(o, b.arena.nodeX); }},
    {"#strat_y", [](Battle& b, std::string& o) { number(o, b.arena.nodeY); }},
    {"#random", [](Battle& b, std::string& o) { number(o, b.cur().randomValue); }},
    {"#burn", [](Battle& b, std::string& o) { number(o, b.cur().burn); }},
    {"#alive", [](Battle& b, std::string& o) { number(o, b.aliveCount); }},
    {"#scan", [](Battle& b, std::string& o) { scanNumber(o, b.cur().scanResult); }},
    {"#shield", [](Battle& b, std::string& o) { number(o, b.cur().shield); }},
    {"#heatlevel", [](Battle& b, std::string& o) { number(o, b.cur().heat); }},
    {"#overheatset", [](Battle& b, std::string& o) { number(o, b.settings.overheatLimit); }},
    {"#overheatoff", [](Battle& b, std::string& o) { flag(o, b.settings.disableOverheat); }},
    {"#snodeoff", [](Battle& b, std::string& o) { flag(o, b.settings.disableNode); }},
    {"#smartclickoff", [](Battle& b, std::string& o) { flag(o, !b.settings.endWhenNoMovement); }},
    {"#bloodmodeon", [](Battle& b, std::string& o) { flag(o, b.settings.bloodMode); }},
    {"#lastvexlingon", [](Battle& b, std::string& o) { flag(o, b.settings.lastAliveFuelBonus); }},
    {"#cloakstatus", [](Battle& b, std::string& o) { flag(o, b.cur().cloaked == -1); }},
    {"#x_pos", [](Battle& b, std::string& o) { number(o, b.columnOf(b.cur())); }},
    {"#y_pos", [](Battle& b, std::string& o) { number(o, b.rowOf(b.cur())); }},
    {"#enemy_d", [](Battle& b, std::string& o) { nearestField(b, o, kEnemy, 'd'); }},
    {"#enemy_h", [](Battle& b, std::string& o) { nearestField(b, o, kEnemy, 'h'); }},
    {"#enemy_x", [](Battle& b, std::string& o) { nearestField(b, o, kEnemy, 'x'); }},
    {"#enemy_y", [](Battle& b, std::string& o) { nearestField(b, o, kEnemy, 'y'); }},
    {"#friend_d", [](Battle& b, std::string& o) { nearestField(b, o, kFriend, 'd'); }},
    {"#friend_h", [](Battle& b, std::string& o) { nearestField(b, o, kFriend, 'h'); }},
    {"#friend_x", [](Battle& b, std::string& o) { nearestField(b, o, kFriend, 'x'); }},
    {"#friend_y", [](Battle& b, std::string& o) { nearestField(b, o, kFriend, 'y'); }},
    {"#inbound", [](Battle& b, std::string& o) { number(o, incoming(b)); }},
};
constexpr int kTableSize = static_cast<int>(std::size(kSystemVariables));

// "#damset1" .. "#damset18" are damage factors 1-18; "#damset19" .. "#damset22"
// are factors 21-24 (19 and 20 are not offered to programs). They are numbered
// after the table: kTableSize for "#damset1" on.
constexpr int kDamageSets = 22;
int damageSetNumber(std::string_view word) {
    constexpr std::string_view kPrefix = "#damset";
    if (!word.starts_with(kPrefix)) return -1;
    const std::string_view digits = word.substr(kPrefix.size());
    for (int k = 1; k <= kDamageSets; ++k)
        if (digits == std::to_string(k)) return kTableSize + k - 1;
    return -1;
}

}  // namespace

int systemVariableNumber(std::string_view word) {
    if (word.empty() || word[0] != '#') return -1;
    for (int n = 0; n < kTableSize; ++n)
        if (word == kSystemVariables[n].name) return n;
    return damageSetNumber(word);
}

void appendSystemVariable(Battle& b, int number, std::string& out) {
    if (number < kTableSize) {
        kSystemVariables[number].append(b, out);
        return;
    }
    const int k = number - kTableSize + 1;
    const int entry = k <= 18 ? k : k + 2;
    out += shortNumber(b.params.damageFactor[static_cast<std::size_t>(entry)], Precision::Single);
}

std::vector<std::string> systemVariableNames() {
    std::vector<std::string> names;
    for (const SystemVariable& v : kSystemVariables) names.emplace_back(v.name);
    for (int k = 1; k <= kDamageSets; ++k) names.push_back("#damset" + std::to_string(k));
    return names;
}

std::optional<std::string> systemVariable(Battle& b, const std::string& word) {
    const int number = systemVariableNumber(word);
    if (number < 0) return std::nullopt;
    std::string value;
    appendSystemVariable(b, number, value);
    return value;
}

int incoming(const Battle& b) {
    const Unit& u = b.units[static_cast<std::size_t>(b.currentUnit)];
    // One remembered index for both searches: a row match replaces a column match.
    int j = 0;
    bool columnMatch = false, rowMatch = false;
    for (int i = 1; i <= kMaxUnits; ++i) {
        const Unit& p = b.units[static_cast<std::size_t>(i)];
        if (u.x == p.missileX || u.x == p.grenadeX) {
            j = i;
            columnMatch = true;
        }
    }
    for (int i = 1; i <= kMaxUnits; ++i) {
        const Unit& p = b.units[static_cast<std::size_t>(i)];
        if (u.y == p.missileY || u.y == p.grenadeY) {
            j = i;
            rowMatch = true;
        }
    }
    const Unit& p = b.units[static_cast<std::size_t>(j)];
    int result = 0;
    if (columnMatch) {
        if (u.y < p.missileY && p.missileHeading == 1) result = 3;
        if (p.missileY < u.y && p.missileHeading == 3) result = 1;
        if (u.y < p.grenadeY && p.grenadeHeading == 1) result = 3;
        if (p.grenadeY < u.y && p.grenadeHeading == 3) result = 1;
    }
    if (rowMatch) {
        if (u.x < p.missileX && p.missileHeading == 4) result = 2;
        if (p.missileX < u.x && p.missileHeading == 2) result = 4;
        if (u.x < p.grenadeX && p.grenadeHeading == 4) result = 2;
        if (p.grenadeX < u.x && p.grenadeHeading == 2) result = 4;
    }
    return result;
}

}  // namespace zentrik
