// libFuzzer program for web_pack input.
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzMaxLen.h"

// Inputs up to 1 MiB: a year pack is about half a megabyte.
GRIDORA_FUZZ_MAX_LEN(1u << 20)

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzWebPack(pData, pSize);
}
