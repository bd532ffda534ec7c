#pragma once
// The box frame: five line strings of one width, built for the box about to
// be drawn and written row by row at its frame column. Frames are double
// lines; boxRule is a double rule with T-junction ends, boxDivider a single
// rule between the double verticals, boxBlank an empty body row.
#include <string>

struct BoxFrame {
    int boxWidth = 0;  ///< inner width in character cells
    std::string boxTop;
    std::string boxRule;
    std::string boxBlank;
    std::string boxBottom;
    std::string boxDivider;
};

/// The five strings for an inner width: left end, the middle character width
/// times, right end (code page 437 line characters). A width below 0 is 0.
BoxFrame buildBox(int width);
