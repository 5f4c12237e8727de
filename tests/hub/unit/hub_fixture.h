#pragma once
// A sound result body to start from, and ways to spoil it, for the hub's tests.
#include <nlohmann/json.hpp>
#include <string>

namespace fw::hub::test {

using Json = nlohmann::ordered_json;

// Three runs at 1024 x 768 (the first skipped) and two at 1280 x 1024.
Json SoundResult(const std::string& gpu = "NVIDIA GeForce 8800 GT - 512 MB",
                 double average = 38.18);

}  // namespace fw::hub::test
