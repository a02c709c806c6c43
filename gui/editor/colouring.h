#pragma once
// "&Verify" colours a program so that the words of the language, variable
// names and comments stand out: keywords blue, variables red, comments green,
// the rest black. It walks the text character by character with the game's
// own rules, which have visible consequences players know: a word is coloured
// only when a blank or a line end follows it, a comment only when a line end
// follows it, and operators only when blanks surround them.

#include <QColor>
#include <QString>
#include <functional>

class QTextDocument;

namespace zentrik::gui {

// The words of the language and its variables, each list one text with a
// blank on either side of every word; a word is looked up as " word ".
extern const QString kKeywordList;
extern const QString kVariableList;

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
