#include "arena_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "util/text_util.h"
#include "data/map_list.h"

namespace zentq3d {

namespace {

QString existing(const QStringList& folders, const QString& name) {
    if (name.isEmpty()) return {};
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(name);
        if (QFileInfo(file).isFile()) return file;
    }
    return {};
}

// The map list's ground picture for the script's map: its title is the map
// file's name without ".map".
QString listedGround(const QStringList& folders, const std::string& mapFile) {
    std::string title = zentrik::trimBlanks(mapFile);
    if (title.size() > 4 && title.ends_with(".map")) title.resize(title.size() - 4);
    for (const QString& folder : folders) {
        QFile list(QDir(folder).filePath("bfield.dat"));
        if (!list.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = list.read(1 << 20);
        for (const zentrik::MapListEntry& entry :
             zentrik::parseMapList(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))))
            if (entry.title == title) return QString::fromStdString(entry.background);
    }
    return {};
}

}  // namespace

ArenaPictures findArenaPictures(const zentrik::ScriptHeader& header, const QStringList& folders) {
    ArenaPictures p;
    const QString backdrop = QString::fromStdString(zentrik::trimBlanks(header.backdrop));
    p.backdrop = existing(folders, backdrop);
    p.floor = existing(folders, listedGround(folders, header.mapFile));
    // A map the list does not know: the ground picture goes with its
    // backdrop by name ("Ground7r.bmp" with "Ground7.bmp").
    if (p.floor.isEmpty()) {
        QString ground = backdrop;
        const qsizetype dot = ground.lastIndexOf('.');
        if (dot > 0 && ground[dot - 1].toLower() == 'r') p.floor = existing(folders, ground.remove(dot - 1, 1));
    }
    return p;
}

}  // namespace zentq3d
