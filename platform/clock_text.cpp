/*
 * Formats std::tm fields as given, zero-padded.
 */
#include "platform/clock_text.h"

#include <cstdio>

std::string timeText(const std::tm& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string dateText(const std::tm& t) {
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900: 0 and 125 give 01 and 2025.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return text;
}
