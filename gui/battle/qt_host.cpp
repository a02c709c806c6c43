#include "battle/qt_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QWidget>

#include "battle/battle_view.h"
#include "battle/battle_window_3d.h"
#include "core/battle.h"
#include "shell/dialogs.h"
#include "sound/effect_players.h"

namespace zentrik::gui {

bool startViewerProgram(const std::filesystem::path& home, const std::string& script) {
    const QString program = QString::fromStdString((home / kViewerProgram).string());
    return QProcess::startDetached(program, {QString::fromStdString(script)}, QString::fromStdString(home.string()));
}

void QtHost::serveEvents() {
    QCoreApplication::processEvents();
    if (afterEvents_) afterEvents_();
}

void QtHost::showMessage(const std::string& text) {
    if (dialogs_) dialogs_->inform(QString::fromStdString(text));
}

bool QtHost::askYesNo(const std::string& question) {
    return dialogs_ && dialogs_->ask(QString::fromStdString(question));
}

std::optional<std::string> QtHost::askLine(const std::string& prompt) {
    if (!dialogs_) return std::nullopt;
    const std::optional<QString> answer = dialogs_->prompt(QString::fromStdString(prompt));
    if (!answer) return std::nullopt;
    return answer->toStdString();
}

// The battle's narrative heading is written when its first click begins;
// until then the battle is still building its arena.
bool QtHost::buildingArena() const { return battle_ && battle_->narrative.empty(); }

void QtHost::paint(int picId, int px, int py, int pw, int ph) {
    if (!view_) return;
    int army = 0;
    if (battle_ && battle_->currentUnit >= 1 && battle_->currentUnit <= battle_->unitCount)
        army = battle_->roster.armyOf[static_cast<std::size_t>(battle_->currentUnit - 1)];
    view_->paintPicture(picId, px, py, pw, ph, buildingArena(), army);
}

void QtHost::erase(int x, int y, int w, int h) {
    if (view_) view_->erase(x, y, w, h);
}

void QtHost::playSound(int n) {
    if (effects_) effects_->play(n);
}

void QtHost::loadDeathSound() {
    if (effects_) effects_->loadDeathSound();
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::setTitle(const std::string& title) {
    if (main_) main_->setWindowTitle(QString::fromStdString(title));
}

void QtHost::setProgress(const std::string& text) {
    if (window3d_) window3d_->setProgress(QString::fromStdString(text));
}

void QtHost::startViewer(const std::string& scriptPath) {
    if (window3d_) window3d_->hide();
    if (main_) main_->show();
    startViewerProgram(home_, scriptPath);
}

}  // namespace zentrik::gui
