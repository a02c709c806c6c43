/*
 * Builds and applies completion for a program window's insert box. readSearchList turns the syntax
 * templates into one text with the delimiter after every entry, virtualKeyCode maps a released Qt
 * key to the game's key code, and textComplete uses that code to decide whether to act before it
 * scans the list field by field through extractArgument. The list is read once and passed back in
 * on every key release; nothing is kept between calls.
 */
#include "editor/completion.h"

#include <QLineEdit>
#include <array>
#include <utility>

#include "data/syntax_templates.h"
#include "help/cp1252.h"

namespace zentrik::gui {

namespace {

// Codes at or below this complete nothing; Key_0 maps to 48, so the digit 0 falls in that range
// along with space and the control keys.
constexpr int kLastInertCode = 48;
// The single code every otherwise unlisted printing key reports.
constexpr int kPunctuationCode = 186;

// Keys without a character of their own, with the codes the game knows them by.
constexpr std::array<std::pair<int, int>, 23> kControlKeys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Backtab, 9},   {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},   {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},     {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},  {Qt::Key_Meta, 91},
}};

}  // namespace

// Each template is converted from CP1252 and followed by the delimiter, so the text ends with one
// and splitting it yields an empty last field.
QString readSearchList(const std::filesystem::path& syntaxFile) {
    QString list;
    for (const std::string& entry : readSyntaxTemplates(syntaxFile)) list += fromCp1252(entry) + kListDelimiter;
    return list;
}

// Splitting keeps empty fields: "a*b*" at "*" gives "a", "b" and "", so k = 3 is "" and k = 0 or 4
// is also "".
QString extractArgument(int k, const QString& text, const QString& delimiter) {
    const QStringList fields = text.split(delimiter);
    return k >= 1 && k <= fields.size() ? fields.at(k - 1) : QString();
}

// The table is checked first, so Backtab and Tab both give 9. Digits, letters and space return the
// Qt key value itself, which for these keys is their ASCII code (Key_A is 65).
int virtualKeyCode(int qtKey) {
    for (const auto& [key, code] : kControlKeys)
        if (key == qtKey) return code;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) ||
        qtKey == Qt::Key_Space)
        return qtKey;
    // F1 gives 112, F5 gives 116, up to F24 at 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    // Qt keys below Key_Escape are the printing Latin-1 keys, which all share one code; any other
    // key gives 0.
    if (qtKey > 0 && qtKey < Qt::Key_Escape) return kPunctuationCode;
    return 0;
}

void textComplete(QLineEdit& box, const QString& list, const QString& delimiter, int keyCode) {
    if (keyCode <= kLastInertCode) return;
    const QString typed = box.text();
    if (typed.isEmpty()) return;
    // One more field than there are delimiters: "move*fire*" has 2 delimiters, so 3 fields, the
    // last empty.
    const int fields = static_cast<int>(list.count(delimiter)) + 1;
    for (int k = 1; k <= fields; ++k) {
        const QString entry = extractArgument(k, list, delimiter);
        // The entry need only contain the typed text, but must begin with its first character: for
        // typed "fi", "fire" matches; for typed "ire", "fire" is skipped because f differs from i.
        if (!entry.contains(typed) || entry.left(1) != typed.left(1)) continue;
        // A completion selected by an earlier call is removed first, so the kept text is what the
        // player actually typed.
        if (box.hasSelectedText()) box.del();
        const QString kept = box.text();
        const auto keptLength = kept.size();
        // Keeps the typed text and appends the rest of the entry. With "fi" kept and entry "fire",
        // the box becomes "fire" and positions 2 to 3 ("re") are selected so further typing
        // replaces them. Only the first matching entry is used.
        box.setText(kept + entry.right(entry.size() - keptLength));
        box.setSelection(static_cast<int>(keptLength), static_cast<int>(box.text().size() - keptLength));
        return;
    }
}

}  // namespace zentrik::gui
