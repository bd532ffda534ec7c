// The settings file as Telvora loads it at start, from any bytes.
#include "core/config.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/stored_file_round_trip.h"
#include "storage/settings_file.h"
#include "storage/settings_items.h"

namespace {

std::string settingsInMemory() {
    std::string description;
    for (const SettingsItem& item : settingsItems) {
        if (item.number)
            describeField(description, config.*item.number);
        else
            describeField(description, config.*item.text);
    }
    return description;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makePrivateDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoredFileUnderTest settings{"QX_STNGS.dat", [] { (void)loadSettings(); }, saveSettings,
                                              settingsInMemory};
    checkLoadsBackTheSame(settings, inputText(data, size));
    return 0;
}
