// libFuzzer program for level_document input.
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzMaxLen.h"

// Inputs up to 64 KiB: a single level document; the largest shipped one is a few kilobytes.
GRIDORA_FUZZ_MAX_LEN(64u << 10)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzLevelDocument(pData, pSize);
}
