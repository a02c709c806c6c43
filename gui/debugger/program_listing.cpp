// The gutter is a child widget painted by the listing itself, so the numbers
// and marks always line up with the text blocks as they scroll.

#include "debugger/program_listing.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

namespace zentrik::gui {

namespace {
// Colours for the gutter background, the plain and lit line numbers, the unconditional and
// conditional breakpoint marks, the executing line's background and the frame around the line the
// keys have chosen.
const QColor kGutterBack(7, 18, 30);
const QColor kNumber(90, 120, 144);
const QColor kNumberLit(255, 255, 255);
const QColor kMark(232, 64, 64);
const QColor kConditionalMark(255, 184, 56);
const QColor kExecuting(122, 84, 16);
const QColor kChosen(255, 200, 64);
}  // namespace

// The gutter owns no state of its own: it reaches into the listing for the line numbers,
// breakpoints and chosen line, and forwards its painting back to the listing so the gutter and
// text share one layout.
class ProgramListing::Gutter : public QWidget {
public:
    // Strong focus lets the gutter take focus by both Tab and click, so it can act as a keyboard
    // control separate from the text.
    explicit Gutter(ProgramListing& listing) : QWidget(&listing), listing_(listing) {
        setCursor(Qt::PointingHandCursor);
        setToolTip("Click a line's number to set or clear a breakpoint there.");
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName("Breakpoints");
    }
    QSize sizeHint() const override { return {listing_.gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { listing_.paintGutter(event); }
    // The gutter's top edge lies at the viewport's top edge, so a y position here needs no
    // translation. A click below the last line gives 0 and is ignored.
    void mousePressEvent(QMouseEvent* event) override {
        const int line = listing_.lineAt(static_cast<int>(event->position().y()));
        if (line <= 0) return;
        listing_.chooseLine(line);
        emit listing_.gutterClicked(line);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int page = std::max(1, height() / std::max(1, listing_.fontMetrics().height()) - 1);
        const int last = listing_.blockCount();
        const int chosen = listing_.chosen_;
        switch (event->key()) {
            case Qt::Key_Up: listing_.chooseLine(chosen - 1); break;
            case Qt::Key_Down: listing_.chooseLine(chosen + 1); break;
            case Qt::Key_PageUp: listing_.chooseLine(chosen - page); break;
            case Qt::Key_PageDown: listing_.chooseLine(chosen + page); break;
            case Qt::Key_Home: listing_.chooseLine(1); break;
            case Qt::Key_End: listing_.chooseLine(last); break;
            case Qt::Key_Space:
            case Qt::Key_Return:
            // Space or Enter acts on the chosen line exactly as a click on it would; only the
            // listing's handler changes the breakpoints.
            case Qt::Key_Enter: emit listing_.gutterClicked(chosen); break;
            // Keys the gutter does not handle go to the base class and are left unaccepted, so
            // they can propagate.
            default: QWidget::keyPressEvent(event); return;
        }
        event->accept();
    }
    void focusInEvent(QFocusEvent* event) override {
        // The keys start at the line the tank is about to run, when there is one.
        if (event->reason() != Qt::MouseFocusReason && listing_.executing_ > 0)
            listing_.chooseLine(listing_.executing_);
        // Repaints because the chosen-line frame is drawn only while the gutter has focus.
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        // Repaints so the chosen-line frame disappears.
        QWidget::focusOutEvent(event);
        update();
    }
    bool event(QEvent* e) override {
        // A tooltip naming the breakpoint and its condition is shown only over a line with a mark;
        // over any other line the event falls through to the widget's general tooltip set in the
        // constructor.
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const int line = listing_.lineAt(help->pos().y());
            const auto mark = listing_.breakpoints_.constFind(line);
            if (mark != listing_.breakpoints_.constEnd()) {
                QToolTip::showText(help->globalPos(),
                                   mark->isEmpty() ? QString("Breakpoint at line %1").arg(line)
                                                   : QString("Breakpoint at line %1 if %2").arg(line).arg(*mark));
                return true;
            }
        }
        return QWidget::event(e);
    }

private:
    ProgramListing& listing_;
};

// The gutter is created first, so every later call here can use gutter_. chosen_ still holds its
// default of 1 when describeChosenLine runs at the end.
ProgramListing::ProgramListing(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(*this)) {
    setObjectName("listing");
    setAccessibleName("Program");
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // While scrolling, the gutter shifts by the same dy so its numbers stay level with the text;
    // otherwise only the band the text repainted is redrawn in the gutter.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    // The gutter widens as the line count gains digits, so the left margin is reset whenever the
    // count changes.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(gutterWidth(), 0, 0, 0); });
    setViewportMargins(gutterWidth(), 0, 0, 0);
    describeChosenLine();
}

QWidget* ProgramListing::gutter() const { return gutter_; }

void ProgramListing::chooseLine(int line) {
    // Clamped to 1 through the number of blocks, and to at least 1 for an empty document: 0
    // becomes 1, and 50 in a 40-line program becomes 40.
    chosen_ = std::clamp(line, 1, std::max(1, blockCount()));
    const QTextBlock block = document()->findBlockByNumber(chosen_ - 1);
    // The text cursor follows the chosen line only while the gutter has focus.
    if (block.isValid() && gutter_->hasFocus()) {
        setTextCursor(QTextCursor(block));
        ensureCursorVisible();
    }
    describeChosenLine();
    gutter_->update();
}

void ProgramListing::describeChosenLine() {
    gutter_->setAccessibleDescription(
        QString("Line %1%2. Up and Down choose a line; Space or Enter sets or clears its breakpoint.")
            .arg(chosen_)
            .arg(breakpoints_.contains(chosen_) ? ", breakpoint" : ""));
}

int ProgramListing::gutterWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    // Reserves 22 px for the mark, the width of "9" for at least three digits, and 8 px of margin.
    // A 1200-line program with 8 px digits gets 22 + 4·8 + 8 = 62.
    return 22 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits) + 8;
}

