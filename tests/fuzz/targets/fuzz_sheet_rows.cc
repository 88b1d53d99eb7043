// libFuzzer program for sheet_rows input.
#include "tests/fuzz/WebFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, unsigned long pSize) {
  return gridora_fuzz::fuzzSheetRows(pData, pSize);
}
