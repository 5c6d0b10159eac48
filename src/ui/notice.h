#pragma once
// The engine's notice (the root's clip mcSaveFailed): one short text of the
// seven languages over the screen shown, telling the player what became of a
// save, a load, the data folder or a link. It lies where the screen has no
// button, and follows the language while it shows.
#include "platform/geometry.h"

// The screens a notice can show on, by the root's frame.
enum class NoticeScreen { Title, Play, End };

// Where the notice lies on each screen (stage coordinates): a band that no
// button of that screen reaches, two lines high.
platform::Rect NoticeArea(NoticeScreen screen);
// Its text field inside the panel (panel coordinates).
platform::Rect NoticeTextArea();
