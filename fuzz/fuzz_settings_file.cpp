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
    // What a run's loads and saves know of the file, fresh at each load as at start.
    static StorageState storage;
    static const StoredFileUnderTest settings{"QX_STNGS.dat",
                                              [] {
                                                  storage = StorageState{};
                                                  (void)loadSettings(config, storage);
                                              },
                                              [] { return saveSettings(config, storage); }, settingsInMemory};
    checkLoadsBackTheSame(settings, inputText(data, size));
    return 0;
}