void ProgramListing::setLines(const QStringList& lines) {
    setPlainText(lines.join('\n'));
    executing_ = 0;
    chosen_ = 1;
    lightExecutingLine();
}

void ProgramListing::setExecutingLine(int line) {
    executing_ = line;
    lightExecutingLine();
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    // A line of 0, or one past the end of the document, only clears the highlight; the view stays
    // where it is.
    if (line > 0 && block.isValid()) {
        QTextCursor cursor(block);
        setTextCursor(cursor);
        centerCursor();
    }
    gutter_->update();
}

void ProgramListing::setBreakpoints(const QMap<int, QString>& breakpoints) {
    // Replaces the whole map. The description is rebuilt because it says whether the chosen line
    // holds a breakpoint.
    breakpoints_ = breakpoints;
    describeChosenLine();
    gutter_->update();
}

void ProgramListing::lightExecutingLine() {
    // setExtraSelections replaces every extra selection, so an empty list removes the old
    // highlight.
    QList<QTextEdit::ExtraSelection> lit;
    const QTextBlock block = document()->findBlockByNumber(executing_ - 1);
    if (executing_ > 0 && block.isValid()) {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(kExecuting);
        line.format.setForeground(Qt::white);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = QTextCursor(block);
        lit << line;
    }
    setExtraSelections(lit);
}

int ProgramListing::lineAt(int y) const {
    // Walks the blocks down from the first visible one; y is in viewport coordinates. It returns
    // the 1-based line whose box holds y, or 0 when y lies beyond the last block.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > y) break;
        if (y < box.bottom()) return block.blockNumber() + 1;
    }
    return 0;
}

QPoint ProgramListing::gutterPoint(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    // The mark's point is halfway across the gutter at the block's vertical centre. Adding the
    // contents rect's top moves the point from viewport coordinates into the listing's own
    // coordinates.
    return {gutterWidth() / 2, static_cast<int>(box.center().y()) + contentsRect().top()};
}

void ProgramListing::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The gutter fills the left margin that setViewportMargins reserved, for the full height of
    // the contents area.
    gutter_->setGeometry(QRect(area.left(), area.top(), gutterWidth(), area.height()));
}

bool ProgramListing::event(QEvent* event) {
    // The theme's font arrives by style sheet: the gutter grows with it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setViewportMargins(gutterWidth(), 0, 0, 0);
    return QPlainTextEdit::event(event);
}

void ProgramListing::paintGutter(QPaintEvent* event) {
    QPainter p(gutter_);
    // Only the damaged rectangle is filled, and the loop stops at the first block below it.
    p.fillRect(event->rect(), kGutterBack);
    p.setRenderHint(QPainter::Antialiasing);
    const int height = fontMetrics().height();
    // The mark is at most 12 px and 4 px shorter than a line. With a font height of 14 it is 10
    // px, drawn 2 px below the line's top.
    const int markSize = std::min(12, height - 4);
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom()) break;
        const int line = block.blockNumber() + 1;
        const int top = static_cast<int>(box.top());
        const auto mark = breakpoints_.constFind(line);
        if (mark != breakpoints_.constEnd()) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark->isEmpty() ? kMark : kConditionalMark);
            p.drawEllipse(QRect(5, top + (height - markSize) / 2, markSize, markSize));
        }
        if (line == chosen_ && gutter_->hasFocus()) {
            p.setPen(kChosen);
            p.setBrush(Qt::NoBrush);
            // The half-pixel offset keeps the one-pixel frame sharp under antialiasing.
            p.drawRect(QRectF(1.5, top + 1.5, gutter_->width() - 3, height - 3));
        }
        // The executing line's number is drawn in white, matching the lit line in the text.
        p.setPen(line == executing_ ? kNumberLit : kNumber);
        p.drawText(QRect(0, top, gutter_->width() - 6, height), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(line));
    }
}

}  // namespace zentrik::gui
