// The part of the device-local info that the board uses: the stored background colour index.
// The device-local info sets the instance when it is live.
#pragma once

#include <cstdint>

namespace game {

class ILocalInfo {
 public:
  virtual ~ILocalInfo() = default;
  virtual std::int32_t BackgroundIndex() const = 0;
  virtual void setBackgroundIndex(std::int32_t pIndex) = 0;

  inline static ILocalInfo* instance = nullptr;
};

}  // namespace game
