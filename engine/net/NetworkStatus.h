// Whether the device has a way out to a network: some interface other than the loopback that is
// up and has an address. Cheap enough to ask before each rewarded video.
#pragma once

namespace engine {

bool networkReachable();

}  // namespace engine
