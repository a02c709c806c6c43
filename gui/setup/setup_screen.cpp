/*
 * Builds the battle setup screen over one GameSession and keeps its widgets in step with
 * session_.settings and session_.roster. Each numeric field and switch made through addField or
 * addSwitch is recorded in fields_ or switches_ and reports to settingChanged. settingChanged
 * copies the marked unit into the roster and calls refreshAll, which redraws every recorded
 * control, enables the node position fields and selects the mode button. The main page and the
 * "Other settings" page share one QStackedWidget flipped by otherToggle_. Most picture commands
 * and the scenario buttons only emit signals, some after a sound number.
 */
#include "setup/setup_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>

#include "data/map_file.h"
#include "data/setup_settings.h"
#include "shell/game_session.h"
#include "shell/pictures.h"
#include "setup/map_preview.h"
#include "setup/roster_panel.h"
#include "setup/setting_controls.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

namespace {

// The nine values of the "Other settings" group in its three rows.
constexpr NumberField kOtherFields[] = {&BattleSettings::flagAmmo,   &BattleSettings::flagFuel,
                                       &BattleSettings::overheatLimit, &BattleSettings::nodeAmmo,
                                       &BattleSettings::nodeFuel,   &BattleSettings::nodePoints,
                                       &BattleSettings::startAmmo,  &BattleSettings::maxDamage,
                                       &BattleSettings::startFuel};

// The option switches of the group.
constexpr SwitchField kOptionSwitches[] = {
    &BattleSettings::disableIff,      &BattleSettings::disableNode,           &BattleSettings::lastAliveFuelBonus,
    &BattleSettings::bloodMode,       &BattleSettings::endOnQueenDeath,       &BattleSettings::disableOverheat,
    &BattleSettings::showSettingsInSummary, &BattleSettings::endWhenNoMovement};

// Table captions are string_views whose data need not end in a null, so the size is passed
// explicitly.
QString text(std::string_view caption) { return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())); }
QString captionOf(NumberField field) { return text(numberSetting(field).caption); }

// One button of the screen: name is its key in commands_ or scenarioButtons_, and icon is the file
// stem under pictures/icons. The two can differ; the ladder button uses the tournament icon.
struct Command {
    const char* name;
    const char* icon;
    const char* caption;
    const char* tip;
};
// The picture commands in row order; "start" gets the primary plate and stretch 3, every other
// command stretch 2.
constexpr Command kCommands[] = {
    {"start", "start", "Start", "Start the battle with the tanks of the roster."},
    {"clear", "clear", "Clear", "Empty the battle roster."},
    {"help", "help", "Help", "Read the player's guide."},
    {"summary", "summary", "Summary", "Show the summary of the last battle."},
    {"debug", "debug", "Debug watch", "Show the debug output of the marked tank."},
    {"recorder", "recorder", "Recorder", "Replay, keep and delete recorded battles."},
    {"back", "back", "Back", "Back to the title screen."}};

}  // namespace

