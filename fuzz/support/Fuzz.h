#pragma once
// What every harness shares. A harness is one file, fuzz/<name>.cpp:
//
//   #include "fuzz/support/Fuzz.h"
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       const std::string input = fuzz::Text(data, size);
//       ... hand it to the parser or screen under test ...
//       return 0;
//   }
//
// with seeds (replies as the server sends them) in fuzz/seeds/<name>/.
// A screen harness plays the screen through the test fixtures: see Screen.h.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Drops every log line for the whole run (the harness's own logging would
// drown the fuzzer's report).
void Quiet();

}  // namespace fuzz
