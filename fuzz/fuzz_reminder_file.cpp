// The reminder file as Telvora loads it at start, from any bytes.
#include "core/config.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/stored_file_round_trip.h"
#include "storage/reminder_file.h"

namespace {

// The round trip compares only what is described here, so a new reminder field must be added or
// its loss goes unseen. Entries count from 1 and include the power failure's.
std::string remindersInMemory() {
    std::string description;
    for (int entry = 1; entry <= powerFailEntry; ++entry) {
        auto i = static_cast<std::size_t>(entry);
        describeField(description, reminders.reminderOn[i]);
        describeField(description, reminders.reminderTime[i]);
        describeField(description, reminders.reminderMessage[i]);
    }
    describeField(description, reminders.reminderPagerMode);
    return description;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Each input is checked inside this directory, so it must exist before the first one.
    makePrivateDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static StorageState storage;
    static const StoredFileUnderTest file{"QX_RMNDR.DAT",
                                          [] {
                                              // A fresh state keeps one load's findings from the
                                              // next. The load's result is ignored because any
                                              // bytes are allowed as input; the round trip is what
                                              // is judged.
                                              storage = StorageState{};
                                              (void)loadReminders(reminders, storage);
                                          },
                                          [] { return saveReminders(reminders, storage); }, remindersInMemory};
    checkLoadsBackTheSame(file, inputText(data, size));
    return 0;
}
