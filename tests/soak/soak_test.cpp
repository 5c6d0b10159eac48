// The soak's detectors on small rooms made to hang: the room sandbox's start
// scene replaced by one whose key starts a main flow that never ends, or one
// whose start preset leaves the input blocked; its own rooms play clean.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/room_sandbox.h"
#include "engine/engine.h"
#include "platform/room_registry.h"
#include "rooms/room_patterns.h"
#include "soak/soak.h"

namespace {

using soak::Fault;

// The sandbox's start scene with the protagonist placed, and only the key.
rooms::Room beginHangingRoom(Engine& engine)
{
    rooms::Room room = rooms::beginRoom(engine, "CUARTO_TALLER");
    room.preset->AddTask("REUBICA_PEXO", "CHARACTER", "GOTO", "CUARTO_TALLER", "DUMMY")->CharacterMovieName = "mcPexo";
    room.preset->AddTask("ACTIVA_PEXO", "CHARACTER", "ACTIVATE", "mcPexo", "REUBICA_PEXO");
    return room;
}

void mainFlowWaitsForEver(Engine& engine)
{
    rooms::Room room = beginHangingRoom(engine);
    Flow* flow = room.item("mcLlave", "LLAVE")->AddFriend("MOUSE");
    rooms::dummy(flow, "ESPERA", "START", 1'000'000);
}

void inputBlockedForEver(Engine& engine)
{
    rooms::Room room = beginHangingRoom(engine);
    room.item("mcLlave", "LLAVE");
    room.preset->AddTask("BLOQUEA", "MOUSE_STATE", "DISABLED_TOTAL", "", "ACTIVA_PEXO");
}

void gameEndsAtOnce(Engine& engine)
{
    rooms::Room room = beginHangingRoom(engine);
    room.item("mcLlave", "LLAVE");
    room.preset->AddTask("FIN_JUEGO", "FINISH_GAME", "", "Ganaste", "ACTIVA_PEXO");
}

// The sandbox's rooms, the start scene built by startScene when given.
platform::RoomRegistry sandboxRooms(void (*startScene)(Engine&))
{
    platform::RoomRegistry own;
    app::addRoomSandboxBuilders(own);
    platform::RoomRegistry rooms;
    const std::string start = platform::roomBuilderName(app::RoomSandbox::StartScene);
    const std::string other = platform::roomBuilderName(app::RoomSandbox::OtherScene);
    if (startScene) rooms.add(start, [startScene](platform::BuildContext& c) { startScene(c.engine); });
    else rooms.add(start, *own.find(start));
    rooms.add(other, *own.find(other));
    return rooms;
}

TEST(Soak, EachDetectorFiresOnARoomMadeToHangAndTheSandboxPlaysClean)
{
    constexpr int kLimit = 150;
    const struct {
        const char* name;
        void (*startScene)(Engine&);
        Fault expected;
        const char* replayCheck;
    } cases[] = {
        {"main flow", mainFlowWaitsForEver, Fault::MainFlowHang, "until main-flow none within 150"},
        {"input", inputBlockedForEver, Fault::InputBlocked, "until input free within 150"},
        {"sandbox", nullptr, Fault::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RoomRegistry rooms = sandboxRooms(c.startScene);
        soak::Harness harness({{}, &rooms});
        const soak::Outcome o = harness.play({"CUARTO_TALLER", 7, 1200, kLimit});
        EXPECT_EQ(o.fault, c.expected) << o.message;
        if (c.expected == Fault::None) {
            EXPECT_GE(o.framesPlayed, 1200);
            EXPECT_TRUE(o.replay.empty());
            continue;
        }
        EXPECT_GT(o.framesPlayed, kLimit);
        // The replay starts the same game and ends on the check that fails while it hangs.
        EXPECT_TRUE(o.replay.find("\nstart room\n") != std::string::npos) << o.replay;
        EXPECT_TRUE(o.replay.ends_with(std::string(c.replayCheck) + "\n")) << o.replay;
        // Played again on a fresh stage, every line holds but the last check.
        soak::Harness again({{}, &rooms});
        std::istringstream lines(o.replay);
        std::vector<std::string> played;
        for (std::string l; std::getline(lines, l);)
            if (!l.empty() && l[0] != '#') played.push_back(l);
        ASSERT_FALSE(played.empty());
        for (std::size_t i = 0; i + 1 < played.size(); ++i) {
            std::string error;
            ASSERT_TRUE(again.playLine(played[i], error)) << played[i] << ": " << error;
        }
        std::string error;
        EXPECT_FALSE(again.playLine(played.back(), error));
        EXPECT_NE(error.find(c.name == std::string("input") ? "the input is blocked" : "main-flow none"),
                  std::string::npos)
            << error;
    }
}

// The end of the game moves the root to its end frame, taking the scene's
// clips with it: the soak stops there, and the room words refuse to look;
// the checks of the game's state still answer.
TEST(Soak, AGameThatEndsEndsTheRunAndTheRoomWordsRefuseIt)
{
    const platform::RoomRegistry rooms = sandboxRooms(gameEndsAtOnce);
    soak::Harness harness({{}, &rooms});
    const soak::Outcome o = harness.play({"CUARTO_TALLER", 3, 600});
    EXPECT_EQ(o.fault, Fault::None) << o.message;
    EXPECT_TRUE(o.finished);
    EXPECT_LT(o.framesPlayed, 600);
    for (const char* line : {"expect dialog-window hidden", "expect scene CUARTO_TALLER", "tap item LLAVE"}) {
        std::string error;
        EXPECT_FALSE(harness.playLine(line, error)) << line;
        EXPECT_NE(error.find("the game has ended"), std::string::npos) << error;
    }
    for (const char* line : {"expect screen none", "expect inventory size 0", "expect flag GANO_LLAVE absent"}) {
        std::string error;
        EXPECT_TRUE(harness.playLine(line, error)) << line << ": " << error;
    }
}

// The words a replay is made of refuse what they cannot read, before anything plays.
TEST(Soak, TheReplayWordsRefuseBadInput)
{
    const platform::RoomRegistry rooms = sandboxRooms(nullptr);
    soak::Harness harness({{}, &rooms});
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"random seed -3", "is not a whole number"},
        {"random seed 99999999999999999999999", "too large"},
        {"random colour 3", "expected 'random seed N'"},
        {"expect input sideways", "expected 'input free' or 'input blocked'"},
        {"expect input free", "no game is running"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(harness.playLine(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    }
}

TEST(Soak, WatchCountsOnlyTimeWithNothingToPress)
{
    soak::Watch watch(3);
    int flow = 0;
    soak::FrameView busy{&flow, "F", true, false, false, ""};
    soak::FrameView screen = busy;
    screen.playerCanAct = true;
    for (const auto& v : {busy, busy, busy, screen, busy, busy, busy}) watch.observe(v);
    EXPECT_EQ(watch.fault(), Fault::None);
    EXPECT_EQ(watch.longestMainFlow(), 3);
    watch.observe(busy);
    EXPECT_EQ(watch.fault(), Fault::MainFlowHang) << watch.message();

    soak::Watch stop;
    stop.observe({nullptr, "", false, false, true, "bad data"});
    EXPECT_EQ(stop.fault(), Fault::EngineStopped);
    EXPECT_NE(stop.message().find("bad data"), std::string::npos);
}

}  // namespace
