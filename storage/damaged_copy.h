#pragma once
// The copy of a damaged stored file, kept beside it before it is repaired:
// NAME.damaged, or NAME.damaged.2 to NAME.damaged.9 when earlier copies are
// there. An earlier copy is never written over; when all nine names are
// taken, no copy is made and the damaged file is left as it is.
#include <string>
#include <string_view>
#include <vector>

/// Writes content (owner only, through a temporary) under the first free
/// copy name and returns that name. Throws FileFailure.
std::string keepDamagedCopy(const std::string& fileName, std::string_view content);
/// Every name a copy of the file may have, NAME.damaged first.
std::vector<std::string> damagedCopyNames(const std::string& fileName);
