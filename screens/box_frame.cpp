/*
 * Builds a box's line strings, each two characters longer than the inner width: 3 gives 5.
 */
#include "screens/box_frame.h"

namespace {

std::string line(int width, unsigned char left, unsigned char middle, unsigned char right) {
    return std::string(1, static_cast<char>(left)) + std::string(width, static_cast<char>(middle)) +
           std::string(1, static_cast<char>(right));
}

}  // namespace

BoxFrame buildBox(int width) {
    // A negative count would turn into a huge string length.
    int w = width > 0 ? width : 0;
    return {width,
            line(w, 201, 205, 187),
            line(w, 204, 205, 185),
            line(w, 186, 32, 186),
            line(w, 200, 205, 188),
            line(w, 186, 196, 186)};
}