SetupScreen::SetupScreen(GameSession& session, const Pictures& pictures, QWidget* parent)
    : ScreenPanel("BATTLE SETUP", parent), session_(session), pictures_(pictures) {
    caption_ = new QLabel(headingBar());
    caption_->setObjectName("hint");
    headingBar()->layout()->addWidget(caption_);
    // The arrow in this caption is swapped by the toggled handler to show which page is open.
    otherToggle_ = new QPushButton("Other settings  \u25B8", headingBar());
    otherToggle_->setCheckable(true);
    otherToggle_->setToolTip("Every battle value and option switch.");
    headingBar()->layout()->addWidget(otherToggle_);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    body()->addLayout(columns, 1);

    // The A.I. files and the scenario commands.
    auto* fileColumn = new QVBoxLayout;
    fileColumn->addWidget(sectionLabel("A.I. FILES", this));
    files_ = new QListWidget(this);
    files_->setToolTip("List of Tank A.I. files. Double click on one to add it to the battle list.");
    files_->setMinimumWidth(150);
    fileColumn->addWidget(files_, 1);
    const Command scenarioCommands[] = {{"load", "load", "Load scenario", "Load a battle setup from a scenario file."},
                                        {"save", "save", "Save scenario", "Save this battle setup as a scenario file."},
                                        {"tournament", "tournament", "Tournament", "Run the tournament of tbattle.dat."},
                                        {"ladder", "tournament", "Ladder", "Rate programs in a standing ladder of many games."}};
    for (const Command& c : scenarioCommands) {
        auto* button = new QPushButton(QIcon(pictures.pixmap(QString("pictures/icons/%1.png").arg(c.icon))), c.caption, this);
        button->setToolTip(c.tip);
        scenarioButtons_[c.name] = button;
        fileColumn->addWidget(button);
    }
    // These operator[] lookups depend on the names in scenarioCommands; a name not in that array
    // would give a null button.
    connect(scenarioButtons_["load"], &QPushButton::clicked, this, &SetupScreen::loadScenarioRequested);
    connect(scenarioButtons_["save"], &QPushButton::clicked, this, &SetupScreen::saveScenarioRequested);
    connect(scenarioButtons_["tournament"], &QPushButton::clicked, this, &SetupScreen::tournamentRequested);
    connect(scenarioButtons_["ladder"], &QPushButton::clicked, this, &SetupScreen::ladderRequested);
    columns->addLayout(fileColumn, 3);

    // Page 0 holds the roster and options, page 1 the other settings; otherSettingsShown and the
    // toggle handler both rely on this insertion order.
    pages_ = new QStackedWidget(this);
    auto* main = new QWidget(pages_);
    auto* mainColumns = new QHBoxLayout(main);
    mainColumns->setContentsMargins(0, 0, 0, 0);
    mainColumns->setSpacing(16);
    auto* rosterColumn = new QVBoxLayout;
    rosterColumn->addWidget(sectionLabel("BATTLE ROSTER", main));
    roster_ = new RosterPanel(pictures, session.roster, main);
    rosterColumn->addWidget(roster_);
    rosterColumn->addStretch(1);
    mainColumns->addLayout(rosterColumn, 5);
    // buildOptions runs before buildOtherSettings, so its markedUnit field comes first in fields_
    // and is the one field() returns.
    mainColumns->addWidget(buildOptions(), 4);
    pages_->addWidget(main);
    pages_->addWidget(buildOtherSettings());
    columns->addWidget(pages_, 9);

    auto* commandRow = new QHBoxLayout;
    commandRow->setSpacing(6);
    for (const Command& c : kCommands) {
        const auto look = QString(c.name) == "start" ? ImageButton::Look::PrimaryPlate : ImageButton::Look::Plate;
        auto* button = new ImageButton(pictures, c.icon, c.caption, look, this);
        button->setToolTip(c.tip);
        commands_[c.name] = button;
        commandRow->addWidget(button, QString(c.name) == "start" ? 3 : 2);
    }
    body()->addLayout(commandRow);

    // Changing the current file sets session_.battle->redo, as adding a file and clearing the
    // roster also do.
    connect(files_, &QListWidget::currentRowChanged, this, [this] { session_.battle->redo = true; });
    connect(files_, &QListWidget::itemDoubleClicked, this, &SetupScreen::addSelectedFile);
    connect(roster_, &RosterPanel::markRequested, this, &SetupScreen::markUnit);
    connect(roster_, &RosterPanel::armyChanged, this, [this] { emit soundRequested(7); });
    connect(otherToggle_, &QPushButton::toggled, this, [this](bool shown) {
        pages_->setCurrentIndex(shown ? 1 : 0);
        otherToggle_->setText(shown ? "Other settings  \u25BE" : "Other settings  \u25B8");
    });
    connect(commands_["start"], &ImageButton::clicked, this, &SetupScreen::startRequested);
    connect(commands_["clear"], &ImageButton::clicked, this, &SetupScreen::clearRoster);
    // Wires a command that plays sound 6 and then emits one of the screen's own signals, passed as
    // a pointer to member.
    auto command = [this](const char* name, void (SetupScreen::*signal)()) {
        connect(commands_[name], &ImageButton::clicked, this, [this, signal] {
            emit soundRequested(6);
            emit(this->*signal)();
        });
    };
    command("help", &SetupScreen::helpRequested);
    command("summary", &SetupScreen::summaryRequested);
    command("debug", &SetupScreen::debugRequested);
    command("recorder", &SetupScreen::recorderRequested);
    command("back", &SetupScreen::backRequested);
    // refreshAll must come after both pages are built, since it looks up the nodeColumn and
    // nodeRow fields through field().
    refreshAll();
}

