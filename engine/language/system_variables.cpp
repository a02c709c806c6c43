/*
 * Maps each system variable word to a number: its place in kSystemVariables, or a place after the
 * table for the damage-set words. Callers look a word up once with systemVariableNumber and then
 * append its current value with appendSystemVariable; systemVariable does both steps. Numeric
 * entries are written out through appendWholeNumber, and text entries append their own text. The
 * nearest-unit entries run a fresh search each time they are read, which leaves its mode and hit
 * in the battle.
 */
#include "language/system_variables.h"

#include <iterator>
#include <string_view>

#include "core/battle.h"
#include "language/number_text.h"
#include "mechanics/scanning.h"

namespace zentrik {

namespace {

// "#scan" turns the last scan's word into a number; an unknown word stays a word.
void scanNumber(std::string& out, const std::string& word) {
    // Each known word is replaced by one digit character. The comparison is exact, so the word
    // must already be in this case.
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
    // The search gets its mode through b.cscanMode, and its result is read back from b.cscanHit,
    // where 0 means no unit. Both fields keep these values after the read.
    b.cscanMode = mode;
    findNearestUnit(b);
    return b.cscanHit == 0 ? nullptr : &b.unit(b.cscanHit);
}

constexpr int kEnemy = 1;
constexpr int kFriend = 2;

// There is one instantiation per mode and field, so each table entry can hold a plain function
// pointer. 'd', 'h' and 'x' pick damage, heading and column, and any other field picks the row.
// When no unit is found, every field reads 0.
template <int mode, char field>
long long nearestField(Battle& b) {
    const Unit* u = nearest(b, mode);
    if (!u) return 0;
    switch (field) {
        case 'd': return u->damage;
        case 'h': return u->heading;
        case 'x': return b.columnOf(*u);
        default: return b.rowOf(*u);
    }
}

// Most system variables are whole numbers, kept as numbers until a statement
// needs their text; the others are texts.
struct SystemVariable {
    std::string_view name;
    SystemNumber number = nullptr;
    void (*append)(Battle&, std::string&) = nullptr;
};

// numeric leaves append null and text leaves number null, so each table entry has exactly one of
// the two set. appendSystemVariable chooses between them by this.
constexpr SystemVariable numeric(std::string_view name, SystemNumber number) { return {name, number}; }
constexpr SystemVariable text(std::string_view name, void (*append)(Battle&, std::string&)) {
    return {name, nullptr, append};
}

// "#smartclickoff" reports whether the idle-battle end ("end when no movement")
// is switched off: 1 while a battle with nothing moving would run on.
constexpr SystemVariable kSystemVariables[] = {
    numeric("#cur_fuel", [](Battle& b) -> long long { return b.cur().fuel; }),
    text("#max_fuel", [](Battle& b, std::string& o) { o += b.settings.startFuelText; }),
    numeric("#cur_ammo", [](Battle& b) -> long long { return b.cur().ammo; }),
    text("#set_ammo", [](Battle& b, std::string& o) { o += b.settings.startAmmoText; }),
    numeric("#cur_life", [](Battle& b) -> long long { return b.cur().damage; }),
    text("#max_life", [](Battle& b, std::string& o) { o += b.settings.maxDamageText; }),
    numeric("#cur_head", [](Battle& b) -> long long { return b.cur().heading; }),
    numeric("#cur_score", [](Battle& b) -> long long { return b.cur().score; }),
    numeric("#strat_x", [](Battle& b) -> long long { return b.arena.nodeX; }),
    numeric("#strat_y", [](Battle& b) -> long long { return b.arena.nodeY; }),
    numeric("#random", [](Battle& b) -> long long { return b.cur().randomValue; }),
    numeric("#burn", [](Battle& b) -> long long { return b.cur().burn; }),
    numeric("#alive", [](Battle& b) -> long long { return b.aliveCount; }),
    text("#scan", [](Battle& b, std::string& o) { scanNumber(o, b.cur().scanResult); }),
    numeric("#shield", [](Battle& b) -> long long { return b.cur().shield; }),
    numeric("#heatlevel", [](Battle& b) -> long long { return b.cur().heat; }),
    numeric("#overheatset", [](Battle& b) -> long long { return b.settings.overheatLimit; }),
    numeric("#overheatoff", [](Battle& b) -> long long { return b.settings.disableOverheat ? 1 : 0; }),
    numeric("#snodeoff", [](Battle& b) -> long long { return b.settings.disableNode ? 1 : 0; }),
    numeric("#smartclickoff", [](Battle& b) -> long long { return b.settings.endWhenNoMovement ? 0 : 1; }),
    numeric("#bloodmodeon", [](Battle& b) -> long long { return b.settings.bloodMode ? 1 : 0; }),
    numeric("#lastvexlingon", [](Battle& b) -> long long { return b.settings.lastAliveFuelBonus ? 1 : 0; }),
    numeric("#cloakstatus", [](Battle& b) -> long long { return b.cur().cloaked == -1 ? 1 : 0; }),
    numeric("#x_pos", [](Battle& b) -> long long { return b.columnOf(b.cur()); }),
    numeric("#y_pos", [](Battle& b) -> long long { return b.rowOf(b.cur()); }),
    numeric("#enemy_d", nearestField<kEnemy, 'd'>),
    numeric("#enemy_h", nearestField<kEnemy, 'h'>),
    numeric("#enemy_x", nearestField<kEnemy, 'x'>),
    numeric("#enemy_y", nearestField<kEnemy, 'y'>),
    numeric("#friend_d", nearestField<kFriend, 'd'>),
    numeric("#friend_h", nearestField<kFriend, 'h'>),
    numeric("#friend_x", nearestField<kFriend, 'x'>),
    numeric("#friend_y", nearestField<kFriend, 'y'>),
    numeric("#inbound", [](Battle& b) -> long long { return incoming(b); }),
};
// An entry's index is its variable number. Reordering the table renumbers every later entry and
// every damage set.
constexpr int kTableSize = static_cast<int>(std::size(kSystemVariables));

// "#damset1" .. "#damset18" are damage factors 1-18; "#damset19" .. "#damset22"
// are factors 21-24 (19 and 20 are not offered to programs). They are numbered
// after the table: kTableSize for "#damset1" on.
constexpr int kDamageSets = 22;
// Compares the suffix with each k written out, so only the exact forms match. "#damset7" gives
// kTableSize + 6, while "#damset07" and "#damset23" give -1.
int damageSetNumber(std::string_view word) {
    constexpr std::string_view kPrefix = "#damset";
    if (!word.starts_with(kPrefix)) return -1;
    const std::string_view digits = word.substr(kPrefix.size());
    for (int k = 1; k <= kDamageSets; ++k)
        if (digits == std::to_string(k)) return kTableSize + k - 1;
    return -1;
}

}  // namespace

// A word not starting with '#' is rejected at once. The table is searched in order and the damage
// sets after it. Matching is exact, so upper-case words find nothing.
int systemVariableNumber(std::string_view word) {
    if (word.empty() || word[0] != '#') return -1;
    for (int n = 0; n < kTableSize; ++n)
        if (word == kSystemVariables[n].name) return n;
    return damageSetNumber(word);
}

// Damage-set numbers and out-of-range numbers give nullptr. So do text entries, since their number
// field is null.
SystemNumber systemNumberOf(int number) {
    return number >= 0 && number < kTableSize ? kSystemVariables[number].number : nullptr;
}

// `number` must be one systemVariableNumber returned, that is 0 or more. A number from kTableSize
// on is a damage set, with k = number - kTableSize + 1. A k above 18 skips two factor entries: k
// 18 reads damageFactor[18], k 19 reads damageFactor[21] and k 22 reads damageFactor[24].
void appendSystemVariable(Battle& b, int number, std::string& out) {
    if (number < kTableSize) {
        const SystemVariable& v = kSystemVariables[number];
        if (v.number != nullptr)
            appendWholeNumber(out, v.number(b));
        else
            v.append(b, out);
        return;
    }
    const int k = number - kTableSize + 1;
    const int entry = k <= 18 ? k : k + 2;
    out += shortNumber(b.params.damageFactor[static_cast<std::size_t>(entry)], Precision::Single);
}

// Same order as systemVariableNumber searches: the table first, then "#damset1" to "#damset22".
std::vector<std::string> systemVariableNames() {
    std::vector<std::string> names;
    for (const SystemVariable& v : kSystemVariables) names.emplace_back(v.name);
    for (int k = 1; k <= kDamageSets; ++k) names.push_back("#damset" + std::to_string(k));
    return names;
}

std::optional<std::string> systemVariable(Battle& b, const std::string& word) {
    const int number = systemVariableNumber(word);
    // A word naming no system variable gives nothing rather than an empty text.
    if (number < 0) return std::nullopt;
    std::string value;
    appendSystemVariable(b, number, value);
    return value;
}

// Each loop keeps the highest-numbered unit that matches, because later matches overwrite j. When
// nothing matches, j stays 0, both flags stay false and the result is 0.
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
        // The result is the heading from the unit towards a projectile moving back at it. For
        // example, the unit is at y 5 and a missile in its column is at y 9 with heading 1: the
        // missile lies on the larger-y side and moves towards smaller y, so the result is 3. Later
        // checks overwrite earlier ones, so a grenade outranks a missile and a row match outranks
        // a column match.
        if (u.y < p.missileY && p.missileHeading == 1) result = 3;
        if (p.missileY < u.y && p.missileHeading == 3) result = 1;
        if (u.y < p.grenadeY && p.grenadeHeading == 1) result = 3;
        if (p.grenadeY < u.y && p.grenadeHeading == 3) result = 1;
    }
    if (rowMatch) {
        // The same test along the row: a projectile at larger x with heading 4 gives 2, and one at
        // smaller x with heading 2 gives 4.
        if (u.x < p.missileX && p.missileHeading == 4) result = 2;
        if (p.missileX < u.x && p.missileHeading == 2) result = 4;
        if (u.x < p.grenadeX && p.grenadeHeading == 4) result = 2;
        if (p.grenadeX < u.x && p.grenadeHeading == 2) result = 4;
    }
    return result;
}

}  // namespace zentrik
