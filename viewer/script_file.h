#pragma once
// Reads a battle script or recording from disk for the replay. Only a regular
// file is read: a device never ends and a pipe may never deliver, so either
// would hang the viewer or fill its memory. A file far larger than the
// longest battle writes is refused as well.

#include <QByteArray>
#include <QString>

namespace zentq3d {

struct ScriptFile {
    QByteArray bytes;
    QString error;  // why nothing was read, in words; empty when read
};

ScriptFile readScriptFile(const QString& path);

}  // namespace zentq3d
