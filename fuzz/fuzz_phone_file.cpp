// The phone-number file as Telvora loads it at start, from any bytes. It is
// not repaired on loading (the first-start screen asks for the numbers), so
// a file Telvora saved must read whole.
#include "core/config.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/stored_file_round_trip.h"
#include "storage/phone_file.h"

namespace {

StoredFileRead lastRead = StoredFileRead::read;

std::string phonesInMemory() {
    std::string description;
    for (std::size_t entry = 1; entry <= 5; ++entry) {
        describeField(description, phones.numberSelected[entry]);
        describeField(description, phones.phoneNumber[entry]);
        describeField(description, phones.assignedTo[entry]);
    }
    describeField(description, phones.selectedCount);
    return description;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makePrivateDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static StorageState storage;
    static const StoredFileUnderTest file{"QX_NMBRS.DAT",
                                          [] {
                                              storage = StorageState{};
                                              lastRead = loadPhoneNumbers(phones, storage).result;
                                          },
                                          [] { return savePhoneNumbers(phones, storage); }, phonesInMemory};
    checkLoadsBackTheSame(file, inputText(data, size));
    require(lastRead == StoredFileRead::read, "a saved phone-number file reads whole");
    return 0;
}
