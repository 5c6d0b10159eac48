// Shared by the benchmarks that draw a stage: the software renderer over an
// 800 x 480 surface, as snapshots and windows without a graphics card draw.
#pragma once

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "backends/renderer.h"
#include "backends/ttf_text_measurer.h"
#include "platform/stage.h"

namespace bench {

// Draws the stage once per iteration and reports what the last drawing did.
inline void drawEachIteration(benchmark::State& state, const platform::Stage& stage, const backends::TtfTextMeasurer& text)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(platform::Stage::Width), int(platform::Stage::Height),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!target) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        backends::Renderer renderer(target, &text);
        for (auto _ : state) {
            renderer.draw(stage);
            SDL_RenderFlush(target);  // make the software renderer rasterise now
        }
        state.counters["clips"] = renderer.lastStats().clipsVisited;
        state.counters["triangles"] = renderer.lastStats().triangles;
        state.counters["pixelRuns"] = renderer.lastStats().pixelRuns;
        state.counters["textRuns"] = renderer.lastStats().textRuns;
        state.counters["texturesMade"] = renderer.lastStats().texturesCreated;
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

}  // namespace bench
