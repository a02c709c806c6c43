#pragma once
// The game's files are 8-bit text in the Windows western code page: program
// files, help documents and configuration. These convert such bytes to the
// text the widgets show and back.

#include <QChar>
#include <QString>
#include <string>
#include <string_view>

namespace zentrik::gui {

// The character of one code-page byte. The five codes the page leaves unused
// stand for themselves, so no byte is ever lost.
QChar cp1252Char(unsigned char byte);
QString fromCp1252(std::string_view bytes);
// Characters the code page cannot hold become "?".
std::string toCp1252(const QString& text);

}  // namespace zentrik::gui
