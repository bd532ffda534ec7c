#pragma once
// The box frame: five line strings of one width, built right before a box
// is drawn and then written row by row at the box's frame column. Frames are
// double lines; boxRule is a double rule with T-junction ends, boxDivider a
// single rule between the double verticals, boxBlank an empty body row.
#include <string>

struct BoxFrame {
    int boxWidth = 0;  ///< inner width in character cells
    std::string boxTop;
    std::string boxRule;
    std::string boxBlank;
    std::string boxBottom;
    std::string boxDivider;
};

extern BoxFrame boxFrame;

/// Builds the five strings for boxFrame.boxWidth: left end, the middle
/// character boxWidth times, right end (code page 437 line characters).
void buildBox();
/// Sets the width and builds the strings.
void buildBox(int width);
