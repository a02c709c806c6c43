/*
 * Serves the engine's Host calls with Qt. Messages and questions go to Dialogs, drawing goes to
 * BattleView, sounds go to EffectPlayers, and progress goes to BattleWindow3D. Each call does
 * nothing, or answers no, while its target is unset. paint() and erase() also keep
 * StandingPictures, a record of what stands in each arena cell. When a rectangle wider than one
 * cell is erased, the pictures still standing in it are drawn again. A unit drawn between cells is
 * remembered in crawl_ and erased before the next drawing. Titles wait in title_ until
 * showTitle().
 */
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
#include "core/picture_codes.h"
#include "shell/dialogs.h"
#include "sound/effect_players.h"

namespace zentrik::gui {

bool startViewerProgram(const std::filesystem::path& home, const std::string& script) {
    // An installed game plays in the player's folder, but its programs stay
    // beside the game's executable, with the shipped files in ../share/zentrik.
    const QDir beside(QCoreApplication::applicationDirPath());
    // A blob.dat under ../share/zentrik beside the executable marks an installed game. Otherwise
    // the viewer is taken from home. Either way, home is the working directory.
    const bool installed = QFileInfo::exists(beside.filePath("../share/zentrik/blob.dat"));
    const QString program = installed ? beside.filePath(kViewerProgram)
                                      : QString::fromStdString((home / kViewerProgram).string());
    return QProcess::startDetached(program, {QString::fromStdString(script)}, QString::fromStdString(home.string()));
}

void QtHost::showMessage(const std::string& text) {
    // Without dialogs the message is dropped.
    if (dialogs_) dialogs_->inform(QString::fromStdString(text));
}

bool QtHost::askYesNo(const std::string& question) {
    // Without dialogs the answer is no.
    return dialogs_ && dialogs_->ask(QString::fromStdString(question));
}

std::optional<std::string> QtHost::askLine(const std::string& prompt) {
    if (!dialogs_) return std::nullopt;
    const std::optional<QString> answer = dialogs_->prompt(QString::fromStdString(prompt));
    // A cancelled prompt gives nullopt, the same as having no dialogs.
    if (!answer) return std::nullopt;
    return answer->toStdString();
}

// The battle's narrative heading is written when its first click begins;
// until then the battle is still building its arena.
bool QtHost::buildingArena() const { return battle_ && battle_->narrative.empty(); }

namespace {

// The marks painted over a unit.
bool unitMark(int picId) { return picId == picture::kMarkedUnit || picId == picture::kQueen; }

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
    // A crawling unit stays only when the next picture is a unit mark on exactly its rectangle.
    // Anything else first restores that rectangle from the clean copy.
    if (!(crawl_ && *crawl_ == at && unitMark(picId))) clearCrawl();
    int army = 0;
    // The roster is indexed from 0, and army stays 0 when no current unit lies in 1..unitCount.
    if (battle_ && battle_->currentUnit >= 1 && battle_->currentUnit <= battle_->unitCount)
        army = battle_->roster.armyOf[static_cast<std::size_t>(battle_->currentUnit - 1)];
    view_->paintPicture(picId, px, py, pw, ph, building, army);
    if (!battle_) return;
    const Arena& arena = battle_->arena;
    // With 17 x 15 cells, (34, 30) lies on the grid and (42, 30) does not.
    const bool offTheGrid = px % arena.cellWidth != 0 || py % arena.cellHeight != 0;
    const bool oneCell = !offTheGrid && pw == arena.cellWidth && ph == arena.cellHeight;
    // Only whole-cell pictures that StandingPictures accepts are recorded, including while the
    // arena is built.
    if (oneCell && StandingPictures::stands(picId, building))
        standing_.note(px / arena.cellWidth, py / arena.cellHeight, picId, army, building);
    // While the arena is built, no crawl or mark is recorded.
    if (building) return;
    // A tank at rest drawn off the grid is a unit between two cells; its rectangle is kept so it
    // can be erased later.
    if (picture::showsTankAtRest(picId) && offTheGrid) crawl_ = at;
    if (oneCell && unitMark(picId)) standing_.noteMark(px / arena.cellWidth, py / arena.cellHeight, picId);
}

void QtHost::erase(int x, int y, int w, int h) {
    if (!view_) return;
    clearCrawl();
    view_->erase(x, y, w, h);
    // Without a battle, or while the arena is built, only the picture is erased and the record is
    // left as it is.
    if (!battle_ || buildingArena()) return;
    const Arena& arena = battle_->arena;
    // A rectangle no larger than a cell forgets the cell that holds its top-left corner.
    if (w <= arena.cellWidth && h <= arena.cellHeight) {
        // One cell: what stood there has left it (a move, a flag taken, a mine gone).
        standing_.forget(arena.columnOf(x), arena.rowOf(y));
        return;
    }
    // A wider rectangle (a scan marker, a blast): what still stands in it is drawn again.
    for (int row = y / arena.cellHeight; row * arena.cellHeight < y + h; ++row)
        for (int column = x / arena.cellWidth; column * arena.cellWidth < x + w; ++column) {
            const std::optional<StandingPictures::Picture> p = standing_.at(column, row);
            // Open cells are skipped, even if a record for them remains.
            if (!p || arena.at(column, row) == cell::kOpen) continue;
            const int left = column * arena.cellWidth, top = row * arena.cellHeight;
            // The recorded map flag picks the terrain or battle name, and the marks follow as
            // battle pictures on top.
            view_->paintPicture(p->picId, left, top, arena.cellWidth, arena.cellHeight, p->map, p->army);
            for (std::size_t m = 0; m < StandingPictures::kMarks.size(); ++m)
                if (p->marks[m])
                    view_->paintPicture(StandingPictures::kMarks[m], left, top, arena.cellWidth, arena.cellHeight,
                                        false, p->army);
        }
}

void QtHost::playSound(int n) {
    if (effects_) effects_->play(n);
}

void QtHost::loadDeathSound() {
    if (effects_) effects_->loadDeathSound();
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::setTitle(const std::string& title) { title_ = QString::fromStdString(title); }

void QtHost::showTitle() {
    if (!title_) return;
    // The filter, when set, rewrites the title before it is shown.
    if (main_) main_->setWindowTitle(titleFilter_ ? titleFilter_(*title_) : *title_);
    // Cleared, so a later showTitle() with no new title changes nothing.
    title_.reset();
}

void QtHost::setProgress(const std::string& text) {
    if (window3d_) window3d_->setProgress(QString::fromStdString(text));
}

void QtHost::setSummaryCaption(const std::string& caption) {
    if (!summaryButton_) return;
    summaryButton_->setText(QString::fromStdString(caption));
    // repaint() paints at once, without waiting for the event loop.
    summaryButton_->repaint();
}

void QtHost::startViewer(const std::string& scriptPath) {
    // The 3D window is hidden and the main window shown before the viewer starts.
    if (window3d_) window3d_->hide();
    if (main_) main_->show();
    startViewerProgram(home_, scriptPath);
}

}  // namespace zentrik::gui
