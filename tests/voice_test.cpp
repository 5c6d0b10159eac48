// Talking faces: voice lines with lip sync, their end, cancel and pause, and
// the face's gestures, run frame by frame through the scheduler's voice pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/symbol.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/engine_world.h"
#include "ui/voice.h"

namespace {

constexpr double kFrameMs = 40;  // 25 frames per second

platform::SoundManifest voiceSounds() {
    platform::SoundManifest manifest;
    manifest.add({"LINEA1.mp3", 1000, {}});
    manifest.add({"LINEA2.mp3", 2000, {}});
    manifest.add({"LARGA.mp3", 20000, {}});
    return manifest;
}

MainSettings logging() {
    MainSettings settings;
    settings.LogEnabled = true;
    return settings;
}

class VoiceTest : public ::testing::Test, public EngineWorld {
protected:
    VoiceTest() : EngineWorld(voiceSounds(), logging()) {
        Clip* sceneClip = root->addChild(platform::Clip::create("mcCuartoPrueba", &stage.runtime()));
        scene = engine.AddScene("CUARTO_PRUEBA", sceneClip, "");
        engine.curScene = scene;
        engine.AudioDetected = true;
        item = engine.AddItem(nullptr, "LORO", "D");
        face = item->CreateVoice();
        Clip* head = root->addChild(platform::Clip::create("mcCara", &stage.runtime()));
        mouth = timeline(head, "mcBoca", 4);
        eyes = timeline(head, "mcOjos", 3);
        rightArm = timeline(head, "mcBrazoDer", 3);
        leftArm = timeline(head, "mcBrazoIzq", 3);
    }

    // A stopped clip of that many frames; with stopAtEnd its last frame stops it.
    Clip* timeline(Clip* parent, std::string name, int frames, bool stopAtEnd = false) {
        auto symbol = std::make_shared<platform::Symbol>();
        symbol->name = name + "_art";
        symbol->frameCount = frames;
        symbol->autoPlay = false;
        if (stopAtEnd) symbol->frameSteps[frames] = {platform::Step{platform::StepKind::Stop, {}}};
        return parent->addChild(platform::Clip::create(symbol, std::move(name), &stage.runtime()));
    }
    void wholeFace() { face->SetMovies("mcCara.mcOjos", "mcCara.mcBoca", "mcCara.mcBrazoDer", "mcCara.mcBrazoIzq"); }
    // One frame of play: clips move on, sounds run one frame's time (and
    // report completions), then the scheduler's voice pass.
    void frame() {
        stage.runFrame();
        sound.advance(kFrameMs);
        engine.ProcessFlows();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    static bool resting(const Clip* clip) { return !clip->isPlaying() && clip->currentFrame() == 1; }
    bool logged(std::string_view fragment) { return stage.log().contains(fragment); }

    Escena* scene = nullptr;
    objItem* item = nullptr;
    VoiceAnimator* face = nullptr;
    Clip* mouth = nullptr;
    Clip* eyes = nullptr;
    Clip* rightArm = nullptr;
    Clip* leftArm = nullptr;
};

TEST_F(VoiceTest, TheFaceIsRegisteredWithItsFourGesturesAndItsLines) {
    EXPECT_EQ(engine.nVoices(), 1);
    ASSERT_EQ(engine.nGestures(), 4);
    const Gesture* made[] = {face->GestoOjo, face->GestoBDer, face->GestoBIzq, face->GestoAux};
    const bool counted[] = {false, true, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(engine.Gestures[k + 1], made[k]);
        EXPECT_EQ(made[k]->Index, k + 1);
        EXPECT_EQ(made[k]->IsBrazo, counted[k]);
        EXPECT_EQ(made[k]->Padre, face);
    }
    VoiceDialog* line = face->AddDialog("LINEA1", {300, 600});
    EXPECT_EQ(engine.nDialogs(), 1);
    EXPECT_EQ(engine.Dialogs[1], line);
    EXPECT_EQ(face->FindDialog("LINEA1"), line);
    EXPECT_EQ(line->Points, (std::vector<double>{0, 300, 600}));
    EXPECT_TRUE(face->IsDialogFinished("LINEA1"));
    face->SetDialogState("LINEA1", VoiceDialog::DIALOG_ENDING);
    EXPECT_EQ(face->GetDialogState("LINEA1"), VoiceDialog::DIALOG_ENDING);
    EXPECT_FALSE(face->IsDialogFinished("LINEA1"));
    EXPECT_EQ(face->GetDialogState("OTRA"), 0);
}

// The given positions are the moments at which the mouth alternately closes
// and talks again, closing first; they may be given in any order.
class LipSync : public VoiceTest, public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(LipSync, TheMouthFollowsTheSoundPositionAndTheLineEndsWithItsSound) {
    wholeFace();
    face->AddDialog("LINEA1", GetParam());
    face->PlayDialog("LINEA1", 3);
    ASSERT_TRUE(face->objSound);
    EXPECT_EQ(face->objSound->soundName(), "LINEA1.mp3");
    EXPECT_TRUE(face->PlayingSound);
    EXPECT_TRUE(mouth->isPlaying());

