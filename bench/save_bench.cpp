// Saving and loading the room sandbox: SaveGame (the whole container built,
// scrambled, compressed and written to memory storage) and LoadGame (read,
// checked whole and applied), with zlib alone on the same bytes beside them.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <filesystem>
#include <memory>

#include "../tests/support/room_sandbox_run.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "save/save_files.h"

namespace {

// A run in play, half a second after its start flow.
struct SandboxRun : sandbox_run::ProgramRun {
    explicit SandboxRun(platform::Storage& storage) : sandbox_run::ProgramRun(storage) {
        fromTitle();
        frames(30);
    }
};

void BM_SaveGameRoomSandbox(benchmark::State& state) {
    platform::MemoryStorage storage;
    SandboxRun run(storage);
    for (auto _ : state) benchmark::DoNotOptimize(run.engine().SaveGame(run.engine().SaveSlotName));
    state.counters["slot_bytes"] = double(storage.files().at("Pexo/Player1/slot1.txt").size());
}
BENCHMARK(BM_SaveGameRoomSandbox)->Unit(benchmark::kMillisecond);

void BM_LoadGameRoomSandbox(benchmark::State& state) {
    platform::MemoryStorage storage;
    SandboxRun run(storage);
    run.engine().SaveGame(run.engine().SaveSlotName);
    for (auto _ : state) {
        const int result = run.engine().LoadGame(run.engine().SaveSlotName);
        if (result != 0) state.SkipWithError(run.engine().LoadFailure.c_str());
    }
}
BENCHMARK(BM_LoadGameRoomSandbox)->Unit(benchmark::kMillisecond);

// zlib alone: compressing and inflating the bytes the slot holds.
void BM_ZlibOnTheSlotBytes(benchmark::State& state) {
    platform::MemoryStorage storage;
    SandboxRun run(storage);
    run.engine().SaveGame(run.engine().SaveSlotName);
    const std::vector<std::uint8_t>& stored = storage.files().at("Pexo/Player1/slot1.txt");
    std::vector<std::uint8_t> raw(32u << 20);
    uLongf rawSize = uLongf(raw.size());
    uncompress(raw.data(), &rawSize, stored.data(), uLong(stored.size()));
    raw.resize(rawSize);
    std::vector<std::uint8_t> out(compressBound(uLong(raw.size())));
    const bool inflate = state.range(0) == 1;
    for (auto _ : state) {
        if (inflate) {
            uLongf n = uLongf(raw.size());
            std::vector<std::uint8_t> back(n);
            benchmark::DoNotOptimize(uncompress(back.data(), &n, stored.data(), uLong(stored.size())));
        } else {
            uLongf n = uLongf(out.size());
            // At the level the save compresses with.
            benchmark::DoNotOptimize(compress2(out.data(), &n, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION));
        }
    }
    state.counters["text_bytes"] = double(raw.size());
}
BENCHMARK(BM_ZlibOnTheSlotBytes)->Arg(0)->Arg(1)->ArgName("inflate")->Unit(benchmark::kMillisecond);

}  // namespace
