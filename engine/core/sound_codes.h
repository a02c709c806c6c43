#pragma once
// The sounds of the game by name. The battle and the screens ask their host
// for a sound by number; the desktop game plays the effect the number stands
// for. Battle sounds keep quiet while sound effects are switched off; the
// screens' button and selection sounds always play.

namespace zentrik::sound {

inline constexpr int kHit = 2;        // a hit that scores, a mine going off
inline constexpr int kSurge = 3;      // a flag taken, an energy discharge, a self destruct
inline constexpr int kShot = 4;       // a shot that finds a unit, a launch: no effect plays
inline constexpr int kDeath = 5;      // a unit dies, and every battle starts with it
inline constexpr int kButton = 6;     // a command button of a screen
inline constexpr int kSelection = 7;  // a pick from a list, a slider, typing a name

}  // namespace zentrik::sound
