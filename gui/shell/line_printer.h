#pragma once
// Printouts of plain lines (the debug output and the battle summary): the
// text is first spooled to "print.txt" in the program directory, then the
// heading with the date and time and every line of the spool file are
// printed in the font of the text box they came from.

#include <QFont>
#include <QString>
#include <filesystem>

class QPrinter;

namespace zentrik::gui {

// "Battle Summary Printout " or "Debug Output Printout ": the heading's first words.
bool printLines(QPrinter& printer, const std::filesystem::path& home, const QString& headingStart,
                const QString& text, const QFont& font);

// The heading: its first words, then the date, one blank and the time.
QString printoutHeading(const QString& headingStart);

}  // namespace zentrik::gui
