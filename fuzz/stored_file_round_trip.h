#pragma once
// The three loaders read their files from the current directory. Each input
// is written as the file in a private directory, loaded as Telvora loads it
// at start, and what memory then holds is saved: the saved file is in the
// fixed format, so it loads back to the same memory and saves to the same
// bytes, whatever the input was. Nothing that was loaded is lost by a save.
#include <string>

/// Makes a fresh directory for the loaders, removed when the fuzzer ends.
void makePrivateDirectory();

/// The stored file under test: its name and its load and save.
struct StoredFileUnderTest {
    const char* name;
    void (*load)();           ///< loads the file into memory, as at start
    std::string (*save)();    ///< empty when saved
    std::string (*memory)();  ///< what memory holds of the file, every field
};

/// Adds a field to a memory description, so that no two differ alike.
void describeField(std::string& description, const std::string& field);
void describeField(std::string& description, int field);

/// Writes the input as the file in the private directory (and nothing else
/// beside it), loads it from the defaults, and checks that a save loads back
/// and saves the same bytes, and that memory after the second load is what
/// was saved. Works in that directory and returns to the
/// fuzzer's own, where its corpus is. Returns the saved file.
std::string checkLoadsBackTheSame(const StoredFileUnderTest& file, const std::string& input);
