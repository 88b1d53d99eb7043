// libFuzzer program for save_file input.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzSaveFile(pData, pSize);
}
