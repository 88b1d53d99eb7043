// libFuzzer program for level_document input.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzLevelDocument(pData, pSize);
}
