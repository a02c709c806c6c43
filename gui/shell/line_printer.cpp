/*
 * Prints plain text with a QPainter on a QPrinter. printLines writes the text to a spool file with
 * CR LF line ends and reads it back. It then draws a dated heading, a blank line and each spooled
 * line at a fixed line spacing. A new page starts when the next line would pass the page's bottom.
 * Failing to write or read the spool, or to begin painting, returns false with nothing drawn.
 */
#include "shell/line_printer.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include "util/text_file.h"

namespace zentrik::gui {

QString printoutHeading(const QString& headingStart) {
    const QDateTime now = QDateTime::currentDateTime();
    // The date is in the locale's short format and the time in its long format, joined by one
    // blank.
    return headingStart + QLocale().toString(now.date(), QLocale::ShortFormat) + " " +
           QLocale().toString(now.time(), QLocale::LongFormat);
}

bool printLines(QPrinter& printer, const std::filesystem::path& home, const QString& headingStart,
                const QString& text, const QFont& font) {
    // RestoreCursor's destructor puts the cursor back on every return path, including the early
    // failures.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    const std::filesystem::path spool = home / "print.txt";
    // The game's files end their lines with CR LF. The spool replaces whatever
    // stands at its name (a link planted there included) instead of writing through it.
    if (!zentrik::writeFileAtomically(spool, QString(text).replace("\r\n", "\n").replace("\n", "\r\n").toStdString()))
        return false;
    const std::optional<std::string> spooled = zentrik::readTextFile(spool);
    if (!spooled) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont printed = font;
    // A font sized in pixels reports a point size of -1, so such a font prints at 9 points
    // instead.
    printed.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 9);
    painter.setFont(printed);
    const QFontMetrics metrics(printed, &printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int lineHeight = metrics.lineSpacing();
    // drawText's y is a baseline, so the first line starts one line height down; the same value
    // restarts each new page.
    int y = lineHeight;
    auto printLine = [&](const QString& line) {
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    };
    printLine(printoutHeading(headingStart));
    printLine(QString());
    // Each spooled line is taken as Latin-1 text.
    for (const std::string& line : zentrik::splitLines(*spooled)) printLine(QString::fromLatin1(line.c_str()));
    // The result of end() tells the caller whether the print job was finished.
    return painter.end();
}

}  // namespace zentrik::gui
