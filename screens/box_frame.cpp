#include "screens/box_frame.h"

BoxFrame boxFrame;

namespace {

std::string line(unsigned char left, unsigned char middle, unsigned char right) {
    int width = boxFrame.boxWidth > 0 ? boxFrame.boxWidth : 0;
    return std::string(1, static_cast<char>(left)) + std::string(width, static_cast<char>(middle)) +
           std::string(1, static_cast<char>(right));
}

}  // namespace

void buildBox() {
    boxFrame.boxTop = line(201, 205, 187);
    boxFrame.boxRule = line(204, 205, 185);
    boxFrame.boxBlank = line(186, 32, 186);
    boxFrame.boxBottom = line(200, 205, 188);
    boxFrame.boxDivider = line(186, 196, 186);
}

void buildBox(int width) {
    boxFrame.boxWidth = width;
    buildBox();
}
