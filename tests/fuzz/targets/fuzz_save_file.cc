// libFuzzer program for save_file input.
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzMaxLen.h"

// Inputs up to 256 KiB: a played-through save is about twenty kilobytes.
GRIDORA_FUZZ_MAX_LEN(256u << 10)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzSaveFile(pData, pSize);
}
