/*
 * Edits one program in a window made of a button row, an insert box, the text area and a findings
 * list. Text arrives already converted for display. Save writes it back through programTextForSave
 * and writeAiFile, while Verify checks its lines, lists the findings and then colours the text in
 * timed slices. context_ is shared with the frame and every other window for the dialogs, paths,
 * print font and the dialog name. The flags modified_, colouring_ and open_ tie together text
 * changes, Verify and closing, and caret_ and findPosition_ carry positions for Insert and Find.
 */
#include "editor/program_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

#include "data/znk_config.h"
#include "editor/busy_pointer.h"
#include "editor/colouring.h"
#include "editor/completion.h"
#include "editor/editor_context.h"
#include "editor/insert_box.h"
#include "editor/program_text.h"
#include "help/cp1252.h"
#include "help/file_paths.h"
#include "language/ai_file.h"
#include "language/program_loader.h"
#include "shell/keyboard_play.h"
#include "util/text_file.h"

namespace zentrik::gui {

namespace {

// Each finding item keeps its 1-based line under this role. The "No problems" item has none, so
// showFinding ignores it.
constexpr int kFindingLineRole = Qt::UserRole;
constexpr int kUnderscores = 70;
constexpr int kTabWidth = 8;
// Milliseconds of colouring between two services of the user interface.
constexpr qint64 kServeInterval = 10;

// Tab stops fall every 8 columns: "ab\tc" becomes "ab", six spaces and "c". The do-while always
// adds at least one space, so a tab at column 8 adds eight.
QString expandTabs(const QString& line) {
    QString out;
    for (QChar c : line) {
        if (c != '\t') {
            out.append(c);
            continue;
        }
        do out.append(' ');
        while (out.size() % kTabWidth != 0);
    }
    return out;
}

// The program text area. A program line is a paragraph: Shift+Enter starts a
// new line like Enter, so line numbers, findings and saved lines agree.
class ProgramText : public QTextEdit {
protected:
    // QTextEdit puts a line separator inside the same paragraph on Shift+Enter. Sending it a plain
    // Enter instead keeps one paragraph per program line.
    void keyPressEvent(QKeyEvent* event) override {
        // Tab writes a tab into the program; Ctrl+Tab leaves the text, forward
        // or (with Shift) back.
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
            (event->modifiers() & Qt::ControlModifier)) {
            // Shift+Tab commonly arrives as Backtab, so either form means backwards.
            const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return;
        }
        const bool lineEnd = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!lineEnd || !(event->modifiers() & Qt::ShiftModifier)) return QTextEdit::keyPressEvent(event);
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QTextEdit::keyPressEvent(&plain);
    }
};

QPushButton* command(const char* text, const char* name, QHBoxLayout* row) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // No button becomes the default merely by having the focus; Insert alone is made the default
    // below.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

}  // namespace

// Thousands are grouped from the right: 1234567 gives "Line: 1,234,567", while three digits or
// fewer stay unchanged.
QString lineLabelText(int line) {
    QString digits = QString::number(line);
    for (auto i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, ',');
    return "Line: " + digits;
}

