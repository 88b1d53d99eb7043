// libFuzzer program for web_pack input.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzWebPack(pData, pSize);
}
