/*
 * Builds the two stored files as text with CR LF line ends and writes them into a given directory.
 * The settings vary only in the reply wait, the numbers only in whether the first entry is
 * selected.
 */
#include "tools/benchmark/bench_settings.h"

#include <fstream>
#include <initializer_list>
#include <stdexcept>

namespace {

std::string crlfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// Binary mode keeps the CR LF pairs exactly as built.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string quickSettingsFile(int replyWait) {
    // normalExit 1: a power-failure notice is never due.
    std::string line10 = "6,2,1,3," + std::to_string(replyWait);
    return crlfLines({R"("1200","N","8","1")", R"("01","0","5","30")", "1,2,2,1", R"("3",3,"7","4271953/204/618")",
                      R"(2,1,"",1,2)", "0,0,1,0,1", R"(2,"COM2:","X2","70","")", "1,40,25,6,2", "3,30,2,11",
                      line10.c_str(), R"("ATZ",",RS,DS0")"});
}

// Five entries of three lines each, then a closing line of 1 or 0, sixteen lines in all. The first
// entry also opens with 2 instead of 1 when it is selected.
std::string phoneNumberFile(bool firstSelected) {
    std::string text = firstSelected ? crlfLines({"2", R"("5551234")", R"("Pager         ")"})
                                     : crlfLines({"1", R"("")", R"("              ")"});
    for (int entry = 2; entry <= 5; ++entry) text += crlfLines({"1", R"("")", R"("              ")"});
    return text + crlfLines({firstSelected ? "1" : "0"});
}

void writeQuickFiles(const std::string& directory, bool firstSelected, int replyWait) {
    writeFile(directory + "/QX_STNGS.dat", quickSettingsFile(replyWait));
    writeFile(directory + "/QX_NMBRS.DAT", phoneNumberFile(firstSelected));
}
