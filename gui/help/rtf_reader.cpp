// Placeholder until the help documents land: shows the bytes as plain text.
#include "help/rtf_reader.h"

#include <QTextDocument>

namespace zentrik::gui {

bool readRtf(const QByteArray& rtf, QTextDocument& document) {
    document.setPlainText(QString::fromLatin1(rtf));
    return rtf.startsWith("{\\rtf");
}

}  // namespace zentrik::gui
