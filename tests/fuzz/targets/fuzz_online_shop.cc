// libFuzzer program for online_shop input.
#include "tests/fuzz/WebFuzzTargets.h"
#include "tests/fuzz/targets/FuzzMaxLen.h"

// Inputs up to 64 KiB: the shipped shop list is six kilobytes.
GRIDORA_FUZZ_MAX_LEN(64u << 10)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzOnlineShop(pData, pSize);
}