    int closedFrames = 0;
    while (face->PlayingSound) {
        frame();
        const double p = face->CurSoundPosition;
        if (!face->PlayingSound) break;  // completed in this frame
        const bool talks = p <= 300 || (p >= 600 && p < 900);
        SCOPED_TRACE(p);
        EXPECT_EQ(mouth->isPlaying(), talks);
        if (!talks) {
            EXPECT_EQ(mouth->currentFrame(), 1);
            ++closedFrames;
        }
        ASSERT_LT(stage.framesRun(), 100u);
    }
    EXPECT_GT(closedFrames, 0);
    // The sound completed after its manifest duration, with no audio device.
    EXPECT_EQ(stage.framesRun(), 25u);
    EXPECT_TRUE(resting(mouth));
    EXPECT_EQ(face->CurSound, "");
    ASSERT_NE(face->CurDialog, nullptr);
    EXPECT_EQ(face->CurDialog->State, VoiceDialog::DIALOG_ENDING);
    frames(2);
    EXPECT_NE(face->CurDialog, nullptr);  // its tail: the frame of the end and two more
    frame();
    EXPECT_EQ(face->CurDialog, nullptr);
    EXPECT_TRUE(face->IsDialogFinished("LINEA1"));
}

INSTANTIATE_TEST_SUITE_P(Points, LipSync,
                         ::testing::Values(std::vector<double>{300, 600, 900}, std::vector<double>{900, 300, 600}));

TEST_F(VoiceTest, ALineWithoutAudioOrWithoutItsSoundEndsAtOnceAndItsTailThenPasses) {
    struct Case {
        const char* name;
        bool audioDetected;
        const char* id;
    };
    const Case cases[] = {
        {"no audio detected", false, "LINEA1"},
        {"no such sound", true, "MUDA"},  // a missing sound must not hold the dialogue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.AudioDetected = c.audioDetected;
        VoiceDialog* line = face->FindDialog(c.id);
        if (!line) line = face->AddDialog(c.id, {100});
        face->PlayDialog(c.id, 2);
        EXPECT_FALSE(face->objSound);
        EXPECT_FALSE(face->PlayingSound);
        EXPECT_EQ(sound.playingCount(), 0u);
        EXPECT_EQ(line->State, VoiceDialog::DIALOG_ENDING);
        EXPECT_EQ(face->CurDialog, line);
        frames(3);  // the skipped first step, then two tail frames
        EXPECT_EQ(face->CurDialog, line);
        frame();
        EXPECT_EQ(face->CurDialog, nullptr);
        EXPECT_EQ(line->State, VoiceDialog::DIALOG_DONE);
    }
}

TEST_F(VoiceTest, AnUnknownLinePlaysNothing) {
    face->PlayDialog("NADA", 5);
    EXPECT_EQ(face->CurDialog, nullptr);
    EXPECT_EQ(face->CurSound, "");
    EXPECT_EQ(sound.playingCount(), 0u);
    EXPECT_TRUE(logged("no existe el dialogo: NADA"));
}

TEST_F(VoiceTest, CancelStopsMouthAndSoundAndFinishesTheWaitingTask) {
    wholeFace();
    VoiceDialog* line = face->AddDialog("LINEA1", {300, 600, 900});
    Flow* flow = item->AddFriend("ESPERA");
    Task* waiting = flow->AddTask("ESPERA_VOZ", "DUMMY");
    ASSERT_NE(waiting, nullptr);
    waiting->State = Task::Running;
    face->WaitingTask = waiting;

    face->PlayDialog("LINEA1", 10);
    frames(5);
    ASSERT_TRUE(mouth->isPlaying());
    platform::ChannelHandle channel = face->objSound;
    ASSERT_TRUE(channel);
    face->CancelDialog();
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(face->objSound);
    EXPECT_EQ(sound.playingCount(), 0u);
    EXPECT_TRUE(resting(mouth));
    EXPECT_EQ(face->CurDialog, nullptr);
    EXPECT_FALSE(face->PlayingSound);
    EXPECT_EQ(line->State, VoiceDialog::DIALOG_DONE);
    EXPECT_DOUBLE_EQ(face->SoundLastPosition, 200);
    EXPECT_EQ(waiting->State, Task::Finished);
    EXPECT_EQ(face->WaitingTask, nullptr);
    EXPECT_EQ(face->GestoBDer->State, Gesture::GESTURE_STOPPED);
    // The cut-off sound never comes back to end anything.
    frames(30);
    EXPECT_EQ(line->State, VoiceDialog::DIALOG_DONE);
    EXPECT_TRUE(resting(mouth));
    face->CancelDialog();  // nothing is speaking: nothing happens
    EXPECT_EQ(line->State, VoiceDialog::DIALOG_DONE);
}

TEST_F(VoiceTest, ANewLineCutsOffTheOneStillSpeaking) {
    wholeFace();
    VoiceDialog* first = face->AddDialog("LINEA1", {});
    VoiceDialog* second = face->AddDialog("LINEA2", {});
    face->PlayDialog("LINEA1", 0);
    frames(5);
    platform::ChannelHandle old = face->objSound;
    face->PlayDialog("LINEA2", 0);
    EXPECT_FALSE(old->playing());
    EXPECT_EQ(first->State, VoiceDialog::DIALOG_DONE);
    EXPECT_EQ(sound.playingCount(), 1u);
    // Past the first line's end the second still speaks.
    frames(25);
    EXPECT_EQ(face->CurDialog, second);
    EXPECT_EQ(second->State, VoiceDialog::DIALOG_SPEAKING);
    EXPECT_TRUE(face->PlayingSound);
}

TEST_F(VoiceTest, ThePauseKeepsThePositionAndTheResumePlaysOnFromIt) {
    root->addChild(platform::Clip::create("mcGameLoader", &stage.runtime()));  // the pause freezes the scene
    wholeFace();
    VoiceDialog* line = face->AddDialog("LINEA1", {300, 600, 900});
    engine.GameState = Engine::StatePlaying;
    face->PlayDialog("LINEA1", 0);
    frames(10);  // 400 ms: the mouth is closed
    ASSERT_DOUBLE_EQ(face->CurSoundPosition, 400);
    ASSERT_FALSE(mouth->isPlaying());
    frames(6);  // 640 ms: it talks again
    ASSERT_TRUE(mouth->isPlaying());

    engine.PauseGame();
    EXPECT_FALSE(mouth->isPlaying());
    EXPECT_FALSE(face->objSound);
    EXPECT_TRUE(face->PlayingSound);
    EXPECT_DOUBLE_EQ(face->CurSoundPosition, 640);
    // However long the pause, the line neither ends nor moves on.
    for (int k = 0; k < 50; ++k) sound.advance(kFrameMs);
    EXPECT_EQ(line->State, VoiceDialog::DIALOG_SPEAKING);

    engine.RestartGame();
    ASSERT_TRUE(face->objSound);
    EXPECT_DOUBLE_EQ(face->objSound->position(), 640);
    EXPECT_TRUE(mouth->isPlaying());
    // The first step at the kept position leaves the mouth alone: a mouth
    // made to look closed is not opened by it, only by the next one.
    mouth->gotoAndStop(1);
    line->MovieState = 0;
    face->Process();
    EXPECT_FALSE(mouth->isPlaying());
    EXPECT_DOUBLE_EQ(face->SoundLastPosition, -1);
    frame();
    EXPECT_TRUE(mouth->isPlaying());
    // The remaining 360 ms: nine frames.
    frames(7);
    EXPECT_TRUE(face->PlayingSound);
    frame();
    EXPECT_FALSE(face->PlayingSound);
    EXPECT_EQ(line->State, VoiceDialog::DIALOG_DONE);  // no tail frames
}

TEST_F(VoiceTest, AMouthClosedByTheLipSyncStaysClosedOverThePause) {
    wholeFace();
    face->AddDialog("LINEA1", {300, 600, 900});
    face->PlayDialog("LINEA1", 0);
    frames(10);
    ASSERT_FALSE(mouth->isPlaying());
    sound.stopAll();
    face->Pause();
    face->Restart();
    EXPECT_FALSE(mouth->isPlaying());
    EXPECT_TRUE(face->objSound);
}

TEST_F(VoiceTest, AFinishedLineIsNotPlayedAgainByAPause) {
    root->addChild(platform::Clip::create("mcGameLoader", &stage.runtime()));
    wholeFace();
    face->AddDialog("LINEA1", {});
    engine.GameState = Engine::StatePlaying;
    face->PlayDialog("LINEA1", 0);
    frames(30);
    ASSERT_EQ(face->CurDialog, nullptr);
    EXPECT_FALSE(face->PlayingSound);
    engine.PauseGame();
    engine.RestartGame();
    EXPECT_FALSE(face->objSound);
    EXPECT_EQ(sound.playingCount(), 0u);
}

TEST_F(VoiceTest, TheEnginesVoicePauseTouchesOnlyTheFacesBeingHeard) {
    VoiceAnimator* quiet = engine.AddItem(nullptr, "PERRO", "D")->CreateVoice();
    quiet->AddDialog("LINEA1", {});
    face->AddDialog("LINEA2", {});
    quiet->PlayDialog("LINEA1", 0);
    face->PlayDialog("LINEA2", 0);
    frames(30);  // the quiet face's line is over, the other's goes on
    ASSERT_FALSE(quiet->PlayingSound);
    ASSERT_TRUE(face->PlayingSound);
    sound.stopAll();
    engine.PauseVoices();
    EXPECT_FALSE(face->objSound);
    EXPECT_DOUBLE_EQ(face->CurSoundPosition, 1200);
    engine.RestartVoices();
    ASSERT_TRUE(face->objSound);
    EXPECT_DOUBLE_EQ(face->objSound->position(), 1200);
    EXPECT_FALSE(quiet->objSound);
    EXPECT_EQ(sound.playingCount(), 1u);
}

// An eye gesture waits its 21 frames, plays its clip once and comes back to
// frame 1; a clip that stops on its last frame ends its run as well.
class EyeGesture : public VoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EyeGesture, PlaysAfterItsWaitAndReturnsToFrameOne) {
    Clip* head = root->child("mcCara");
    timeline(head, "mcOjosCerrar", 3, GetParam());
    face->SetMovies("mcCara.mcOjosCerrar", "mcCara.mcBoca");
    ASSERT_EQ(face->State, VoiceAnimator::VOICE_RUNNING);
    Clip* lids = head->child("mcOjosCerrar");
    const Gesture* gesture = face->GestoOjo;
    EXPECT_EQ(gesture->mc, lids);
    EXPECT_EQ(gesture->WaitFrames, 21);

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        int still = 0;
        while (!lids->isPlaying() && still < 100) {
            EXPECT_EQ(lids->currentFrame(), 1);
            frame();
            ++still;
        }
        EXPECT_EQ(still, run == 0 ? 22 : 21);
        int moving = 0;
        while (!resting(lids) && moving < 100) {
            frame();
            ++moving;
        }
        EXPECT_LT(moving, 10);
        EXPECT_EQ(gesture->State, Gesture::GESTURE_RUNNING);
    }
}

