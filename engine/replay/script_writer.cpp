/*
 * Turns battle events into fixed-form text records and the battle's setup into CR LF header lines.
 * ScriptWriter gathers the records in its 64 KiB pending array and passes them on in large pieces,
 * either to a FileReplacement or to an in-memory string that memoryText() brings up to date.
 * FileReplacement's commit() in close() decides what failure() later reports. event() and events()
 * do nothing unless open() or openInMemory() has run and close() has not. Before writing, each
 * checks for room and drains the array when the next records might not fit. Each record is then
 * handed to the listener, if one is set.
 */
#include "replay/script_writer.h"

#include <charconv>
#include <cstring>

#include "language/number_text.h"

namespace zentrik {

namespace {
constexpr const char* kCrLf = "\r\n";
// Room kept for one record; callers add 2 more for its CR LF.
constexpr std::size_t kLongestEvent = 64;

// Most numbers of the script are a digit or two: those are written directly.
inline char* writeNumber(char* p, int v) {
    if (v >= 0 && v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v >= 10 && v < 100) {
        p[0] = static_cast<char>('0' + v / 10);
        p[1] = static_cast<char>('0' + v % 10);
        return p + 2;
    }
    // Three digits and up, and negatives, go through to_chars: 250 gives "250", -5 gives "-5".
    return std::to_chars(p, p + 12, v).ptr;
}

// Writes one event record at `p` (room for kLongestEvent characters) and returns its end.
inline char* writeEvent(char* p, char type, int puppetId, char action, int px, int py) {
    *p++ = type;
    *p++ = ' ';
    p = writeNumber(p, puppetId);
    *p++ = ' ';
    *p++ = action;
    *p++ = ' ';
    // px: its digits and three blanks, cut to two characters.
    char pxText[16];
    // Set before the digits so that a one-digit px still fills two characters: px 4 gives "4 ",
    // and the record reads "C 0 F 4  3".
    pxText[1] = ' ';
    writeNumber(pxText, px);
    *p++ = pxText[0];
    *p++ = pxText[1];
    *p++ = ' ';
    return writeNumber(p, py);
}

}  // namespace

std::string formatEvent(char type, int puppetId, char action, int px, int py) {
    char buf[kLongestEvent];
    // The string takes only the characters up to the end writeEvent returns, not the whole buffer.
    return std::string(buf, writeEvent(buf, type, puppetId, action, px, py));
}

std::string formatHeader(const ScriptHeader& h) {
    std::string s;
    auto line = [&s](const std::string& t) {
        s += t;
        s += kCrLf;
    };
    line("3D Battle Script File");
    line("[MAP]");
    line(h.mapFile);
    for (const std::string& row : h.mapRows) line(row);
    line("[NODE]");
    line(std::to_string(h.nodeX));
    line(std::to_string(h.nodeY));
    line(h.nodeEnabled ? "1" : "0");
    line("[ACTIVATE]");
    // Ten lines whatever the count: a 1 for each slot up to unitCount, then 0s. unitCount 3 gives
    // three 1s and seven 0s.
    for (int k = 1; k <= 10; ++k) line(k <= h.unitCount ? "1" : "0");
    line("[NAMES]");
    for (const std::string& n : h.names) line(n);
    line("[HEADING]");
    for (int v : h.headings) line(std::to_string(v));
    line("[X]");
    for (double v : h.columns) line(numberToText(v, NumberForm::Standard));
    line("[Y]");
    for (double v : h.rows) line(numberToText(v, NumberForm::Standard));
    line("[SETTINGS]");
    line("");
    line("FALSE");
    line("TRUE");
    line("FALSE");
    line(h.backdrop);
    for (int i = 0; i < 48; ++i) line("Reserved");
    line("");
    line("[ARMY]");
    for (int v : h.armies) line(std::to_string(v));
    line("[BATTLE]");
    return s;
}

bool ScriptWriter::open(const std::filesystem::path& path, const ScriptHeader& header) {
    // Closing first finishes any script still open, so its pending records are drained and
    // committed before the new file is started.
    close();
    out_ = std::make_unique<FileReplacement>(path);
    // On failure the writer stays closed, so later event() calls return at once; the reason stays
    // readable through failure().
    failure_ = out_->failure();
    if (failure_) {
        out_.reset();
        return false;
    }
    open_ = true;
    inMemory_ = false;
    pendingSize_ = 0;
    // The header goes straight to the file; the pending array starts empty for the records.
    out_->write(formatHeader(header));
    return true;
}

void ScriptWriter::openInMemory(const ScriptHeader& header) {
    close();
    failure_.reset();
    open_ = true;
    inMemory_ = true;
    pendingSize_ = 0;
    buffer_ = formatHeader(header);
}

const std::string& ScriptWriter::memoryText() const {
    // Moves the pending records into buffer_ so the returned text holds every record so far. The
    // buffers are mutable so that this const call can do it.
    buffer_.append(pending_.data(), pendingSize_);
    pendingSize_ = 0;
    return buffer_;
}

void ScriptWriter::event(char type, int puppetId, char action, int px, int py) {
    if (!open_) return;
    // Drains when one more record and its CR LF might not fit, so writeEvent never runs past the
    // end of pending_.
    if (pendingSize_ + kLongestEvent + 2 > pending_.size()) drain();
    char* const start = pending_.data() + pendingSize_;
    char* end = writeEvent(start, type, puppetId, action, px, py);
    *end++ = '\r';
    *end++ = '\n';
    pendingSize_ += static_cast<std::size_t>(end - start);
    // The listener hears of the record only after it is in the pending array.
    if (listener_) listener_(type, puppetId, action, px, py);
}

void ScriptWriter::events(char type, int puppetId, std::span<const Value> values) {
    if (!open_) return;
    // One check for the whole batch: it drains if every record at its longest, plus CR LF, might
    // not fit.
    if (pendingSize_ + values.size() * (kLongestEvent + 2) > pending_.size()) drain();
    // What the records share: the type and the unit first, a column of 0 after the action.
    char head[16] = {type, ' '};
    char* const headEnd = writeNumber(head + 2, puppetId);
    *headEnd = ' ';
    const auto headSize = static_cast<std::size_t>(headEnd + 1 - head);
    char* const start = pending_.data() + pendingSize_;
    char* end = start;
    for (const Value& v : values) {
        // The bytes copied past headSize are overwritten at once by the action and what follows
        // it.
        std::memcpy(end, head, 8);  // the head and what follows it, which the rest overwrites
        end += headSize;
        *end++ = v.action;
        // With px always 0, this is what event() writes after the action for px 0: a blank, "0 "
        // padded to two, and a blank.
        std::memcpy(end, " 0  ", 4);
        end = writeNumber(end + 4, v.py);
        *end++ = '\r';
        *end++ = '\n';
    }
    pendingSize_ += static_cast<std::size_t>(end - start);
    if (listener_)
        for (const Value& v : values) listener_(type, puppetId, v.action, 0, v.py);
}

void ScriptWriter::drain() {
    // In memory, draining means appending the pending records to buffer_.
    if (inMemory_) {
        memoryText();
        return;
    }
    if (out_) out_->write(std::string_view(pending_.data(), pendingSize_));
    pendingSize_ = 0;
}

void ScriptWriter::close() {
    if (!open_) return;
    drain();
    if (!inMemory_) {
        // The replacement takes the old file's place only here; commit's result becomes failure_.
        failure_ = out_->commit();
        out_.reset();
    }
    open_ = false;
}

}  // namespace zentrik
