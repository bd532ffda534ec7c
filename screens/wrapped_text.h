#pragma once
#include <string>

/// Writes text from a column to the screen's edge, breaking it at blanks onto
/// at most `rows` rows; a word longer than a row is cut. Returns the rows used.
int writeWrapped(int row, int column, std::string text, int rows);
