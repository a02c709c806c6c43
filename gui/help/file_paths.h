#pragma once
// File paths between the engine (std::filesystem) and the widgets (QString),
// in the file system's own encoding.

#include <QFile>
#include <QString>
#include <filesystem>

namespace zentrik::gui {

inline QString pathText(const std::filesystem::path& path) { return QFile::decodeName(path.native().c_str()); }
inline std::filesystem::path filePath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

}  // namespace zentrik::gui
