/*
 * Turns what an ItemReader noted while items were taken into text for the user. Bad items give one
 * line and a file that ended early gives another; with neither, the text is empty.
 */
#include "storage/damage_notice.h"

#include "core/loop_state.h"

namespace {

std::string named(std::size_t item, std::string (*itemName)(std::size_t)) {
    return std::to_string(item) + " (" + itemName(item) + ")";
}

// Two bad items are named; beyond them, how many more.
std::string badItemsLine(const std::string& fileName, const std::vector<std::size_t>& bad,
                         std::string (*itemName)(std::size_t)) {
    // Needs at least one bad item, which damageNotice checks before it calls.
    std::string text = fileName + ": item" + (bad.size() > 1 ? "s " : " ") + named(bad[0], itemName);
    if (bad.size() == 2) text += " and " + named(bad[1], itemName);
    // Bad items 3, 5, 8 and 9 name 3 and 5, then say "and 2 more".
    if (bad.size() > 2) text += ", " + named(bad[1], itemName) + " and " + std::to_string(bad.size() - 2) + " more";
    return text + " could not be read; " + (bad.size() > 1 ? "their defaults are" : "its default is") + " used";
}

std::string missingItemsLine(const std::string& fileName, std::size_t first, std::size_t last,
                             std::string (*itemName)(std::size_t)) {
    if (first == last) return fileName + " ends early: item " + named(first, itemName) + " takes its default";
    return fileName + " ends early: items " + named(first, itemName) + " to " + std::to_string(last) +
           " take their defaults";
}

}  // namespace

std::string damageNotice(const std::string& fileName, const ItemReader& reader, std::string (*itemName)(std::size_t)) {
    std::string text;
    if (!reader.badItems.empty()) text = badItemsLine(fileName, reader.badItems, itemName);
    if (reader.firstMissing == 0) return text;
    if (!text.empty()) text += lineBreak;
    // The take functions go on counting past the end of the content, so reader.items is the last
    // missing item once the whole layout has been taken.
    return text + missingItemsLine(fileName, reader.firstMissing, reader.items, itemName);
}