QWidget* SetupScreen::buildOptions() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionLabel("ARENA", box));
    maps_ = new QComboBox(box);
    maps_->setToolTip("The arena of the battle.");
    column->addWidget(maps_);
    preview_ = new MapPreview(box);
    column->addWidget(preview_);
    // activated fires only on the player's choice, not on the setCurrentIndex in fillMapList, so
    // filling the list neither changes the session's map nor redraws the preview.
    connect(maps_, &QComboBox::activated, this, [this](int index) {
        emit soundRequested(7);
        session_.chooseMap(maps_->itemText(index).toStdString());
        showMapPreview();
    });

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->addWidget(captionLabel(captionOf(&BattleSettings::clickLimit), box), 0, 0);
    grid->addWidget(addField(&BattleSettings::clickLimit, box), 0, 1);
    // The tournament box is a plain QCheckBox, not in switches_: refreshAll never resets it, and
    // its click writes the switch without saveSettings or settingChanged.
    tournamentBox_ = new QCheckBox(text(switchSetting(&BattleSettings::tournamentOptions).caption), box);
    tournamentBox_->setChecked(true);
    tournamentBox_->setToolTip("The click limit and the option switches count only with this box ticked.");
    connect(tournamentBox_, &QCheckBox::clicked, this, [this](bool on) {
        session_.settings.setSwitch(&BattleSettings::tournamentOptions, on);
    });
    grid->addWidget(tournamentBox_, 1, 0, 1, 2);
    // The debug switch plays sound 6 on top of the save and refresh that addSwitch wires.
    SwitchBox* debug = addSwitch(&BattleSettings::debugOn, box);
    connect(debug, &SwitchBox::clicked, this, [this] { emit soundRequested(6); });
    grid->addWidget(debug, 2, 0, 1, 2);
    grid->addWidget(captionLabel(captionOf(&BattleSettings::markedUnit), box), 3, 0);
    grid->addWidget(addField(&BattleSettings::markedUnit, box), 3, 1);
    grid->addWidget(addSwitch(&BattleSettings::soundOn, box), 4, 0, 1, 2);
    grid->addWidget(addSwitch(&BattleSettings::showNames, box), 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* modes = new QGroupBox("3D", box);
    modes->setToolTip("3D: the battle is calculated and replayed in the viewer. 2D: watch it live from above.");
    auto* modeRow = new QHBoxLayout(modes);
    mode3D_ = new QRadioButton("3D", modes);
    mode2D_ = new QRadioButton("2D", modes);
    modeRow->addWidget(mode3D_);
    modeRow->addWidget(mode2D_);
    modeRow->addStretch(1);
    auto* group = new QButtonGroup(modes);
    group->addButton(mode3D_);
    group->addButton(mode2D_);
    // clicked is used rather than toggled, so the setChecked in refreshAll does not write the mode
    // back. settingChanged then shows any setting the mode choice moved.
    connect(mode3D_, &QRadioButton::clicked, this, [this] {
        session_.settings.selectMode3D(true);
        settingChanged();
    });
    connect(mode2D_, &QRadioButton::clicked, this, [this] {
        session_.settings.selectMode3D(false);
        settingChanged();
    });
    column->addWidget(modes);
    column->addStretch(1);
    return box;
}