INSTANTIATE_TEST_SUITE_P(LoopingOrStopping, EyeGesture, ::testing::Bool());

// After two arm gestures the arms rest on frame 1 while the break counts to
// 50, then both play together; the next break comes after four more.
class ArmBreak : public VoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArmBreak, TheArmsRestThenPlayTogether) {
    const bool withLeftArm = GetParam();
    face->SetMovies("mcCara.mcOjos", "mcCara.mcBoca", "mcCara.mcBrazoDer", withLeftArm ? "mcCara.mcBrazoIzq" : "");
    face->AddDialog("LARGA", {});
    face->PlayDialog("LARGA", 0);

    int armRuns = 0;
    bool wasPlaying = false;
    auto countRuns = [&] {
        const bool playing = rightArm->isPlaying() || (withLeftArm && leftArm->isPlaying());
        if (playing && !wasPlaying) ++armRuns;
        wasPlaying = playing;
    };
    int guard = 0;
    while (!face->InSincroBrazo && guard++ < 200) {
        frame();
        countRuns();
    }
    ASSERT_TRUE(face->InSincroBrazo);
    EXPECT_EQ(armRuns, withLeftArm ? 1 : 2);  // the two arms move together
    int breakFrames = 0;
    while (face->InSincroBrazo && guard++ < 400) {
        EXPECT_TRUE(resting(rightArm));
        if (withLeftArm) {
            EXPECT_TRUE(resting(leftArm));
        }
        frame();
        ++breakFrames;
    }
    EXPECT_EQ(breakFrames, 24);  // the frame that began it counted too: 25 in all
    EXPECT_EQ(face->CurSincroBrazoCounter, -2);
    frame();
    EXPECT_TRUE(rightArm->isPlaying());
    if (withLeftArm) {
        EXPECT_TRUE(leftArm->isPlaying());
    }

