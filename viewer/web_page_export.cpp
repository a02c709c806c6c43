/*
 * writeWebPage asks the replay exporter to write the page and words its result for the status bar;
 * exportWebPage first asks the player where to save, then hands over to writeWebPage.
 */
#include "web_page_export.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include "replay/replay_page.h"
#include "shell/file_dialog.h"

namespace zentq3d {

QString writeWebPage(const QString& scriptPath, const QString& page) {
    if (scriptPath.isEmpty()) return QObject::tr("There is no battle to export.");
    const zentrik::ReplayPageExport done = zentrik::exportReplayPage(scriptPath.toStdString(), page.toStdString(), "");
    if (!done.written) return QObject::tr("Could not write %1: %2").arg(page, QString::fromStdString(done.message));
    // A damaged script still gives the page of the battle up to its last good record.
    const QString exported = QObject::tr("Exported %1").arg(page);
    // A message from a successful export follows in parentheses.
    return done.message.empty() ? exported : exported + " (" + QString::fromStdString(done.message) + ")";
}

QString exportWebPage(QWidget* parent, const QString& scriptPath) {
    if (scriptPath.isEmpty()) return QObject::tr("There is no battle to export.");
    const QFileInfo source(scriptPath);
    // Proposes the script's own folder and name with .html in place of its last suffix: fight.dat
    // becomes fight.html, a.b.dat becomes a.b.html.
    const QString proposed = source.dir().filePath(source.completeBaseName() + ".html");
    const std::optional<QString> page = zentrik::gui::chooseFileToSave(parent, QObject::tr("Export as web page"), proposed,
                                                                       QObject::tr("Web pages (*.html)"), "html");
    return page ? writeWebPage(scriptPath, *page) : QString();
}

}  // namespace zentq3d
