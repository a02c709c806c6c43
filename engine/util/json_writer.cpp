/*
 * Lays out a nlohmann-json value in a fixed textual layout. JsonWriter walks the value depth first
 * and appends everything to one buffer. nlohmann-json writes whole numbers, booleans and null, and
 * does the quoting of texts. Fractions are printed with the layout's fixed number of decimals, and
 * texts are rewritten so their control characters and page markup follow the chosen JsonCodes.
 * document() moves the buffer out, so each writer serves exactly one call, which is how writeJson
 * uses it.
 */
#include "util/json_writer.h"

#include <algorithm>
#include <cstdio>

namespace zentrik {

namespace {

class JsonWriter {
public:
    explicit JsonWriter(const JsonLayout& layout) : layout_(layout) {}

    std::string document(const Json& value) {
        // Only the document itself opens here. Deeper containers open only when they are object
        // members named in laidOpen, so array items always stay on one line.
        write(value, 0, !layout_.indent.empty());
        return std::move(out_);
    }

private:
    void write(const Json& value, int depth, bool open) {
        if (value.is_string()) return text(value.get_ref<const std::string&>());
        if (value.is_number_float()) return fraction(value.get<double>());
        if (!value.is_structured()) {
            out_ += value.dump();
            return;
        }
        const bool object = value.is_object();
        out_ += object ? '{' : '[';
        bool first = true;
        for (auto item = value.begin(); item != value.end(); ++item) {
            // In an open container the comma ends the line, so no space follows it even when the
            // layout is spaced.
            if (!first) out_ += open || !layout_.spaced ? "," : ", ";
            first = false;
            if (open) newLine(depth + 1);
            if (object) {
                text(item.key());
                out_ += layout_.spaced ? ": " : ":";
            }
            write(*item, depth + 1, object && opens(item.key()));
        }
        if (open) newLine(depth);
        out_ += object ? '}' : ']';
    }

    bool opens(const std::string& key) const {
        return !layout_.indent.empty() &&
               std::find(layout_.laidOpen.begin(), layout_.laidOpen.end(), key) != layout_.laidOpen.end();
    }

    void newLine(int depth) {
        out_ += '\n';
        for (int i = 0; i < depth; ++i) out_ += layout_.indent;
    }

    void fraction(double number) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*f", layout_.decimals, number);
        out_ += digits;
    }

    void code(unsigned char c) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "\\u%04x", c);
        out_ += digits;
    }

    // nlohmann-json quotes the text and writes every character beyond ASCII
    // as its code; the short forms it chose for control characters are then
    // put into the file's own.
    void text(const std::string& characters) {
        const std::string quoted = Json(characters).dump(-1, ' ', true);
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            const char c = quoted[i];
            if (c == '\\') {
                const char form = quoted[++i];
                const std::string_view kept = layout_.codes == JsonCodes::Coded ? "\"\\/u" : "\"\\/utnr";
                if (kept.find(form) != std::string_view::npos) {
                    out_ += c;
                    out_ += form;
                } else {
                    code(controlOf(form));
                }
            } else if (layout_.codes == JsonCodes::InPage && (c == '<' || c == '>' || c == '&')) {
                code(static_cast<unsigned char>(c));
            } else {
                out_ += c;
            }
        }
    }

    static unsigned char controlOf(char form) {
        switch (form) {
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            default: return '\t';
        }
    }

    const JsonLayout& layout_;
    std::string out_;
};

}  // namespace

std::string writeJson(const Json& value, const JsonLayout& layout) { return JsonWriter(layout).document(value); }

}  // namespace zentrik
