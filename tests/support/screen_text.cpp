/*
 * Reads rows of the screen model and builds expected rows for comparison, both passing through
 * asShown() so that they meet as the same UTF-8 text. Positions are worked out on the code page
 * 437 bytes, one per column, before that conversion. screenShows() searches the unconverted rows.
 */
#include "tests/support/screen_text.h"

#include <gtest/gtest.h>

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
        // The cast matters where char is signed: 201 would otherwise arrive as a negative number.
        // Other codes from 128 up or below 32 become '?', so each column still shows one
        // character.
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
    // Columns count from 1 and both ends are included: first 3 and last 5 give substr(2, 3).
    return asShown(screenRowText(row).substr(first - 1, last - first + 1));
}

bool screenShows(const std::string& text) {
    for (int row = 1; row <= screenRows; ++row)
        if (screenRowText(row).find(text) != std::string::npos) return true;
    return false;
}

const FormBoxLines& formBox() {
    auto line = [](unsigned char left, unsigned char middle, unsigned char right) {
        return std::string(1, static_cast<char>(left)) + std::string(60, static_cast<char>(middle)) +
               std::string(1, static_cast<char>(right));
    };
    static const FormBoxLines lines{line(201, 205, 187), line(204, 205, 185), line(186, ' ', 186), line(186, 196, 186),
                                    line(200, 205, 188)};
    return lines;
}

std::string goldenRow(const std::string& boxLine, std::initializer_list<std::pair<int, std::string>> texts) {
    return goldenRowAt(10, boxLine, texts);
}

std::string goldenRowAt(int boxColumn, const std::string& boxLine,
                        std::initializer_list<std::pair<int, std::string>> texts) {
    // Converting has to wait until the end, since a box character takes three bytes in UTF-8 and
    // would shift later columns. A box line at column 10 starts at index 9 and, being 62 bytes,
    // ends at column 71.
    std::string row(80, ' ');
    if (!boxLine.empty()) row.replace(static_cast<std::size_t>(boxColumn - 1), boxLine.size(), boxLine);
    for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return asShown(row);
}

void expectRowsShown(int firstRow, const std::vector<std::string>& golden) {
    for (std::size_t i = 0; i < golden.size(); ++i) {
        int row = firstRow + static_cast<int>(i);
        EXPECT_EQ(shownRow(row), golden[i]) << "row " << row;
    }
}
