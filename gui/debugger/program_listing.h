#pragma once
// A tank's program as the debugger shows it: numbered lines, the line the
// tank is about to run lit, and a gutter down the left where a click sets or
// clears a breakpoint (a red mark; amber when it stops only under a
// condition, which the mark's tooltip tells). The gutter takes the keyboard
// too: arrows, Page keys, Home and End choose a line, Space or Enter sets or
// clears its breakpoint.

#include <QMap>
#include <QPlainTextEdit>

namespace zentrik::gui {

class ProgramListing : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ProgramListing(QWidget* parent = nullptr);

    // The program's lines, line 1 first.
    void setLines(const QStringList& lines);
    // The line about to run (0: none), brought into view.
    void setExecutingLine(int line);
    int executingLine() const { return executing_; }
    // Breakpoints by line, each with its condition ("" when it always stops).
    void setBreakpoints(const QMap<int, QString>& breakpoints);
    // Where line `line`'s mark sits, in the listing's coordinates (for clicks and tests).
    QPoint gutterPoint(int line) const;
    int gutterWidth() const;
    // The gutter as a control of its own, and the line its keys act on.
    QWidget* gutter() const;
    int chosenLine() const { return chosen_; }

signals:
    void gutterClicked(int line);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Gutter;
    void paintGutter(QPaintEvent* event);
    int lineAt(int y) const;
    void lightExecutingLine();
    void chooseLine(int line);
    void describeChosenLine();

    Gutter* gutter_;
    int executing_ = 0;
    int chosen_ = 1;
    QMap<int, QString> breakpoints_;
};

}  // namespace zentrik::gui
