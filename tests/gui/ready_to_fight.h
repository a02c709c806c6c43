#pragma once
// A game waiting on its setup screen with its roster filled, in 2D or 3D and
// with a click limit, for the tests that start battles.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "battle/battle_controller.h"
#include "gui_fixture.h"
#include "screens/title_screen.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "widgets/image_button.h"

namespace zentrik::gui::test {

// A game on its setup screen with `programs` in the roster and a click limit, in 2D or 3D.
struct ReadyToFight : Game {
    template <class Prepare>
    ReadyToFight(Prepare prepare, const QStringList& programs, bool mode3D, const QString& clickLimit = "8")
        : Game(prepare) {
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        setup = window->setupScreen();
        for (const QString& name : programs) {
            setup->fileList()->setCurrentItem(setup->fileList()->findItems(name, Qt::MatchExactly).first());
            setup->addSelectedFile();
        }
        (mode3D ? setup->mode3DButton() : setup->mode2DButton())->click();
        QLineEdit* limit = setup->field(&BattleSettings::clickLimit)->edit();
        limit->setText(clickLimit);
        emit limit->textEdited(clickLimit);
    }
    ReadyToFight(const QStringList& programs, bool mode3D, const QString& clickLimit = "8")
        : ReadyToFight([](GameDirectory&) {}, programs, mode3D, clickLimit) {}

    // Starts the battle and waits for its end.
    void start() {
        QTest::mouseClick(setup->command("start"), Qt::LeftButton);
        waitForBattle(*window);
    }
    // Runs `action` once the battle has finished click `click`.
    template <class Action>
    void atClick(int click, Action action) {
        QObject::connect(window->battleController(), &BattleController::clickEnded, window.get(),
                         [click, action](int now) {
                             if (now == click) action();
                         });
    }
    QString narrative() const { return QString::fromStdString(window->session().battle->narrative); }

    SetupScreen* setup;
};

}  // namespace zentrik::gui::test
