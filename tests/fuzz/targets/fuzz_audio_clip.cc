// libFuzzer program for sound files.
#include "tests/fuzz/AudioFuzzTarget.h"
#include "tests/fuzz/targets/FuzzMaxLen.h"

// Inputs up to 512 KiB: the menu music, the longest shipped sound, is a quarter of that.
GRIDORA_FUZZ_MAX_LEN(512u << 10)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzAudioClip(pData, pSize);
}