ProgramWindow::ProgramWindow(EditorContext& context, const QString& caption, const QString& text, Kind kind,
                             QWidget* parent)
    : QWidget(parent),
      context_(context),
      kind_(kind),
      lineLabel_(new QLabel("Line: 0")),
      insertBox_(new InsertBox(readSearchList(context.home / kSyntaxFile))),
      text_(new ProgramText),
      findings_(new QListWidget) {
    auto* commands = new QHBoxLayout;
    QPushButton* printButton = command("&Print", "print", commands);
    saveButton_ = command("&Save", "save", commands);
    QPushButton* verifyButton = command("&Verify", "verify", commands);
    QPushButton* findButton = command("Find", "find", commands);
    QPushButton* insertButton = command("Insert", "insert", commands);
    insertButton->setDefault(true);
    lineLabel_->setObjectName("line");
    commands->addSpacing(12);
    commands->addWidget(lineLabel_);
    commands->addStretch();

    insertBox_->setObjectName("insertBox");
    text_->setObjectName("program");
    text_->setAcceptRichText(false);
    text_->setLineWrapMode(QTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The text is set before textChanged is connected, so the starting text does not count as a
    // change.
    setProgramText(text);
    findings_->setObjectName("findings");
    findings_->setAccessibleName("Findings");
    text_->setAccessibleName("Program text");
    insertBox_->setAccessibleName("Insert");
    // The usual keys beside the buttons' own Alt letters.
    const std::pair<QPushButton*, QKeySequence> keys[] = {{printButton, QKeySequence::Print},
                                                          {saveButton_, QKeySequence::Save},
                                                          {saveButton_, QKeySequence::SaveAs},
                                                          {findButton, QKeySequence::Find}};
    // Both Save and Save As click the Save button. A key acts only on a visible, enabled button,
    // so the buttons hidden in the ASCII view ignore their keys. The window-with-children context
    // keeps one window's keys from clashing with another's.
    for (const auto& [button, sequence] : keys)
        onKeys(
            this, {sequence},
            [button] {
                if (button->isVisible() && button->isEnabled()) button->click();
            },
            Qt::WidgetWithChildrenShortcut);
    onKeys(
        this, {QKeySequence::HelpContents}, [this] { emit helpWanted(wordAtCaret()); }, Qt::WidgetWithChildrenShortcut);
    findings_->setMaximumHeight(110);
    findings_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(commands);
    layout->addWidget(insertBox_);
    layout->addWidget(text_, 1);
    layout->addWidget(findings_);

    if (kind_ == Kind::AsciiView) {
        for (QWidget* hidden : {static_cast<QWidget*>(saveButton_), static_cast<QWidget*>(findButton),
                                static_cast<QWidget*>(insertButton), static_cast<QWidget*>(insertBox_)})
            hidden->hide();
    }
    // A window opened on exactly the access-denied text can never be saved, because canSave checks
    // this button.
    saveButton_->setEnabled(text != QString::fromLatin1(kAccessDenied.data(), kAccessDenied.size()));

    connect(printButton, &QPushButton::clicked, this, &ProgramWindow::print);
    connect(saveButton_, &QPushButton::clicked, this, &ProgramWindow::save);
    // Verify serves the user interface while it runs; queued, it runs from the
    // event loop and not from inside the button's own click.
    connect(verifyButton, &QPushButton::clicked, this, &ProgramWindow::verify, Qt::QueuedConnection);
    connect(findButton, &QPushButton::clicked, this, &ProgramWindow::find);
    connect(insertButton, &QPushButton::clicked, this, &ProgramWindow::insert);
    connect(insertBox_, &QLineEdit::returnPressed, this, &ProgramWindow::insert);
    // The colouring done by Verify raises textChanged as well, and colouring_ keeps it from
    // counting as an edit.
    connect(text_, &QTextEdit::textChanged, this, [this] {
        if (colouring_) return;
        setModified(true);
        // What Verify found names lines of the text before this change.
        findings_->clear();
        findings_->hide();
    });
    connect(text_, &QTextEdit::cursorPositionChanged, this, &ProgramWindow::caretMoved);
    connect(findings_, &QListWidget::itemClicked, this, &ProgramWindow::showFinding);

    setCaption(caption);
    setModified(false);
}

QString ProgramWindow::text() const { return text_->toPlainText(); }

// Empty when the caret is not on a word.
QString ProgramWindow::wordAtCaret() const {
    QTextCursor word = text_->textCursor();
    word.select(QTextCursor::WordUnderCursor);
    return word.selectedText();
}

void ProgramWindow::setProgramText(const QString& text) {
    // A new text starts uncoloured, whatever the colour at the caret was.
    text_->setCurrentCharFormat(QTextCharFormat());
    text_->setPlainText(text);
}

bool ProgramWindow::canSave() const { return kind_ == Kind::Program && saveButton_->isEnabled(); }

// Qt replaces "[*]" in the title with a mark while the window is modified, and removes it
// otherwise.
void ProgramWindow::setCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption + "[*]");
}

