// Entry function of the sound decoder's fuzz target (Ogg Vorbis and WAV, picked by the first
// bytes as the game picks them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridora_fuzz {

int fuzzAudioClip(const std::uint8_t* pData, std::size_t pSize);

}  // namespace gridora_fuzz
