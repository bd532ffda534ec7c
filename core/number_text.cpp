#include "core/number_text.h"

#include <cmath>

std::string printForm(long number) { return (number < 0 ? "" : " ") + std::to_string(number); }

std::string digitsOf(long number) { return std::to_string(number); }

double numberValue(std::string_view text) {
    size_t i = 0;
    // Blanks, tabs and line feeds before the number are skipped, as the PC's VAL did.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool point = false;
    double scale = 1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
            if (value > 1e15) break;  // far beyond any field; keeps the conversion finite
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

long wholeValue(std::string_view text) { return static_cast<long>(std::nearbyint(numberValue(text))); }
