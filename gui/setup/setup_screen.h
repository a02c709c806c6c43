#pragma once
// The battle setup screen: the list of A.I. files, the battle roster, the
// arena with its preview, the battle options (click limit, marked unit and
// debug switch, tournament settings, sound, names, 3D or 2D), the "Other
// settings" (every numeric setting and option switch, opened on request),
// the scenario and tournament commands, and the screen's picture buttons.

#include <map>
#include <string>
#include <vector>

#include "core/setting_table.h"
#include "widgets/screen_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zentrik::gui {

class GameSession;
class ImageButton;
class MapPreview;
class NumericField;
class Pictures;
class RosterPanel;
class SwitchBox;

class SetupScreen : public ScreenPanel {
    Q_OBJECT
public:
    SetupScreen(GameSession& session, const Pictures& pictures, QWidget* parent = nullptr);

    // The screen opens: the file list is rebuilt, the start command follows the roster.
    void open();
    // Fills the map list (start-up) and shows its chosen title.
    void fillMapList();
    // Draws the preview of the chosen map.
    void showMapPreview();
    // Shows every setting, switch, the roster and the map choice again.
    void refreshAll();
    void refreshRoster();
    void setStartEnabled(bool enabled);
    // The caption beside the heading ("TOURNAMENT MODE" while a tournament runs).
    void setCaption(const QString& text);
    QString caption() const;

    QListWidget* fileList() const { return files_; }
    RosterPanel* roster() const { return roster_; }
    QComboBox* mapList() const { return maps_; }
    MapPreview* preview() const { return preview_; }
    NumericField* field(NumberField setting) const;
    SwitchBox* switchBox(SwitchField setting) const;
    QCheckBox* tournamentBox() const { return tournamentBox_; }
    QRadioButton* mode3DButton() const { return mode3D_; }
    QRadioButton* mode2DButton() const { return mode2D_; }
    QPushButton* otherSettingsButton() const { return otherToggle_; }
    bool otherSettingsShown() const;
    ImageButton* command(const QString& name) const;
    QPushButton* scenarioButton(const QString& name) const;

    // The roster commands, as the player gives them.
    void addSelectedFile();
    void clearRoster();
    void markUnit(int unitNumber);

signals:
    void soundRequested(int number);
    void startRequested();
    void helpRequested();
    void summaryRequested();
    void debugRequested();
    void backRequested();
    void recorderRequested();
    void loadScenarioRequested();
    void saveScenarioRequested();
    void tournamentRequested();
    void ladderRequested();

private:
    QWidget* buildOptions();
    QWidget* buildOtherSettings();
    NumericField* addField(NumberField setting, QWidget* parent, bool withSlider = true);
    SwitchBox* addSwitch(SwitchField setting, QWidget* parent);
    void settingChanged();

    GameSession& session_;
    const Pictures& pictures_;
    QListWidget* files_;
    RosterPanel* roster_;
    QComboBox* maps_;
    MapPreview* preview_;
    QCheckBox* tournamentBox_;
    QRadioButton *mode3D_, *mode2D_;
    QStackedWidget* pages_;
    QPushButton* otherToggle_;
    QLabel* caption_;
    std::vector<NumericField*> fields_;
    std::vector<SwitchBox*> switches_;
    std::map<QString, ImageButton*> commands_;
    std::map<QString, QPushButton*> scenarioButtons_;
};

}  // namespace zentrik::gui
