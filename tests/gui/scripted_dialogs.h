#pragma once
// The editor's dialogs answered by a test: answers are queued beforehand,
// every question is logged, and printouts go to a PDF file. A question with
// no answer queued is cancelled (or answered No).

#include <QPrinter>
#include <QQueue>
#include <QStringList>

#include "editor/editor_dialogs.h"

namespace zentrik::gui::test {

struct DialogScript {
    QQueue<QString> files;  // open and save dialogs
    QQueue<bool> answers;   // Yes/No questions; Save Changes: yes saves, no discards
    // Save Changes answered otherwise (Cancel), before the answers above.
    QQueue<EditorDialogs::ChangesAnswer> changes;
    QQueue<std::optional<QString>> lines;
    QStringList log;        // "open: proposed", "save: proposed", "ask: question", "line: prompt", "message: text"
    QString program;        // the last program started
    QStringList arguments;
    bool programStarts = true;
    QString pdf;            // printouts go here; empty: no printer chosen
};

class ScriptedDialogs : public EditorDialogs {
public:
    explicit ScriptedDialogs(DialogScript& script) : s_(script) {}

    QString openFile(QWidget*, const QString& proposed) override {
        s_.log << "open: " + proposed;
        return s_.files.isEmpty() ? QString() : s_.files.dequeue();
    }
    QString saveFile(QWidget*, const QString& proposed) override {
        s_.log << "save: " + proposed;
        return s_.files.isEmpty() ? QString() : s_.files.dequeue();
    }
    bool askYesNo(QWidget*, const QString& question) override {
        s_.log << "ask: " + question;
        return !s_.answers.isEmpty() && s_.answers.dequeue();
    }
    ChangesAnswer askSaveChanges(QWidget*, const QString& question) override {
        s_.log << "ask: " + question;
        if (!s_.changes.isEmpty()) return s_.changes.dequeue();
        return !s_.answers.isEmpty() && s_.answers.dequeue() ? ChangesAnswer::Save : ChangesAnswer::Discard;
    }
    std::optional<QString> askLine(QWidget*, const QString& prompt) override {
        s_.log << "line: " + prompt;
        return s_.lines.isEmpty() ? std::nullopt : s_.lines.dequeue();
    }
    void showMessage(QWidget*, const QString& text) override { s_.log << "message: " + text; }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        s_.program = program;
        s_.arguments = arguments;
        return s_.programStarts;
    }
    std::unique_ptr<QPrinter> printer(QWidget*) override {
        if (s_.pdf.isEmpty()) return nullptr;
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(s_.pdf);
        return printer;
    }

private:
    DialogScript& s_;
};

}  // namespace zentrik::gui::test
