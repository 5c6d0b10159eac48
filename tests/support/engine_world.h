#pragma once
// A fresh engine with its document and every platform service, for tests and
// benchmarks: a stage with a bare root, a symbol library attached to the
// stage's runtime, sounds and timers on a manual frame clock, storage in
// memory, no ads and links that are only recorded.
#include <utility>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/app_events.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/link_opener.h"
#include "platform/memory_storage.h"
#include "platform/random_source.h"
#include "platform/room_registry.h"
#include "platform/simulated_ad_network.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "platform/timer.h"

struct EngineWorld {
    explicit EngineWorld(platform::SoundManifest sounds = {}, MainSettings settings = {})
        : sound(std::move(sounds)), main(engine, stage, settings)
    {
        library.attach(stage.runtime());
        root = platform::Clip::create("root", &stage.runtime());
        stage.setRoot(root);
        main.Root = root.get();
    }

    platform::Stage stage;
    platform::Library library;
    platform::SoundSystem sound;
    platform::MemoryStorage storage;
    platform::AppEvents appEvents;
    platform::SimulatedAdNetwork ads{platform::AdMode::Unsupported};
    platform::RecordingLinkOpener links;
    platform::TimerService timers;
    platform::ManualClock clock;
    platform::RandomSource random{7};
    platform::RoomRegistry rooms;
    Engine engine{EngineServices{stage, library, sound, storage, appEvents, ads, links, timers, clock, random, rooms}};
    Main main;  // made before the root is on the stage: no start-up runs
    platform::Clip::Ptr root;
};
