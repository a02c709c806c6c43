#pragma once
// Reads the help documents' rich text into a Qt text document: groups, bold,
// italic, underline, colour and font tables, sizes, paragraphs, tabs,
// alignment, \'hh in cp1252, \uN and skipped destinations.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zentrik::gui {

// Fills `document` from RTF bytes; false when the bytes are not RTF.
bool readRtf(const QByteArray& rtf, QTextDocument& document);

}  // namespace zentrik::gui
