// libFuzzer program for online_shop input.
#include "tests/fuzz/WebFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzOnlineShop(pData, pSize);
}
