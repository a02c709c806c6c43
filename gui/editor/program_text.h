#pragma once
// A program's text between its file and its window: files hold 8-bit text
// with CR LF line ends, the window holds one line per paragraph.

#include <QString>
#include <string>
#include <vector>

namespace zentrik::gui {

// The text `readProgramForEditor` returns, as the window shows it, without the line ends
// a save put after its last line.
QString programTextFromFile(const std::string& text);
// The text a save writes: the window's lines with CR LF after each, the last included.
std::string programTextForSave(const QString& text);
// The window's lines as the verifier reads them.
std::vector<std::string> programLines(const QString& text);

}  // namespace zentrik::gui