void ProgramWindow::setModified(bool modified) {
    modified_ = modified;
    setWindowModified(modified);
}

// The position is kept because Insert uses it after the focus has left the text. The line label
// counts from 1.
void ProgramWindow::caretMoved() {
    const QTextCursor caret = text_->textCursor();
    caret_ = caret.position();
    lineLabel_->setText(lineLabelText(caret.blockNumber() + 1));
}

bool ProgramWindow::save() {
    if (!canSave()) return false;
    QString proposed = caption_;
    // A relative caption, such as an untitled name, is proposed inside the vexlings directory. The
    // dialog name is set both before the dialog and after the choice, so a cancel leaves the
    // proposal as the dialog name.
    if (filePath(proposed).is_relative())
        proposed =
            pathText(readZnkConfig(context_.home / kConfigFile).vexlingsDirectory(context_.home) / filePath(proposed));
    context_.dialogName = proposed;
    const QString chosen = context_.dialogs->saveFile(this, proposed);
    if (chosen.isEmpty()) return false;
    context_.dialogName = chosen;
    std::optional<std::string> failure;
    {
        BusyPointer busy;
        const ZnkConfig config = readZnkConfig(context_.home / kConfigFile);
        const AiLayout layout = config.legacySaveLayout() ? AiLayout::Legacy : AiLayout::Current;
        // writeAiFile returns failure text or nothing, and the configuration chooses the legacy or
        // current layout.
        failure = writeAiFile(filePath(chosen), programTextForSave(text()), layout, context_.random);
    }
    if (failure) {
        context_.dialogs->showMessage(this, QString(kSaveError) + "\n" + QString::fromStdString(*failure));
        return false;
    }
    // Only a successful save renames the window, clears the modified mark and announces the path.
    setCaption(chosen);
    setModified(false);
    emit saved(chosen);
    return true;
}

void ProgramWindow::print() {
    const std::unique_ptr<QPrinter> printer = context_.dialogs->printer(this);
    // No printer, for instance none available or the dialog cancelled, means no printout and no
    // message.
    if (!printer) return;
    if (!printTo(*printer)) context_.dialogs->showMessage(this, kPrintError);
}

bool ProgramWindow::printTo(QPrinter& printer) {
    BusyPointer busy;
    const std::filesystem::path spool = context_.home / kPrintSpool;
    // The text is written to the spool file and read back, so the printout shows the lines as a
    // save would write them.
    if (!writeFileAtomically(spool, programTextForSave(text()))) return false;
    const std::optional<std::string> spooled = readTextFile(spool);
    if (!spooled) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(context_.printFont);
    const QFontMetrics metrics = painter.fontMetrics();
    int y = 0;
    auto printLine = [&](const QString& line) {
        // A new page starts when the next line would not fit, but never before the first line of a
        // page, so even one over-tall line is still printed.
        if (y > 0 && y + metrics.lineSpacing() > printer.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), expandTabs(line));
        y += metrics.lineSpacing();
    };
    printLine("A.I. File Printout for: " + caption_ + " " + QDate::currentDate().toString("M/d/yyyy") + " " +
              QTime::currentTime().toString("h:mm:ss AP"));
    printLine(QString(kUnderscores, '_'));
    printLine(" ");
    for (const std::string& line : splitLines(*spooled)) printLine(fromCp1252(line));
    return painter.end();
}

bool ProgramWindow::find() {
    const QString wanted = insertBox_->text();
    const QString all = text();
    // The search is case-sensitive and starts one past the previous match. "aa" in "aaa" is found
    // at 0 and then at 1, and a miss resets the start to the top for the next Find.
    const auto at = all.indexOf(wanted, findPosition_, Qt::CaseSensitive);
    if (at < 0) {
        findPosition_ = 0;
        return false;
    }
    findPosition_ = static_cast<int>(at) + 1;
    QTextCursor match = text_->textCursor();
    match.setPosition(static_cast<int>(at));
    match.setPosition(static_cast<int>(at + wanted.size()), QTextCursor::KeepAnchor);
    text_->setTextCursor(match);
    text_->setFocus();
    return true;
}

