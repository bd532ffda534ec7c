/*
 * Lays a text over screen rows by cutting each row's piece off its front until the text or the
 * rows run out.
 */
#include "screens/wrapped_text.h"

#include <algorithm>

#include "platform/screen.h"

int writeWrapped(int row, int column, std::string text, int rows) {
    size_t width = static_cast<size_t>(screenCols - column + 1);
    int line = 0;
    for (; line < rows && !text.empty(); ++line) {
        // The search starts one past the row's last cell, so a word that ends exactly at the edge
        // stays whole.
        size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = std::min(width, text.size());
        screenWriteAt(row + line, column, text.substr(0, cut));
        text.erase(0, cut);
        while (!text.empty() && text[0] == ' ') text.erase(0, 1);
    }
    return line;
}
