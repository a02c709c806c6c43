#pragma once
// The map's own pictures for the replay: its ground picture (the one the
// map list names for it, as the setup screen's preview shows it) laid on
// the arena's floor, and its 3D backdrop (named in the script) behind the
// arena. They are looked for in the program directory, then beside the
// script; a picture found nowhere is left out.

#include <QString>
#include <QStringList>

#include "replay/script_writer.h"

namespace zentq3d {

struct ArenaPictures {
    QString floor;     // a file, or empty
    QString backdrop;  // a file, or empty
};

ArenaPictures findArenaPictures(const zentrik::ScriptHeader& header, const QStringList& folders);

}  // namespace zentq3d