    // Four more completed arm gestures lead to the next break.
    int gesturesBefore = 0;
    int lastCounter = face->CurSincroBrazoCounter;
    while (!face->InSincroBrazo && guard++ < 800) {
        frame();
        gesturesBefore += face->CurSincroBrazoCounter - lastCounter;
        lastCounter = face->CurSincroBrazoCounter;
    }
    ASSERT_TRUE(face->InSincroBrazo);
    EXPECT_EQ(gesturesBefore, 4);
    EXPECT_EQ(face->CurSincroBrazoCounter, 2);
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutLeftArm, ArmBreak, ::testing::Bool());

TEST_F(VoiceTest, TheSchedulerRunsEveryVoiceOfTheCurrentSceneEvenOnAFaceNeverStarted) {
    objItem* other = engine.AddItem(nullptr, "PERRO", "D");
    VoiceAnimator* second = other->CreateVoice();  // no clips, never started
    wholeFace();
    face->AddDialog("LINEA1", {});
    second->AddDialog("LINEA2", {});
    face->PlayDialog("LINEA1", 0);
    second->PlayDialog("LINEA2", 0);
    frames(3);
    EXPECT_DOUBLE_EQ(face->CurSoundPosition, 120);
    EXPECT_DOUBLE_EQ(second->CurSoundPosition, 120);
    frames(47);  // the second line's two seconds
    EXPECT_EQ(face->CurDialog, nullptr);
    EXPECT_EQ(second->CurDialog, nullptr);
    EXPECT_TRUE(second->IsDialogFinished("LINEA2"));
}

TEST(VoiceWithoutEngine, CancelEndsTheLineItWasGiven) {
    VoiceAnimator face;
    VoiceDialog line;
    line.State = VoiceDialog::DIALOG_SPEAKING;
    face.CurDialog = &line;
    face.CancelDialog();
    EXPECT_EQ(face.CurDialog, nullptr);
    EXPECT_EQ(line.State, VoiceDialog::DIALOG_DONE);
    face.AddDialog("X", {10});
    face.PlayDialog("X", 0);  // no engine: no sound, the line ends at once
    ASSERT_NE(face.CurDialog, nullptr);
    EXPECT_EQ(face.CurDialog->State, VoiceDialog::DIALOG_ENDING);
}

}  // namespace
