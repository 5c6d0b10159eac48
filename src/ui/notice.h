#pragma once
// The engine's notice (the root's clip mcSaveFailed): one short text of the
// seven languages over the screen shown, telling the player what became of a
// save, a load, the data folder or a link. It lies where the screen has no
// button, and follows the language while it shows.
#include <string_view>

#include "platform/clip.h"
#include "platform/geometry.h"

// The screens a notice can show on, by the root's frame.
enum class NoticeScreen { Title, Play, End };

// Where the notice lies on each screen (stage coordinates): a band that no
// button of that screen reaches, two lines high.
platform::Rect NoticeArea(NoticeScreen screen);
// Its text field inside the panel (panel coordinates).
platform::Rect NoticeTextArea();

// A panel of the root that shows a wrapped text over the game and takes no
// pointer (the notice, the engine's stop notice): made once, under `name`,
// with its text field `textName`.
struct NoticePanelLook {
    platform::Rect panel;  // its own coordinates: the panel at 0,0
    platform::Rect text;
    platform::Color fill, stroke, textColor;
    platform::TextAlign align = platform::TextAlign::Left;
};
platform::Clip* RootNoticePanel(platform::Clip& root, platform::ClipRuntime& runtime, std::string_view name,
                                std::string_view textName, const NoticePanelLook& look);
