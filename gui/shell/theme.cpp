/*
 * Builds the Qt style sheets of the dark theme and, when the player's interface look asks for high
 * contrast, rewrites them by plain text substitution. plainStyleSheet fills one template with
 * seven font sizes derived from a single base size; styleSheet scales that base first and runs the
 * contrast pass last. windowStyleSheet appends rules for windows of their own after the base
 * sheet, so where both style the same control at equal selector weight the appended rule wins.
 * Both the sheets and focusRingColour read interfaceLook() on every call, so nothing here holds
 * the contrast choice between calls.
 */
#include "shell/theme.h"

#include <algorithm>
#include <utility>

#include "shell/interface_look.h"

namespace zentrik::gui::theme {

namespace {

// The high-contrast theme: every soft colour of the dark theme turns into
// white or yellow on black, and the translucent grounds into black.
constexpr std::pair<const char*, const char*> kHighContrast[] = {{"#d6e8f4", "#ffffff"},
                                                                 {"#8ca8be", "#ffffff"},
                                                                 {"#e8f6ff", "#ffffff"},
                                                                 {"#f0f8ff", "#ffffff"},
                                                                 {"#5ad2ff", "#ffff00"},
                                                                 {"#2c5470", "#ffffff"},
                                                                 {"#3d7fa6", "#ffffff"},
                                                                 {"#5a6a78", "#b0b0b0"},
                                                                 {"#1c2c38", "#808080"},
                                                                 {"#1d6f99", "#0000c0"},
                                                                 {"#ffc46a", "#ffff00"},
                                                                 {"#2a4258", "#000000"},
                                                                 {"#132232", "#000000"},
                                                                 {"#07121e", "#000000"},
                                                                 {"#0b1a2a", "#000000"},
                                                                 {"#0b1624", "#000000"},
                                                                 {"#06101b", "#000000"},
                                                                 {"#0b1929", "#202020"},
                                                                 {"#07111c", "#000000"},
                                                                 {"#1c3446", "#ffffff"},
                                                                 {"#2f8fbf", "#ffff00"},
                                                                 {"rgba(2, 8, 16, 200)", "#000000"},
                                                                 {"rgba(2, 8, 16, 215)", "#000000"},
                                                                 {"rgba(2, 8, 16, 220)", "#000000"},
                                                                 {"rgba(4, 10, 18, 190)", "#000000"},
                                                                 {"rgba(4, 12, 22, 120)", "#000000"},
                                                                 {"rgba(90, 210, 255, 150)", "#ffff00"}};

// Leaves the sheet untouched unless high contrast is chosen; then each listed colour text is
// replaced wherever it occurs, ignoring letter case. No replacement colour is itself among the
// listed ones, so the order of the table cannot chain one substitution into another. Matching is
// on exact text, spacing included, so a colour absent from the table, or written another way,
// keeps its dark-theme value.
QString inChosenContrast(QString sheet) {
    if (!interfaceLook().highContrast) return sheet;
    // Each pair runs over the whole text before the next, so a colour shared by several rules
    // changes in all of them at once.
    for (const auto& [soft, strong] : kHighContrast) sheet.replace(soft, strong, Qt::CaseInsensitive);
    return sheet;
}

// The dark theme at a font of `px` pixels.
QString plainStyleSheet(int px) {
    // Text of check boxes, captions and hints; the floor of 10 means that at a base of 8 this
    // comes out larger than the base (10, not 7).
    const int small = std::max(10, px - 1);
    // QString::arg fills the lowest-numbered marker still present, so the seven calls below map to
    // %1 through %7 in order, and a marker used more than once (%1, %2, %4, %6) gets the same
    // value everywhere. For px 13: %1 base 13, %2 heading 30, %3 subheading 15, %4 small 12, %5
    // big 19, %6 monospace stats and listings 10, %7 name labels 9, the last three by integer
    // division and the last two with a floor of 9.
    return QString(R"(
* { font-family: "DejaVu Sans"; font-size: %1px; color: #d6e8f4; }
QToolTip { background: #0b1a2a; color: #e8f6ff; border: 1px solid #5ad2ff; padding: 4px; }
QWidget#big { font-size: %5px; }
#fixed { font-family: "DejaVu Sans Mono"; font-size: %1px; }
QPlainTextEdit#stats { font-family: "DejaVu Sans Mono"; font-size: %6px; background: rgba(2, 8, 16, 215);
  border: 1px solid #5ad2ff; color: #e8f6ff; }
QLabel#clickCount { font-family: "DejaVu Sans Mono"; font-size: %2px; font-weight: bold; color: #ffffff; }
QLabel#nameLabel { background: rgba(4, 10, 18, 190); color: #f0f8ff; border: 1px solid rgba(90, 210, 255, 150);
  border-radius: 4px; padding: 0px 3px; font-size: %7px; font-weight: bold; }
QLineEdit[numeric="true"] { min-width: 3.6em; max-width: 3.6em; }
QLabel#heading { font-size: %2px; font-weight: 900; color: #ffffff; letter-spacing: 3px; }
QLabel#subheading { font-size: %3px; font-weight: 700; color: #5ad2ff; letter-spacing: 2px; }
#caption { color: #8ca8be; font-size: %4px; }
QLabel#hint { color: #ffc46a; font-size: %4px; }
QListWidget, QPlainTextEdit, QTextBrowser, QTextEdit {
  background: rgba(2, 8, 16, 200); border: 1px solid #2c5470; border-radius: 6px;
  selection-background-color: #1d6f99; selection-color: #ffffff; padding: 3px; }
QListWidget::item { padding: 2px 4px; }
QListWidget::item:hover { background: rgba(90, 210, 255, 40); }
QLineEdit { background: rgba(2, 8, 16, 220); border: 1px solid #2c5470; border-radius: 4px; padding: 2px 4px;
  selection-background-color: #1d6f99; }
QLineEdit:focus { border-color: #5ad2ff; }
QLineEdit:disabled { color: #5a6a78; border-color: #1c2c38; }
QComboBox { background: rgba(2, 8, 16, 220); border: 1px solid #2c5470; border-radius: 4px; padding: 3px 6px; }
QComboBox:focus { border-color: #5ad2ff; }
QSpinBox { background: rgba(2, 8, 16, 220); border: 1px solid #2c5470; border-radius: 4px; padding: 2px 4px; }
QSpinBox:focus { border-color: #5ad2ff; }
QProgressBar { background: rgba(2, 8, 16, 220); border: 1px solid #2c5470; border-radius: 4px; text-align: center; }
QProgressBar::chunk { background: #1d6f99; border-radius: 3px; }
QComboBox QAbstractItemView { background: #07121e; border: 1px solid #5ad2ff; selection-background-color: #1d6f99; }
QCheckBox, QRadioButton { spacing: 6px; font-size: %4px; }
QCheckBox:disabled, QRadioButton:disabled { color: #5a6a78; }
QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; }
QCheckBox::indicator { border: 1px solid #5ad2ff; border-radius: 3px; background: rgba(2, 8, 16, 220); }
QCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.4, fy:0.4,
  stop:0 #ffffff, stop:0.4 #5ad2ff, stop:1 #1d6f99); }
QRadioButton::indicator { border: 1px solid #5ad2ff; border-radius: 8px; background: rgba(2, 8, 16, 220); }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5,
  stop:0 #ffffff, stop:0.45 #5ad2ff, stop:0.55 rgba(2,8,16,220), stop:1 rgba(2,8,16,220)); }
QSlider::groove:horizontal { height: 4px; background: #1c3446; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #2f8fbf; border-radius: 2px; }
QSlider::handle:horizontal { width: 12px; margin: -6px 0; border-radius: 6px;
  background: qradialgradient(cx:0.4, cy:0.4, radius:0.7, stop:0 #ffffff, stop:0.5 #5ad2ff, stop:1 #1d6f99); }
QSlider::groove:vertical { width: 4px; background: #1c3446; border-radius: 2px; }
QSlider::handle:vertical { height: 12px; margin: 0 -6px; border-radius: 6px; background: #5ad2ff; }
QGroupBox { border: 1px solid #2c5470; border-radius: 8px; margin-top: 12px; padding: 10px 6px 6px 6px;
  background: rgba(4, 12, 22, 120); }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #5ad2ff; font-weight: 700; }
QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a4258, stop:1 #132232);
  border: 1px solid #3d7fa6; border-radius: 5px; padding: 4px 10px; font-weight: 700; }
QPushButton:hover { border-color: #5ad2ff; }
QPushButton:pressed { background: #0d1824; }
QPushButton:disabled { color: #5a6a78; border-color: #1c2c38; }
QPushButton#panelToggle:checked { background: #1d6f99; border-color: #5ad2ff; color: #ffffff; }
QPlainTextEdit#listing, QTreeWidget#watches { font-family: "DejaVu Sans Mono"; font-size: %6px; }
QScrollBar:vertical { background: transparent; width: 10px; }
QScrollBar::handle:vertical { background: #2c5470; border-radius: 4px; min-height: 20px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; }
QScrollBar::handle:horizontal { background: #2c5470; border-radius: 4px; min-width: 20px; }
QMessageBox, QInputDialog, QDialog { background: #0b1624; }
QTreeView, QListView, QTableView { background: #07121e; alternate-background-color: #0b1a2a; color: #d6e8f4;
  border: 1px solid #2c5470; selection-background-color: #1d6f99; selection-color: #ffffff; }
QHeaderView::section { background: #132232; color: #d6e8f4; border: 0px; border-right: 1px solid #2c5470;
  padding: 3px 6px; }
QToolButton { background: #132232; border: 1px solid #3d7fa6; border-radius: 4px; padding: 2px; }
QToolButton:hover { border-color: #5ad2ff; }
QMenu { background: #0b1624; border: 1px solid #2c5470; }
QMenu::item:selected { background: #1d6f99; }
)")
        .arg(px)
        .arg(px * 2 + 4)
        .arg(px + 2)
        .arg(small)
        .arg(px * 3 / 2)
        .arg(std::max(9, px * 4 / 5))
        .arg(std::max(9, px * 3 / 5));
}

}  // namespace

// Yellow in high contrast; otherwise 255, 196, 106, the #ffc46a of the hint labels, which the
// high-contrast table also turns into yellow, so the ring matches the hint colour in both themes.
QColor focusRingColour() { return interfaceLook().highContrast ? QColor(255, 255, 0) : QColor(255, 196, 106); }

// The base size passes through scaled() before any derived size is computed, so all seven sizes
// follow it; the contrast pass then runs on the finished text.
QString styleSheet(int px) { return inChosenContrast(plainStyleSheet(scaled(px))); }

// Only the appended part is converted here, since styleSheet() has already converted its own part.
QString windowStyleSheet(int px) {
    // These rules come after the base rules so that, at equal selector weight, they win: menus,
    // tool buttons, item views and header sections take the window look. The text widgets get a
    // light ground and dark text whose colours are not in the high-contrast table, so they stay
    // the same in both themes. This part has no size markers; fonts still come from the base
    // sheet.
    return styleSheet(px) + inChosenContrast(QStringLiteral(R"(
QMainWindow, QDialog, QMdiArea { background: #0b1624; }
QMdiSubWindow { background: #0b1624; }
QMenuBar { background: #07111c; border-bottom: 1px solid #2c5470; }
QMenuBar::item { background: transparent; padding: 4px 10px; }
QMenuBar::item:selected { background: #1d6f99; color: #ffffff; }
QMenu { background: #0b1a2a; border: 1px solid #5ad2ff; padding: 3px; }
QMenu::item { padding: 4px 26px 4px 18px; }
QMenu::item:selected { background: #1d6f99; color: #ffffff; }
QMenu::item:disabled { color: #5a6a78; }
QMenu::separator { height: 1px; background: #2c5470; margin: 4px 8px; }
QStatusBar { background: #07111c; border-top: 1px solid #2c5470; }
QStatusBar QLabel { color: #8ca8be; }
QToolBar { background: #07111c; border: none; spacing: 4px; }
QTableView, QListView, QTreeView { background: #06101b; alternate-background-color: #0b1929;
  border: 1px solid #2c5470; border-radius: 4px; gridline-color: #16293a;
  selection-background-color: #1d6f99; selection-color: #ffffff; }
QHeaderView { background: #0b1624; }
QHeaderView::section { background: #132232; color: #5ad2ff; border: none; border-right: 1px solid #2c5470;
  border-bottom: 1px solid #2c5470; padding: 3px 5px; font-weight: 700; }
QTableCornerButton::section { background: #132232; border: none; }
QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a4258, stop:1 #132232);
  border: 1px solid #3d7fa6; border-radius: 5px; padding: 3px 8px; font-weight: 700; }
QToolButton:hover { border-color: #5ad2ff; }
QToolButton:pressed, QToolButton:checked { background: #1d6f99; border-color: #5ad2ff; color: #ffffff; }
QSplitter::handle { background: #132232; }
QSplitter::handle:hover { background: #2c5470; }
QTabWidget::pane { border: 1px solid #2c5470; }
QTabBar::tab { background: #132232; padding: 4px 10px; border: 1px solid #2c5470; }
QTabBar::tab:selected { background: #1d6f99; color: #ffffff; }
QPlainTextEdit, QTextEdit, QTextBrowser { background: #f4efe2; color: #1a1a1a; selection-background-color: #1d6f99;
  selection-color: #ffffff; }
)"));
}

}  // namespace zentrik::gui::theme
