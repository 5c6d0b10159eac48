#pragma once
// Shared helpers of the costume rules.
#include <string_view>

#include "platform/clip.h"

namespace costume {

// The sub-clip at a "/"-separated path of instance names inside owner, or
// none when the path leads nowhere (or owner is none). The walk stays inside
// owner: a costume path never reaches another clip of the scene.
platform::Clip* subClip(platform::Clip* owner, std::string_view path);

}  // namespace costume
