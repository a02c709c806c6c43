#include "web_page_export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QObject>

#include "data/text_file.h"
#include "replay/replay_page.h"

namespace zentq3d {

QString writeWebPage(const zentrik::BattleScript& script, const QString& scriptPath, const QString& page) {
    if (!script.headerRead) return QObject::tr("There is no battle to export.");
    const std::string title = QFileInfo(scriptPath).completeBaseName().toStdString();
    if (!zentrik::writeFileAtomically(page.toStdString(), zentrik::makeReplayPage(script, title)))
        return QObject::tr("Could not write %1").arg(page);
    return QObject::tr("Exported %1").arg(page);
}

QString exportWebPage(QWidget* parent, const zentrik::BattleScript& script, const QString& scriptPath) {
    if (!script.headerRead) return QObject::tr("There is no battle to export.");
    const QFileInfo source(scriptPath);
    const QString proposed = source.dir().filePath(source.completeBaseName() + ".html");
    const QString page =
        QFileDialog::getSaveFileName(parent, QObject::tr("Export as web page"), proposed, QObject::tr("Web pages (*.html)"));
    return page.isEmpty() ? QString() : writeWebPage(script, scriptPath, page);
}

}  // namespace zentq3d
