// gridora: the game's entry point. Parses the command line and runs the frame loop.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct Options {
  bool headless = false;
  long frames = -1;
};

bool parseArgs(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gridora: %s needs a value\n", argv[i]);
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.frames);
      if (ec != std::errc{} || p != v.data() + v.size() || out.frames < 0) {
        std::fprintf(stderr, "gridora: --frames wants a whole number >= 0, got '%.*s'\n", (int)v.size(), v.data());
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: gridora [--headless] [--frames N]\n");
      return false;
    } else {
      std::fprintf(stderr, "gridora: unknown option %s (see --help)\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) return 2;
  engine::Engine engine;
  long frames = opt.frames < 0 ? 60 : opt.frames;
  for (long f = 0; f < frames && !engine.quitRequested(); ++f) engine.frame(1.0 / 60.0);
  return 0;
}
