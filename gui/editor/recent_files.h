#pragma once
// The File menu's five recent files: a ring that writes each opened path over
// its oldest position, with no reordering and no removal of doubles.

#include <QString>
#include <array>

namespace zentrik::gui {

class RecentFiles {
public:
    static constexpr int kSize = 5;

    // Puts `path` at the ring position and advances it; returns the position used.
    int put(const QString& path) {
        const int used = position_;
        paths_[static_cast<std::size_t>(used)] = path;
        position_ = (position_ + 1) % kSize;
        return used;
    }
    // Empty for a position never filled.
    const QString& at(int position) const { return paths_[static_cast<std::size_t>(position)]; }

private:
    std::array<QString, kSize> paths_;
    int position_ = 0;
};

}  // namespace zentrik::gui
