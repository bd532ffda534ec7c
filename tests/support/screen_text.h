#pragma once
// Screen rows as tests read them: code page 437 box characters shown as
// their Unicode look-alikes, so golden rows in tests read like the screen.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

/// Row r of the screen model (80 characters), box characters in UTF-8.
std::string shownRow(int row);
/// The characters of row r from column first to column last, in UTF-8.
std::string shownText(int row, int first, int last);
/// A code page 437 text in UTF-8.
std::string asShown(const std::string& cp437);
/// True when some row of the screen contains the text (plain ASCII).
bool screenShows(const std::string& text);
/// Expects the rows from firstRow on to be the golden rows, one by one.
void expectRowsShown(int firstRow, const std::vector<std::string>& golden);

/// The five lines of a form's 60-wide box, in code page 437.
struct FormBoxLines {
    std::string top, rule, blank, divider, bottom;
};
const FormBoxLines& formBox();
/// A golden row as shownRow gives it: 80 blanks, a box line at column 10 when
/// one is given, then plain texts written over it at their columns.
std::string goldenRow(const std::string& boxLine, std::initializer_list<std::pair<int, std::string>> texts = {});
/// The same with the box line at another column.
std::string goldenRowAt(int boxColumn, const std::string& boxLine,
                        std::initializer_list<std::pair<int, std::string>> texts = {});
