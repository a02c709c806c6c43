#pragma once
// "&Verify" colours a program so that the words of the language, variable
// names and comments stand out: keywords blue, variables red, comments green,
// the rest black. The rules are the engine's (language/colouring.h), which the
// language server follows too; this paints them into a Qt text document.

#include <QColor>
#include <QString>
#include <functional>

class QTextDocument;

namespace zentrik::gui {

inline const QColor kPlainColour{0, 0, 0};
inline const QColor kKeywordColour{0, 0, 255};
inline const QColor kVariableColour{255, 0, 0};
inline const QColor kCommentColour{0, 128, 0};

// The colour a word takes on its own: variable, keyword or plain.
QColor wordColour(const QString& word);

// Colours the whole document. `serve` runs after every character (the
// window serves its user interface there, so the text may change under the
// walk) and answers whether to go on; false stops at once. True when the walk
// reached the end of the text.
bool colourProgram(QTextDocument& document, const std::function<bool()>& serve);

}  // namespace zentrik::gui
