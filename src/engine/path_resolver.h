#pragma once
// Resolves a clip path written as text ("mcPuerta.mcGraph", "_root/mcExit",
// "Main.Root.mcBox1"), as the room data and the clips name clips.
#include <string_view>

#include "platform/clip.h"

namespace path_resolver {

// The pieces are separated by "/" or, when there is no "/", by ".". The walk
// starts at the root for "_root" or "Main.Root", at the context when it has a
// child named by the first piece, else at the root. When the walk meets a
// missing clip before its last piece, the same path is tried once more from
// the current scene's clip (unless that is the context already). A path that
// names nothing gives nullptr.
platform::Clip* eval(platform::Clip* context, std::string_view path, platform::Clip* root,
                     platform::Clip* currentSceneClip);

}  // namespace path_resolver
