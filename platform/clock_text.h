#pragma once
// The clock's two texts, shared by the real and the simulated clock.
#include <ctime>
#include <string>

/// HH:MM:SS of a broken-down time.
std::string timeText(const std::tm& t);
/// MM-DD-YYYY of a broken-down time.
std::string dateText(const std::tm& t);
