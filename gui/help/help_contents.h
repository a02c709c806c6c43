#pragma once
// The fixed tables of contents of the two help documents. Choosing an entry
// jumps to the first place its text occurs, so every document heading carries
// exactly one of these texts, and no earlier paragraph does.

#include <array>

namespace zentrik::gui {

inline constexpr const char* kLanguageReferenceFile = "help.rtf";
inline constexpr const char* kPlayersGuideFile = "help2.rtf";
inline constexpr const char* kGuideClosedFile = "hold.txt";

inline constexpr std::array<const char*, 20> kLanguageReferenceContents = {
    "1.1 Quick Reference",
    "2.1 Command Language Syntax",
    "2.2 Unit Identification and Security",
    "2.3 Debugging",
    "2.4 Program Branching",
    "2.5 Unit Rear Data and Resource Ports",
    "2.6 Unit Damage Status and Repairs",
    "2.7 Randomizing Units AI",
    "2.8 Scanning for objects and other units",
    "2.9 Movement and location",
    "2.10 Weapons Control",
    "2.11 Protection",
    "3.1 Nesting",
    "3.2 User Variables",
    "3.3 System Variables",
    "3.4 Advanced Commands",
    "3.5 High level if statements",
    "4.1 Appendix: Battle Notes",
    "4.2 Appendix: Scanning",
    "4.3 Appendix: Weapons and Damage",
};

inline constexpr std::array<const char*, 18> kPlayersGuideContents = {
    "Our Future...",
    "What is Zentrik?",
    "How To Play Zentrik",
    "Creating an A.I. unit",
    "To Edit a Tanks A.I.",
    "Editor Features",
    "Verifying your code",
    "A.I. File Security",
    "Preparing for Battle",
    "During the Battle",
    "Clicks",
    "Overheat",
    "End of the battle",
    "Debugging",
    "After the Battle",
    "Scoring",
    "In Conclusion...",
    "Credits",
};

}  // namespace zentrik::gui
