#pragma once
// What a loader of a game file returns: the value it read, or an error that
// names the file, the line (0 when the file as a whole failed) and what was
// wrong. The caller decides how to show it (a message box, stderr, a test).

#include <optional>
#include <string>
#include <utility>

namespace zentrik {

struct LoadError {
    std::string file;
    int line = 0;
    std::string what;

    // "blob.dat, line 12: ..." or "blob.dat: ..." for the whole file.
    std::string text() const {
        return file + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what;
    }
};

template <class T>
class Loaded {
public:
    Loaded(T value) : value_(std::move(value)) {}         // NOLINT: implicit on purpose
    Loaded(LoadError error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const LoadError& error() const { return error_; }

private:
    std::optional<T> value_;
    LoadError error_;
};

}  // namespace zentrik
