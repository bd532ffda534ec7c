#pragma once
// What the fuzz targets share: a failed property stops the run like a crash,
// so that libFuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <string>

/// The fuzzer's input as text, every byte kept.
inline std::string inputText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Aborts with the property's name when it does not hold.
void require(bool holds, const char* property);
