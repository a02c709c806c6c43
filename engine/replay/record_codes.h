#pragma once
// The vocabulary of the battle script: every kind of event record by name,
// as a type letter and an action letter. The battle writes these letters;
// whatever replays a battle (the viewer, the web page of a battle, the tests)
// reads the same names here instead of carrying the bare letters about.

#include <array>
#include <string_view>

namespace zentrik::record {

struct Code {
    char type;
    char action;
    constexpr bool operator==(const Code&) const = default;
};

// What a unit does (type "C"): the record names the unit's cell unless said otherwise.
inline constexpr Code kMovesForward{'C', 'F'};  // names the cell left or the one entered
inline constexpr Code kBacksUp{'C', 'T'};       // likewise
inline constexpr Code kTurnsLeft{'C', 'L'};
inline constexpr Code kTurnsRight{'C', 'R'};
inline constexpr Code kLaysMine{'C', 'B'};  // names the mine's cell
inline constexpr Code kScans{'C', 'S'};     // the scan kind and its detail instead of a cell
inline constexpr Code kFires{'C', 'C'};
inline constexpr Code kDischarges{'C', 'D'};
inline constexpr Code kSelfDestructs{'C', 'Z'};
inline constexpr Code kLaunchesMissile{'C', 'M'};
inline constexpr Code kLobsGrenade{'C', 'G'};
inline constexpr Code kRaisesShield{'C', 'K'};
inline constexpr Code kLowersShield{'C', 'V'};
inline constexpr Code kCloaks{'C', 'X'};
inline constexpr Code kUncloaks{'C', 'Y'};
inline constexpr Code kRepairs{'C', 'A'};
inline constexpr Code kUsesDataLink{'C', 'I'};
inline constexpr Code kBecomesQueen{'C', 'Q'};
inline constexpr Code kOverheats{'C', 'H'};
inline constexpr Code kDestroyed{'C', 'U'};  // a memorial flag stands on the cell

// What happens around a unit: the record names the cell where it happens.
inline constexpr Code kFlagGone{'F', 'D'};
inline constexpr Code kMineGoesOff{'B', 'F'};
inline constexpr Code kSmallBlast{'E', 'S'};
inline constexpr Code kBlast{'E', 'E'};
inline constexpr Code kTreeDestroyed{'E', 'T'};
inline constexpr Code kMissileFlies{'M', 'F'};
inline constexpr Code kMissileDetonates{'M', 'D'};
inline constexpr Code kGrenadeFlies{'G', 'F'};
inline constexpr Code kGrenadeDetonates{'G', 'D'};

// A click ends: the value is the number of clicks completed.
inline constexpr Code kClickEnds{'T', 'C'};

// A unit's figures after its turn, and its final score after the battle (type "S").
inline constexpr Code kScore{'S', 'S'};
inline constexpr Code kDamage{'S', 'D'};
inline constexpr Code kFuel{'S', 'F'};
inline constexpr Code kAmmo{'S', 'A'};
inline constexpr Code kBurn{'S', 'B'};
inline constexpr Code kHeat{'S', 'H'};

inline constexpr char kUnitType = 'C';
inline constexpr char kStatusType = 'S';

// The records of one kind of projectile: its launch, each cell of its flight, its end.
struct ProjectileCodes {
    Code launched;
    Code flies;
    Code detonates;
};
inline constexpr ProjectileCodes kMissile{kLaunchesMissile, kMissileFlies, kMissileDetonates};
inline constexpr ProjectileCodes kGrenade{kLobsGrenade, kGrenadeFlies, kGrenadeDetonates};

struct NamedCode {
    Code code;
    std::string_view name;
};

// Every code with a name a replay can go by (camel case, the way a page script spells it).
inline constexpr std::array kNamedCodes = {
    NamedCode{kMovesForward, "movesForward"},
    NamedCode{kBacksUp, "backsUp"},
    NamedCode{kTurnsLeft, "turnsLeft"},
    NamedCode{kTurnsRight, "turnsRight"},
    NamedCode{kLaysMine, "laysMine"},
    NamedCode{kScans, "scans"},
    NamedCode{kFires, "fires"},
    NamedCode{kDischarges, "discharges"},
    NamedCode{kSelfDestructs, "selfDestructs"},
    NamedCode{kLaunchesMissile, "launchesMissile"},
    NamedCode{kLobsGrenade, "lobsGrenade"},
    NamedCode{kRaisesShield, "raisesShield"},
    NamedCode{kLowersShield, "lowersShield"},
    NamedCode{kCloaks, "cloaks"},
    NamedCode{kUncloaks, "uncloaks"},
    NamedCode{kRepairs, "repairs"},
    NamedCode{kUsesDataLink, "usesDataLink"},
    NamedCode{kBecomesQueen, "becomesQueen"},
    NamedCode{kOverheats, "overheats"},
    NamedCode{kDestroyed, "destroyed"},
    NamedCode{kFlagGone, "flagGone"},
    NamedCode{kMineGoesOff, "mineGoesOff"},
    NamedCode{kSmallBlast, "smallBlast"},
    NamedCode{kBlast, "blast"},
    NamedCode{kTreeDestroyed, "treeDestroyed"},
    NamedCode{kMissileFlies, "missileFlies"},
    NamedCode{kMissileDetonates, "missileDetonates"},
    NamedCode{kGrenadeFlies, "grenadeFlies"},
    NamedCode{kGrenadeDetonates, "grenadeDetonates"},
    NamedCode{kClickEnds, "clickEnds"},
    NamedCode{kScore, "score"},
    NamedCode{kDamage, "damage"},
    NamedCode{kFuel, "fuel"},
    NamedCode{kAmmo, "ammo"},
    NamedCode{kBurn, "burn"},
    NamedCode{kHeat, "heat"},
};

}  // namespace zentrik::record
