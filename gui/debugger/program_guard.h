#pragma once
// Which programs the debugger may show. A program with a password statement
// lets itself be watched only by whoever gives that password, as the battle's
// own password prompt demands; a password given opens every program guarded
// by it until the battle ends: the next battle asks again.

#include <QString>
#include <set>
#include <string>

namespace zentrik {
struct AiProgram;
}

namespace zentrik::gui {

class Dialogs;

class ProgramGuard {
public:
    // The program demands no password, or its password has been given.
    bool opens(const AiProgram& program) const;
    // Asks for the program's password with the battle's own prompt; true when
    // the program is open now. A wrong entry is told and changes nothing.
    bool askToOpen(const AiProgram& program, Dialogs& dialogs);
    // A new battle: every guarded program is closed again.
    void closeAll() { given_.clear(); }

private:
    std::set<std::string> given_;
};

}  // namespace zentrik::gui
