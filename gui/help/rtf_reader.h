#pragma once
// Reads the help documents' rich text into a Qt text document: the engine's
// reader (util/rtf_reader.h) finds the runs and paragraphs, this turns them
// into the document's formats. No input, however broken, makes it fail.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zentrik::gui {

// Fills `document` from RTF bytes. Bytes that are not RTF are shown as plain
// text (the way "hold.txt" is shown) and the answer is false.
bool readRtf(const QByteArray& rtf, QTextDocument& document);

}  // namespace zentrik::gui
