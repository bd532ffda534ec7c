#pragma once
// What the user is told of a damaged stored file: which items could not be
// read or were missing, by number and name, and that they keep their defaults.
#include <cstddef>
#include <string>

#include "storage/item_reader.h"

/// One line for the bad items and one for a file that ends early, as the
/// reader found them; lines apart by lineBreak.
std::string damageNotice(const std::string& fileName, const ItemReader& reader, std::string (*itemName)(std::size_t));
