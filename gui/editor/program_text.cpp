#include "editor/program_text.h"

#include <QStringList>

#include "help/cp1252.h"

namespace zentrik::gui {

QString programTextFromFile(const std::string& text) {
    QString shown = fromCp1252(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    // Save ends the text with a line end (the old layout with two); shown,
    // they would add an empty line at every save.
    while (shown.endsWith('\n')) shown.chop(1);
    return shown;
}

std::string programTextForSave(const QString& text) {
    QString saved = text;
    saved.replace(QChar('\n'), QStringLiteral("\r\n"));
    return toCp1252(saved) + "\r\n";
}

std::vector<std::string> programLines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(QChar('\n'))) lines.push_back(toCp1252(line));
    return lines;
}

}  // namespace zentrik::gui