bool ProgramWindow::verify() {
    // A window that is closing does not verify.
    if (!open_) return false;
    BusyPointer busy;
    // Findings are listed before colouring begins, so they stay visible even if colouring stops
    // early.
    listFindings(verifyProgram(programLines(text())));
    // Colours are no edit of the program: they neither mark it modified nor
    // fill the undo history.
    QTextDocument& document = *text_->document();
    document.setUndoRedoEnabled(false);
    colouring_ = true;
    // The colours of each slice of work reach the view together, which spares
    // it laying the program out again for every word; between slices the
    // window serves its user interface, so the player can type or close it.
    QPointer<ProgramWindow> self(this);
    QTextCursor batch(&document);
    batch.beginEditBlock();
    bool batchOpen = true;
    QElapsedTimer sinceServed;  // not started: the first character serves at once
    const bool done = colourProgram(document, [&] {
        // The callback runs while the colouring goes on. It returns early at once until
        // kServeInterval milliseconds have passed since the last service.
        if (sinceServed.isValid() && sinceServed.elapsed() < kServeInterval) return true;
        batch.endEditBlock();
        batchOpen = false;
        // While events are served, colouring_ is false, so anything the player types then counts
        // as an edit.
        colouring_ = false;
        QCoreApplication::processEvents();
        // processEvents may close or delete the window. false stops colourProgram, and the
        // QPointer notices a deletion.
        if (!self || !open_) return false;
        colouring_ = true;
        batch.beginEditBlock();
        batchOpen = true;
        sinceServed.start();
        return true;
    });
    // Once the window is gone, the document must not be touched again.
    if (!self) return false;
    if (batchOpen) batch.endEditBlock();
    colouring_ = false;
    document.setUndoRedoEnabled(true);
    return done;
}

void ProgramWindow::listFindings(const std::vector<Finding>& findings) {
    findings_->clear();
    for (const Finding& f : findings) {
        auto* item = new QListWidgetItem(fromCp1252(formatFinding(f)), findings_);
        item->setData(kFindingLineRole, f.line);
    }
    if (findings.empty()) new QListWidgetItem("No problems found.", findings_);
    findings_->show();
}

void ProgramWindow::showFinding(QListWidgetItem* item) {
    if (item == nullptr || !item->data(kFindingLineRole).isValid()) return;
    // Lines count from 1 and blocks from 0. A line beyond the current text is ignored.
    const QTextBlock block = text_->document()->findBlockByNumber(item->data(kFindingLineRole).toInt() - 1);
    if (!block.isValid()) return;
    QTextCursor line(block);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text_->setTextCursor(line);
    text_->setFocus();
}

void ProgramWindow::insert() {
    const QString all = text();
    // caret_ is clamped to the text's length before use.
    const int at = std::min(caret_, static_cast<int>(all.size()));
    const QString inserted = insertBox_->text();
    // A space follows the inserted text. With "ab", the caret at 1 and "X", the text becomes "aX
    // b" with the caret at 3. Because the whole text is replaced, Verify's colours and the undo
    // history are lost, and the change marks the window modified.
    setProgramText(all.left(at) + inserted + " " + all.mid(at));
    QTextCursor caret = text_->textCursor();
    caret.setPosition(at + static_cast<int>(inserted.size()) + 1);
    text_->setTextCursor(caret);
    text_->setFocus();
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Later close events are accepted without asking again. open_ going false also stops a Verify
    // that is running.
    if (!open_) return;
    open_ = false;
    // Only a modified window that can be saved asks the question.
    if (!modified_ || !canSave()) return;
    switch (context_.dialogs->askSaveChanges(this, kSaveChanges)) {
        case EditorDialogs::ChangesAnswer::Save: save(); break;
        case EditorDialogs::ChangesAnswer::Discard: break;
        case EditorDialogs::ChangesAnswer::Cancel:
            // Cancel reopens the window and refuses the close, and the frame then sees it still
            // visible.
            open_ = true;
            event->ignore();
            break;
    }
}

}  // namespace zentrik::gui
