#pragma once
// Completion in a program window's insert box. The templates of `syntax.dat`
// become one list text with "*" after every entry; on every key release the
// box is completed from the first entry that contains what was typed and
// begins with the same character, with the completed part selected so that
// typing on replaces it.

#include <QString>
#include <filesystem>

#include "data/syntax_templates.h"

class QLineEdit;

namespace zentrik::gui {

inline constexpr const char* kListDelimiter = "*";

// getsyncheck: the completion list of the file, each line trimmed and
// followed by the delimiter; empty when the file is missing.
QString readSearchList(const std::filesystem::path& syntaxFile);

// ExtractArgument: field `k` (1-based) of `text` split at `delimiter`; the
// text after the last delimiter is the last field.
QString extractArgument(int k, const QString& text, const QString& delimiter);

// The key code a key release reports for a key: letters and digits their
// character codes, control and editing keys their small codes, and every
// other printing key a code above the digits.
int virtualKeyCode(int qtKey);

// Keys with a code of 48 or less (control keys, blank, delete, the digit 0)
// complete nothing.
void textComplete(QLineEdit& box, const QString& list, const QString& delimiter, int keyCode);

}  // namespace zentrik::gui
