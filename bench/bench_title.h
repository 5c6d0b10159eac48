// Shared by the benchmarks that play a game: from the title screen into play.
#pragma once

#include "app/game.h"
#include "engine/engine.h"
#include "platform/stage.h"

namespace bench {

// Presses play, then the instructions page's continue, and ticks until play
// begins; false when it did not begin within the given ticks.
inline bool pressPlay(platform::Stage& stage, app::Game& game, int maxTicks, int tickMs)
{
    game.runFrames(3);  // the title stands
    for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
        platform::Clip* button = stage.find(path);
        if (!button) return false;
        platform::PointerEvent click;
        click.type = platform::PointerEventType::Click;
        button->dispatch(click);
    }
    for (int i = 0; i < maxTicks && game.engine().GameState != Engine::StatePlaying; ++i) game.tick(tickMs);
    return game.engine().GameState == Engine::StatePlaying && !game.engine().GameOver;
}

}  // namespace bench
