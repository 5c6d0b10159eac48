#pragma once
// Talking faces: an item's VoiceAnimator plays recorded voice lines
// (VoiceDialog: a sound and the sound positions at which the mouth
// alternately closes and talks again) and moves the face's clips while it
// speaks; four Gesture triggers play the eyes, the arms and an extra clip now
// and then, the arms with breaks.
//
// The dialogue runner starts a line with PlayDialog(id, tail frames), waits
// while CurDialog is set, and ends it early with CancelDialog.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/sound.h"

class Engine;
class Task;
class VoiceAnimator;

class Gesture {
public:
    static constexpr int GESTURE_RUNNING = 100;
    static constexpr int GESTURE_STOPPED = 101;

    VoiceAnimator* Padre = nullptr;  // its face
    int Index = 0;                   // position in the engine's Gestures
    std::string Name;
    platform::Clip* mc = nullptr;  // the clip played
    int CurFrames = 0;
    bool IsBrazo = true;  // an arm gesture: counted for the arms' breaks
    int WaitFrames = 0;
    int State = GESTURE_STOPPED;
    int MaxWaitFrames = 0;
    int MinWaitFrames = 20;

    // Runs on the clip with a freshly drawn wait. The two numbers are the
    // caller's idea of a wait range; the wait comes from Min/MaxWaitFrames.
    void Start(platform::Clip* clip, int minHint = 0, int maxHint = 0);
    void Stop() { State = GESTURE_STOPPED; }
    // Per frame: plays the clip once its wait is over, then waits for it to
    // come back to frame 1 and draws the next wait.
    void Process();
    void RandomizeWait();
};

class VoiceDialog {
public:
    static constexpr int DIALOG_SPEAKING = 101;
    static constexpr int DIALOG_ENDING = 102;
    static constexpr int DIALOG_DONE = 103;

    VoiceAnimator* Padre = nullptr;  // its face
    // Sound positions in milliseconds with a 0 in front: interval i runs from
    // Points[i] to Points[i + 1]; odd intervals close the mouth.
    std::vector<double> Points{0};
    int Index = 0;  // position in the engine's Dialogs
    std::string Name;
    bool Expression = true;  // the line also moves the arms and the extra clip
    std::string ID;          // the sound's stem
    int State = DIALOG_DONE;
    int PointIndex = 0;
    int MovieState = 1;  // 1: the mouth plays; 0: it rests on frame 1
    int Delay = 0;       // frames waited after the sound before the line is done
    int CurDelay = 0;

    // Per frame while it is the face's current line: lip sync while speaking,
    // the tail frames while ending.
    void Process();
};

class VoiceAnimator {
public:
    static constexpr int VOICE_STOPPED = 100;
    static constexpr int VOICE_RUNNING = 101;

    // A face without an engine plays no sound and registers nothing.
    VoiceAnimator();
    // Makes the four gestures (eyes, right arm, left arm, extra), each
    // registered in the engine's Gestures.
    explicit VoiceAnimator(Engine& engine);
    ~VoiceAnimator();
    VoiceAnimator(const VoiceAnimator&) = delete;
    VoiceAnimator& operator=(const VoiceAnimator&) = delete;

    Engine* engine = nullptr;
    int State = VOICE_STOPPED;
    int Index = 0;  // position in the engine's Voices
    std::string Name;
    platform::ChannelHandle objSound;  // the channel of the voice playing
    int nDialogs() const { return Dialogs.count(); }
    List1<VoiceDialog*> Dialogs;  // its lines, 1-based (owned by the engine's Dialogs)
    bool CheckMovies = true;      // saved, not read
    bool AutoStart = true;        // SetMovies starts the face
    Task* WaitingTask = nullptr;  // finished when a line is done or cancelled

    // The face clips, found from their paths from the root (else in the current scene).
    platform::Clip* movOjos = nullptr;  // eyes
    platform::Clip* movBoca = nullptr;  // mouth
    platform::Clip* movBDer = nullptr;  // right arm
    platform::Clip* movBIzq = nullptr;  // left arm
    platform::Clip* movAux = nullptr;   // extra
    std::string movOjos_Target, movBoca_Target, movBDer_Target, movBIzq_Target, movAux_Target;
    bool AnimateArms = true;

    double SoundLastPosition = -1;  // kept when a voice stopped or ended; -1: none
    bool objSound_Ready = false;    // a voice sound is running
    std::string CurSound;           // id of the line speaking
    VoiceDialog* CurDialog = nullptr;  // the line speaking; none when silent
    bool swFrameDelay = false;         // skip the line's first step
    bool PlayingSound = false;         // its voice line's sound is playing (or paused)
    std::string CurIDSound;            // sound name of the line, for a restart
    double CurSoundPosition = 0;       // position of the playing sound, for a restart

    // The arms' breaks.
    int WaitBrazoCounter = 50;
    int CurBrazoCounter = 0;
    int CurSincroBrazoCounter = 0;
    int SincroBrazoCounter = 2;
    bool InSincroBrazo = false;

    Gesture* GestoOjo = nullptr;   // eyes, not counted
    Gesture* GestoBDer = nullptr;  // right arm
    Gesture* GestoBIzq = nullptr;  // left arm
    Gesture* GestoAux = nullptr;   // extra, not counted

    // Stores the clip paths (from the root); the mouth, arms and extra go to
    // frame 1; then Start when AutoStart.
    void SetMovies(std::string_view eyes, std::string_view mouth, std::string_view rightArm = {},
                   std::string_view leftArm = {}, std::string_view extra = {});
    // A new line: the sound "<id>.mp3" with the positions (ms) at which the
    // mouth alternately closes and talks again, closing first.
    VoiceDialog* AddDialog(std::string_view id, const std::vector<double>& points, bool expression = true);
    VoiceDialog* FindDialog(std::string_view id) const;
    bool IsDialogFinished(std::string_view id) const;  // an unknown id counts as finished
    int GetDialogState(std::string_view id) const;     // 0 for an unknown id
    void SetDialogState(std::string_view id, int state);
    Gesture* CreateGesture(bool counted);

    void Start();
    void Stop();
    // Speaks the line: the mouth moves with its sound; CurDialog stays set
    // until tailFrames frames after the sound has ended. An unknown id plays
    // nothing. A line still speaking is cut off first.
    void PlayDialog(std::string_view id, int tailFrames = 0);
    // Ends the line being spoken (or its tail) at once: mouth and sound stop.
    void CancelDialog();
    // The line's sound completed (or there is no audio): the mouth closes and
    // the tail frames begin.
    void FinishSound();
    // The per-frame work of a talking face (the scene calls it for every item that has one).
    void Process();
    // The pause: the mouth and the sound stop, and play again from where they were.
    void Pause();
    void Restart();

    // The sound's current position (ms), or none when no channel.
    std::optional<double> SoundPosition() const;

private:
    friend class VoiceDialog;
    friend class Gesture;
    void ResolveMovies();
    void EndVoice();            // the mouth rests on frame 1; the line is ending
    void StopExpression();      // the arm and extra gestures stop
    void DropSound();           // stops the channel, keeping its position
    void ListenForCompletion();
    void FinishWaitingTask();
    platform::Clip* FindMovie(std::string_view path) const;
    double Random() const;

    std::vector<std::unique_ptr<VoiceDialog>> ownDialogs_;   // without an engine
    std::vector<std::unique_ptr<Gesture>> ownGestures_;      // without an engine
};
