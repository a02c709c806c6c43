/*
 * Converts bytes to a QString and back one unit at a time through the engine's per-byte table, so
 * the text and byte lengths always match.
 */
#include "help/cp1252.h"

#include "util/cp1252.h"

namespace zentrik::gui {

QChar cp1252Char(unsigned char byte) { return QChar(zentrik::cp1252Char(byte)); }

QString fromCp1252(std::string_view bytes) {
    QString text;
    // One character per byte, so this reservation is exact.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) text.append(cp1252Char(static_cast<unsigned char>(b)));
    return text;
}

std::string toCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) bytes.push_back(cp1252Byte(c.unicode()));
    return bytes;
}

}  // namespace zentrik::gui
