#pragma once
// What the engine stands on: the platform's runtime and services, made and
// owned by the application and handed to the engine at construction.
namespace platform {
class Stage;
class Library;
class SoundSystem;
class Storage;
class AppEvents;
class AdNetwork;
class LinkOpener;
class TimerService;
class Clock;
class RandomSource;
class RoomRegistry;
}  // namespace platform

struct EngineServices {
    platform::Stage& stage;
    platform::Library& library;
    platform::SoundSystem& sound;
    platform::Storage& storage;
    platform::AppEvents& appEvents;
    platform::AdNetwork& ads;
    platform::LinkOpener& links;
    platform::TimerService& timers;
    platform::Clock& clock;
    platform::RandomSource& random;
    const platform::RoomRegistry& rooms;
};
