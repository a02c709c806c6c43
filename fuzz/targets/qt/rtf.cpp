// The help documents' rich text, which players may edit by hand: read into a
// text document as the help window shows it, and searched as its search box
// searches it.

#include <QByteArray>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "help/rtf_reader.h"

// Fonts and text layout need a GUI application; one, without a screen, for the whole run.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument document;
    zentrik::gui::readRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), document);
    document.find(QStringLiteral("the"));
    return 0;
}
