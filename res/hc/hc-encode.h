// The help compiler's encoder: the exact counterpart of the toolkit's topic decoder
// (no length prefix; the decoder stops at the size the topic record gives).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

std::vector<uint8_t> LzhEncode(std::span<const uint8_t> abIn);
