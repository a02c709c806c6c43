#pragma once
// Reads the help documents' rich text into a Qt text document: groups, bold,
// italic, underline, colour and font tables, sizes, paragraphs, tabs and tab
// stops, alignment and indents, \'hh in the western code page, \uN and
// skipped destinations. Anything else is passed over; no input, however
// broken, makes it fail.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zentrik::gui {

// Fills `document` from RTF bytes. Bytes that are not RTF are shown as plain
// text (the way "hold.txt" is shown) and the answer is false.
bool readRtf(const QByteArray& rtf, QTextDocument& document);

}  // namespace zentrik::gui
