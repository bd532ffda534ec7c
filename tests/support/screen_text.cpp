#include "tests/support/screen_text.h"

#include "platform/screen.h"

namespace {

const char* boxCharacter(unsigned char code) {
    switch (code) {
        case 201: return "╔";
        case 187: return "╗";
        case 200: return "╚";
        case 188: return "╝";
        case 205: return "═";
        case 186: return "║";
        case 204: return "╠";
        case 185: return "╣";
        case 196: return "─";
        default: return nullptr;
    }
}

}  // namespace

std::string asShown(const std::string& cp437) {
    std::string text;
    for (char c : cp437) {
        const char* box = boxCharacter(static_cast<unsigned char>(c));
        if (box)
            text += box;
        else if (static_cast<unsigned char>(c) >= 128 || static_cast<unsigned char>(c) < 32)
            text += '?';
        else
            text += c;
    }
    return text;
}

std::string shownRow(int row) { return asShown(screenRowText(row)); }

std::string shownText(int row, int first, int last) {
    return asShown(screenRowText(row).substr(first - 1, last - first + 1));
}

bool screenShows(const std::string& text) {
    for (int row = 1; row <= screenRows; ++row)
        if (screenRowText(row).find(text) != std::string::npos) return true;
    return false;
}
