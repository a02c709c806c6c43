#pragma once
// "Export as web page" of the viewer's File menu: the battle on show becomes
// one web page that anyone can open in a browser, offline.

#include <QString>

class QWidget;

namespace zentq3d {

// Writes the page of the battle script at `scriptPath` to `page`, titled
// after the script's file name; what happened, in words for the status bar.
QString writeWebPage(const QString& scriptPath, const QString& page);

// Asks where the page goes (beside the script, by its name) and writes it;
// nothing when the player cancels.
QString exportWebPage(QWidget* parent, const QString& scriptPath);

}  // namespace zentq3d
