/*
 * Stores damaged content under the first free name of a fixed series, and lists that series; both
 * take the names from copyName, so they cannot disagree.
 */
#include "storage/damaged_copy.h"

#include "platform/failure.h"
#include "platform/files.h"

namespace {

constexpr int copiesKept = 9;

std::string copyName(const std::string& fileName, int number) {
    // The first copy has no number: A.DAT gives A.DAT.damaged, then A.DAT.damaged.2.
    return fileName + ".damaged" + (number > 1 ? "." + std::to_string(number) : std::string());
}

}  // namespace

std::string keepDamagedCopy(const std::string& fileName, std::string_view content) {
    for (int number = 1; number <= copiesKept; ++number) {
        std::string name = copyName(fileName, number);
        if (fileExists(name)) continue;
        fileReplace(name, content);
        return name;
    }
    // Reached only when every name is taken, with nothing written.
    throw FileFailure(copyName(fileName, 1) + " to ." + std::to_string(copiesKept) + " are all there");
}

std::vector<std::string> damagedCopyNames(const std::string& fileName) {
    std::vector<std::string> names;
    for (int number = 1; number <= copiesKept; ++number) names.push_back(copyName(fileName, number));
    return names;
}