QWidget* SetupScreen::buildOtherSettings() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionLabel("OTHER SETTINGS", page));
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(14);
    values->setVerticalSpacing(2);
    for (std::size_t i = 0; i < std::size(kOtherFields); ++i) {
        // Each value takes two grid rows, caption above field, three per row. For example, index 4
        // (nodeFuel) goes to rows 2 and 3 in column 1.
        const int row = static_cast<int>(i / 3) * 2, col = static_cast<int>(i % 3);
        values->addWidget(captionLabel(captionOf(kOtherFields[i]), page), row, col);
        values->addWidget(addField(kOtherFields[i], page), row + 1, col);
    }
    column->addLayout(values);

    auto* node = new QGridLayout;
    node->setHorizontalSpacing(8);
    // The node's column stands beside the switch that places it, whose caption names it.
    node->addWidget(addSwitch(&BattleSettings::positionNode, page), 0, 0);
    node->addWidget(addField(&BattleSettings::nodeColumn, page), 0, 1);
    node->addWidget(captionLabel(captionOf(&BattleSettings::nodeRow), page), 0, 2, Qt::AlignRight);
    node->addWidget(addField(&BattleSettings::nodeRow, page), 0, 3);
    node->addWidget(captionLabel(captionOf(&BattleSettings::battlesRequested), page), 1, 0);
    // battlesRequested and the second markedUnit field are shown without a slider.
    node->addWidget(addField(&BattleSettings::battlesRequested, page, false), 1, 1);
    // The marked tank a second time, as this group has always captioned it.
    node->addWidget(captionLabel("Use degug with Tank#", page), 1, 2);
    // A second control on the same setting. Both are in fields_, so every refreshAll makes them
    // show the same value, and an entry in either reaches the roster through settingChanged.
    node->addWidget(addField(&BattleSettings::markedUnit, page, false), 1, 3);
    node->setColumnStretch(4, 1);
    column->addLayout(node);

    auto* options = new QGroupBox("BHCP options", page);
    auto* optionGrid = new QGridLayout(options);
    optionGrid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < std::size(kOptionSwitches); ++i)
        optionGrid->addWidget(addSwitch(kOptionSwitches[i], options), static_cast<int>(i / 2), static_cast<int>(i % 2));
    column->addWidget(options);

    auto* resolutions = new QHBoxLayout;
    // Each resolution group holds a single pre-checked button that is bound to no setting.
    for (const char* title : {"2D Resolution", "3D Resolution"}) {
        auto* group = new QGroupBox(title, page);
        auto* row = new QHBoxLayout(group);
        auto* only = new QRadioButton("800x600", group);
        only->setChecked(true);
        only->setToolTip("The only layout of this version.");
        row->addWidget(only);
        resolutions->addWidget(group);
    }
    column->addLayout(resolutions);
    column->addStretch(1);
    return page;
}

// Only fields made here are refreshed by refreshAll and report through settingChanged.
NumericField* SetupScreen::addField(NumberField setting, QWidget* parent, bool withSlider) {
    auto* field = new NumericField(session_.settings, setting, withSlider, parent);
    fields_.push_back(field);
    connect(field, &NumericField::changed, this, &SetupScreen::settingChanged);
    return field;
}

// Unlike a numeric field, a switch change also calls session_.saveSettings before the screen
// refresh.
SwitchBox* SetupScreen::addSwitch(SwitchField setting, QWidget* parent) {
    auto* box = new SwitchBox(session_.settings, setting, parent);
    switches_.push_back(box);
    connect(box, &SwitchBox::changed, this, [this] {
        session_.saveSettings();
        settingChanged();
    });
    return box;
}

void SetupScreen::settingChanged() {
    // The marked unit is also the roster's marked slot.
    session_.roster.mark(session_.settings.numeric(&BattleSettings::markedUnit).value());
    // The refresh comes after the mark so that the roster panel shows the newly marked slot.
    refreshAll();
}

void SetupScreen::refreshAll() {
    for (NumericField* field : fields_) field->refresh();
    for (SwitchBox* box : switches_) box->refresh();
    const bool positioned = session_.settings.switchOn(&BattleSettings::positionNode);
    // The node column and row accept entries only while positionNode is on.
    for (const NumberField f : {&BattleSettings::nodeColumn, &BattleSettings::nodeRow}) field(f)->setEnabled(positioned);
    (session_.settings.mode3D() ? mode3D_ : mode2D_)->setChecked(true);
    refreshRoster();
}

void SetupScreen::refreshRoster() { roster_->refresh(); }

