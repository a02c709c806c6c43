#include "language/system_variables.h"

#include <string_view>

#include "core/battle.h"
#include "language/number_text.h"
#include "mechanics/scanning.h"

namespace zentrik {

namespace {

std::string number(double v) { return shortNumber(v); }
std::string flag(bool on) { return on ? "1" : "0"; }

// "#scan" turns the last scan's word into a number; an unknown word stays a word.
std::string scanNumber(const std::string& word) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"nothing", "0"}, {"barrier", "1"}, {"enemy", "2"}, {"mine", "3"},
        {"friend", "4"},  {"flag", "5"},    {"tree", "6"},
    };
    for (const auto& [w, n] : kWords)
        if (word == w) return std::string(n);
    return word;
}

// The nearest enemy (mode 1) or friend (mode 2), searched afresh for every word.
const Unit* nearest(Battle& b, int mode) {
    b.cscanMode = mode;
    cscan(b);
    return b.cscanHit == 0 ? nullptr : &b.unit(b.cscanHit);
}

constexpr int kEnemy = 1;
constexpr int kFriend = 2;

std::string nearestField(Battle& b, int mode, char field) {
    const Unit* u = nearest(b, mode);
    if (!u) return "0";
    switch (field) {
        case 'd': return number(u->damage);
        case 'h': return number(u->heading);
        case 'x': return number(b.columnOf(*u));
        default: return number(b.rowOf(*u));
    }
}

struct SystemVariable {
    std::string_view name;
    std::string (*value)(Battle&);
};

// "#smartclickoff" reports whether the idle-battle end ("end when no movement")
// is switched off: 1 while a battle with nothing moving would run on.
constexpr SystemVariable kSystemVariables[] = {
    {"#cur_fuel", [](Battle& b) { return number(b.cur().fuel); }},
    {"#max_fuel", [](Battle& b) { return b.settings.startFuelText; }},
    {"#cur_ammo", [](Battle& b) { return number(b.cur().ammo); }},
    {"#set_ammo", [](Battle& b) { return b.settings.startAmmoText; }},
    {"#cur_life", [](Battle& b) { return number(b.cur().damage); }},
    {"#max_life", [](Battle& b) { return b.settings.maxDamageText; }},
    {"#cur_head", [](Battle& b) { return number(b.cur().heading); }},
    {"#cur_score", [](Battle& b) { return number(b.cur().score); }},
    {"#strat_x", [](Battle& b) { return number(b.arena.nodeX); }},
    {"#strat_y", [](Battle& b) { return number(b.arena.nodeY); }},
    {"#random", [](Battle& b) { return number(b.cur().randomValue); }},
    {"#burn", [](Battle& b) { return number(b.cur().burn); }},
    {"#alive", [](Battle& b) { return number(b.aliveCount); }},
    {"#scan", [](Battle& b) { return scanNumber(b.cur().scanResult); }},
    {"#shield", [](Battle& b) { return number(b.cur().shield); }},
    {"#heatlevel", [](Battle& b) { return number(b.cur().heat); }},
    {"#overheatset", [](Battle& b) { return number(b.settings.overheatLimit); }},
    {"#overheatoff", [](Battle& b) { return flag(b.settings.disableOverheat); }},
    {"#snodeoff", [](Battle& b) { return flag(b.settings.disableNode); }},
    {"#smartclickoff", [](Battle& b) { return flag(!b.settings.endWhenNoMovement); }},
    {"#bloodmodeon", [](Battle& b) { return flag(b.settings.bloodMode); }},
    {"#lastvexlingon", [](Battle& b) { return flag(b.settings.lastAliveFuelBonus); }},
    {"#cloakstatus", [](Battle& b) { return flag(b.cur().cloaked == -1); }},
    {"#x_pos", [](Battle& b) { return number(b.columnOf(b.cur())); }},
    {"#y_pos", [](Battle& b) { return number(b.rowOf(b.cur())); }},
    {"#enemy_d", [](Battle& b) { return nearestField(b, kEnemy, 'd'); }},
    {"#enemy_h", [](Battle& b) { return nearestField(b, kEnemy, 'h'); }},
    {"#enemy_x", [](Battle& b) { return nearestField(b, kEnemy, 'x'); }},
    {"#enemy_y", [](Battle& b) { return nearestField(b, kEnemy, 'y'); }},
    {"#friend_d", [](Battle& b) { return nearestField(b, kFriend, 'd'); }},
    {"#friend_h", [](Battle& b) { return nearestField(b, kFriend, 'h'); }},
    {"#friend_x", [](Battle& b) { return nearestField(b, kFriend, 'x'); }},
    {"#friend_y", [](Battle& b) { return nearestField(b, kFriend, 'y'); }},
    {"#inbound", [](Battle& b) { return number(incoming(b)); }},
};

// "#damset1" .. "#damset18" are damage factors 1-18; "#damset19" .. "#damset22"
// are factors 21-24 (19 and 20 are not offered to programs).
std::optional<std::string> damageFactor(const Battle& b, const std::string& word) {
    constexpr std::string_view kPrefix = "#damset";
    if (word.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const std::string digits = word.substr(kPrefix.size());
    for (int k = 1; k <= 22; ++k) {
        if (digits != std::to_string(k)) continue;
        const int entry = k <= 18 ? k : k + 2;
        return shortNumber(b.params.damageFactor[static_cast<std::size_t>(entry)], Precision::Single);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> systemVariable(Battle& b, const std::string& word) {
    if (word.empty() || word[0] != '#') return std::nullopt;
    for (const SystemVariable& v : kSystemVariables)
        if (word == v.name) return v.value(b);
    return damageFactor(b, word);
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
