// Report layouts are placed for Arial's widths. Without a font that has them a
// report still prints, its texts cut or shrunk to their places; the user is told
// so once a run, by the first preview, since a program started from the desktop
// shows nobody its standard error.
#pragma once
#include <QString>

#include <functional>
#include <optional>

namespace report {

class FontNotice {
public:
    // `arialWidths` is asked at the first take() only.
    explicit FontNotice(std::function<bool()> arialWidths);

    // The notice at the first call when no font has Arial's widths; nothing
    // otherwise, and nothing at any later call.
    std::optional<QString> take();

private:
    std::function<bool()> m_arialWidths;
    bool m_taken = false;
};

// The program's one notice, over arialHasItsMetrics().
FontNotice& programFontNotice();

}