// A linear search returning the first control on the setting, so for markedUnit it is the
// options-column field; nullptr when none matches.
NumericField* SetupScreen::field(NumberField setting) const {
    for (NumericField* f : fields_)
        if (f->field() == setting) return f;
    return nullptr;
}

SwitchBox* SetupScreen::switchBox(SwitchField setting) const {
    for (SwitchBox* b : switches_)
        if (b->field() == setting) return b;
    return nullptr;
}

bool SetupScreen::otherSettingsShown() const { return pages_->currentIndex() == 1; }

// find returns nullptr for an unknown name without adding an entry, unlike the operator[] used
// while building.
ImageButton* SetupScreen::command(const QString& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : it->second;
}

QPushButton* SetupScreen::scenarioButton(const QString& name) const {
    auto it = scenarioButtons_.find(name);
    return it == scenarioButtons_.end() ? nullptr : it->second;
}

// at throws for a missing key; "start" is always added by the constructor.
void SetupScreen::setStartEnabled(bool enabled) { commands_.at("start")->setEnabled(enabled); }
void SetupScreen::setCaption(const QString& text) { caption_->setText(text); }
QString SetupScreen::caption() const { return caption_->text(); }

// Each opening turns the tournament options off and disables start for an empty roster (it never
// enables it). It then rebuilds the file list from the session's refreshed list.
void SetupScreen::open() {
    session_.settings.setSwitch(&BattleSettings::tournamentOptions, false);
    if (session_.roster.unitCount == 0) setStartEnabled(false);
    session_.refreshAiFiles();
    // Blocking keeps clear and addItem from firing currentRowChanged, which would set
    // battle->redo.
    QSignalBlocker block(files_);
    files_->clear();
    for (const std::string& name : session_.aiFiles) files_->addItem(QString::fromStdString(name));
    refreshRoster();
}

void SetupScreen::fillMapList() {
    QSignalBlocker block(maps_);
    maps_->clear();
    for (const MapListEntry& entry : session_.mapList) maps_->addItem(QString::fromStdString(entry.listText));
    const QString title = QString::fromStdString(session_.map.mapTitle);
    // findText gives -1 when the session's map title is not in the list, leaving no current item;
    // the placeholder then shows that title.
    maps_->setCurrentIndex(maps_->findText(title));
    if (maps_->currentIndex() < 0) maps_->setPlaceholderText(title);
}

void SetupScreen::showMapPreview() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<MapText> map = readMapFile(session_.home / session_.map.mapFile);
    // An unreadable map file falls back to kFallbackMapFile. If that also fails, the empty
    // optional is passed to the preview.
    if (!map) map = readMapFile(session_.home / kFallbackMapFile);
    const QImage background(QString::fromStdString((session_.home / session_.map.background).string()));
    preview_->showMap(std::move(map), background);
    QApplication::restoreOverrideCursor();
}

// The sound and the redo flag come before the item check, so a double click with no current item
// still plays and sets redo but adds nothing.
void SetupScreen::addSelectedFile() {
    emit soundRequested(7);
    session_.battle->redo = true;
    const QListWidgetItem* item = files_->currentItem();
    if (!item) return;
    setStartEnabled(true);
    session_.roster.add(item->text().toStdString(), session_.aiDirectory());
    refreshRoster();
}

void SetupScreen::clearRoster() {
    emit soundRequested(6);
    setStartEnabled(false);
    session_.battle->redo = true;
    // armyOf is copied before the clear so each slot whose army changed plays sound 7; two changed
    // slots give two sounds.
    const auto armies = session_.roster.armyOf;
    session_.roster.clear();
    refreshRoster();
    for (std::size_t slot = 0; slot < armies.size(); ++slot)
        if (armies[slot] != session_.roster.armyOf[slot]) emit soundRequested(7);
}

// The number goes through the same text entry as typing, so markedUnit's correction rule applies,
// and settingChanged marks the corrected value in the roster.
void SetupScreen::markUnit(int unitNumber) {
    emit soundRequested(7);
    session_.settings.enter(&BattleSettings::markedUnit, std::to_string(unitNumber));
    settingChanged();
}

}  // namespace zentrik::gui
