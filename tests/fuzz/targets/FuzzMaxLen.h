// Each libFuzzer program tries inputs up to the size the game really meets (a year pack is
// about half a megabyte), not libFuzzer's default of a few kilobytes. An explicit -max_len
// on the command line still wins.
#pragma once

#include <cstring>
#include <string>

namespace gridora_fuzz {

inline void defaultMaxLen(int* pArgc, char*** pArgv, unsigned long pBytes) {
  for (int i = 1; i < *pArgc; ++i)
    if (std::strncmp((*pArgv)[i], "-max_len=", 9) == 0) return;
  static std::string flag;
  static char** argv = nullptr;
  flag = "-max_len=" + std::to_string(pBytes);
  argv = new char*[static_cast<std::size_t>(*pArgc) + 2];
  for (int i = 0; i < *pArgc; ++i) argv[i] = (*pArgv)[i];
  argv[*pArgc] = flag.data();
  argv[*pArgc + 1] = nullptr;
  *pArgv = argv;
  ++*pArgc;
}

}  // namespace gridora_fuzz

// Defines the libFuzzer start-up hook that applies the program's maximum input size.
#define GRIDORA_FUZZ_MAX_LEN(bytes)                                       \
  extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {        \
    gridora_fuzz::defaultMaxLen(pArgc, pArgv, (bytes));                   \
    return 0;                                                             \
  }
