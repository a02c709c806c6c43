#include "battle/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include "battle/battle_view.h"
#include "battle/battle_window_3d.h"
#include "core/battle.h"
#include "shell/dialogs.h"
#include "sound/effect_players.h"

namespace zentrik::gui {

bool startViewerProgram(const std::filesystem::path& home, const std::string& script) {
    // An installed game plays in the player's folder, but its programs stay
    // beside the game's executable, with the shipped files in ../share/zentrik.
    const QDir beside(QCoreApplication::applicationDirPath());
    const bool installed = QFileInfo::exists(beside.filePath("../share/zentrik/blob.dat"));
    const QString program = installed ? beside.filePath(kViewerProgram)
                                      : QString::fromStdString((home / kViewerProgram).string());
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

namespace {

// The pictures of a unit itself (by shield, phase and heading) and the marks painted over it.
bool unitPicture(int picId) {
    return (picId >= 2 && picId <= 5) || (picId >= 22 && picId <= 25) || (picId >= 32 && picId <= 35) ||
           (picId >= 39 && picId <= 42);
}
bool unitMark(int picId) { return picId == 16 || picId == 20; }

}  // namespace

void QtHost::clearCrawl() {
    if (!crawl_) return;
    view_->erase(crawl_->x(), crawl_->y(), crawl_->width(), crawl_->height());
    crawl_.reset();
}

void QtHost::paint(int picId, int px, int py, int pw, int ph) {
    if (!view_) return;
    const QRect at(px, py, pw, ph);
    const bool building = buildingArena();
    if (!(crawl_ && *crawl_ == at && unitMark(picId))) clearCrawl();
    int army = 0;
    if (battle_ && battle_->currentUnit >= 1 && battle_->currentUnit <= battle_->unitCount)
        army = battle_->roster.armyOf[static_cast<std::size_t>(battle_->currentUnit - 1)];
    view_->paintPicture(picId, px, py, pw, ph, building, army);
    const bool offTheGrid = battle_ && (px % battle_->arena.cellWidth != 0 || py % battle_->arena.cellHeight != 0);
    if (!building && unitPicture(picId) && offTheGrid) crawl_ = at;
}

void QtHost::erase(int x, int y, int w, int h) {
    if (!view_) return;
    clearCrawl();
    view_->erase(x, y, w, h);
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

void QtHost::setSummaryCaption(const std::string& caption) {
    if (!summaryButton_) return;
    summaryButton_->setText(QString::fromStdString(caption));
    summaryButton_->repaint();
}

void QtHost::startViewer(const std::string& scriptPath) {
    if (window3d_) window3d_->hide();
    if (main_) main_->show();
    startViewerProgram(home_, scriptPath);
}

}  // namespace zentrik::gui
