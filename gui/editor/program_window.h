#pragma once
// One program in the editor frame: the commands "&Print", "&Save", "&Verify",
// "Find" and "Insert" with the line label, the insert box, the program text
// with its colouring, and under it the panel of what Verify found (a click on
// a finding selects its line). The ASCII view of a file is the same window
// without Save, Find, Insert and the insert box.

#include <QString>
#include <QWidget>
#include <vector>

#include "language/verify.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace zentrik::gui {

struct EditorContext;
class InsertBox;

inline constexpr const char* kUntitled = "untitled.ai";
inline constexpr const char* kSaveChanges = "Save Changes?";
inline constexpr const char* kPrintError = "Print Error.  Check printer";
inline constexpr const char* kSaveError = "Error saving file...";
inline constexpr const char* kPrintSpool = "print.txt";

// "Line: " and the 1-based line number with thousands separators.
QString lineLabelText(int line);

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Program, AsciiView };

    ProgramWindow(EditorContext& context, const QString& caption, const QString& text, Kind kind = Kind::Program,
                  QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    QString text() const;
    // The word the caret stands in or beside, for F1.
    QString wordAtCaret() const;
    // "&Save" is offered: not for "Access denied..." nor for an ASCII view.
    bool canSave() const;
    bool isModified() const { return modified_; }
    int caretOffset() const { return caret_; }
    int findPosition() const { return findPosition_; }

    QTextEdit* textArea() const { return text_; }
    InsertBox* insertBox() const { return insertBox_; }
    QLabel* lineLabel() const { return lineLabel_; }
    QListWidget* findings() const { return findings_; }

    bool save();
    void print();
    // Writes the spool file and prints it; false on any failure.
    bool printTo(QPrinter& printer);
    bool find();
    // Lists the findings and colours the program; false when the window was
    // closed before the colouring ended.
    bool verify();
    void insert();
    // Selects the program line a finding names.
    void showFinding(QListWidgetItem* item);

signals:
    void saved(const QString& path);
    // F1: help on the word at the caret.
    void helpWanted(const QString& word);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setProgramText(const QString& text);
    void setCaption(const QString& caption);
    void setModified(bool modified);
    void caretMoved();
    void listFindings(const std::vector<Finding>& findings);

    EditorContext& context_;
    QString caption_;
    Kind kind_;
    QPushButton* saveButton_;
    QLabel* lineLabel_;
    InsertBox* insertBox_;
    QTextEdit* text_;
    QListWidget* findings_;
    bool open_ = true;
    bool modified_ = false;
    bool colouring_ = false;
    int caret_ = 0;
    int findPosition_ = 0;
};

}  // namespace zentrik::gui
