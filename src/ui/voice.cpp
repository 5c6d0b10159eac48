// Talking faces: voice lines with lip sync, and the face's pause.
#include "ui/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "platform/random_source.h"
#include "script/task.h"

namespace {

// Where the face's gestures are told to wait (not used for their waits).
constexpr int kEyesMin = 10, kEyesMax = 70;
constexpr int kRightArmMin = 20, kRightArmMax = 80;
constexpr int kLeftArmMin = 25, kLeftArmMax = 70;
constexpr int kExtraMin = 40, kExtraMax = 40;

void toFrameOne(platform::Clip* clip) {
    if (clip) clip->gotoAndStop(1);
}

}  // namespace

VoiceAnimator::VoiceAnimator() {
    GestoOjo = CreateGesture(false);
    GestoBDer = CreateGesture(true);
    GestoBIzq = CreateGesture(true);
    GestoAux = CreateGesture(false);
}

VoiceAnimator::VoiceAnimator(Engine& owner) : engine(&owner) {
    GestoOjo = CreateGesture(false);
    GestoBDer = CreateGesture(true);
    GestoBIzq = CreateGesture(true);
    GestoAux = CreateGesture(false);
}

VoiceAnimator::~VoiceAnimator() {
    // The channel may outlive the face; it must not call back into it.
    if (objSound) objSound->stop();
}

Gesture* VoiceAnimator::CreateGesture(bool counted) {
    auto gesture = std::make_unique<Gesture>();
    Gesture* made = gesture.get();
    made->Padre = this;
    made->IsBrazo = counted;
    if (engine) {
        made->Index = engine->Gestures.add(std::move(gesture));
    } else {
        ownGestures_.push_back(std::move(gesture));
        made->Index = int(ownGestures_.size());
    }
    return made;
}

platform::Clip* VoiceAnimator::FindMovie(std::string_view path) const {
    if (!engine || path.empty()) return nullptr;
    return engine->FindClipByPath(path);
}

double VoiceAnimator::Random() const { return engine ? engine->services.random.next() : 0; }

void VoiceAnimator::SetMovies(std::string_view eyes, std::string_view mouth, std::string_view rightArm,
                              std::string_view leftArm, std::string_view extra) {
    movOjos_Target = std::string(eyes);
    movBoca_Target = std::string(mouth);
    movBDer_Target = std::string(rightArm);
    movBIzq_Target = std::string(leftArm);
    movAux_Target = std::string(extra);
    for (std::string_view path : {mouth, rightArm, leftArm, extra}) toFrameOne(FindMovie(path));
    if (AutoStart) Start();
}

VoiceDialog* VoiceAnimator::AddDialog(std::string_view id, const std::vector<double>& points, bool expression) {
    auto dialog = std::make_unique<VoiceDialog>();
    VoiceDialog* made = dialog.get();
    made->Padre = this;
    made->ID = std::string(id);
    made->Name = made->ID;
    made->Expression = expression;
    // The search for the interval of a position walks forward, so the
    // positions are kept in order whatever order they were given in.
    std::vector<double> sorted = points;
    std::sort(sorted.begin(), sorted.end());
    made->Points.insert(made->Points.end(), sorted.begin(), sorted.end());
    if (engine) {
        made->Index = engine->Dialogs.add(std::move(dialog));
    } else {
        ownDialogs_.push_back(std::move(dialog));
        made->Index = int(ownDialogs_.size());
    }
    Dialogs.add(made);
    return made;
}

VoiceDialog* VoiceAnimator::FindDialog(std::string_view id) const {
    for (VoiceDialog* dialog : Dialogs)
        if (dialog && dialog->ID == id) return dialog;
    return nullptr;
}

bool VoiceAnimator::IsDialogFinished(std::string_view id) const {
    const VoiceDialog* dialog = FindDialog(id);
    return !dialog || dialog->State == VoiceDialog::DIALOG_DONE;
}

int VoiceAnimator::GetDialogState(std::string_view id) const {
    const VoiceDialog* dialog = FindDialog(id);
    return dialog ? dialog->State : 0;
}

void VoiceAnimator::SetDialogState(std::string_view id, int state) {
    if (VoiceDialog* dialog = FindDialog(id)) dialog->State = state;
}

void VoiceAnimator::ResolveMovies() {
    if (movBoca) return;
    movBoca = FindMovie(movBoca_Target);
    if (!movOjos) {
        movOjos = FindMovie(movOjos_Target);
        if (movOjos && GestoOjo) GestoOjo->Start(movOjos, kEyesMin, kEyesMax);
    }
    if (movBoca && !CurDialog) toFrameOne(movBoca);
    if (AnimateArms) {
        if (!movBDer) {
            movBDer = FindMovie(movBDer_Target);
            if (!CurDialog) toFrameOne(movBDer);
        }
        if (!movBIzq) {
            movBIzq = FindMovie(movBIzq_Target);
            if (!CurDialog) toFrameOne(movBIzq);
        }
    }
    if (!movAux) {
        movAux = FindMovie(movAux_Target);
        if (!CurDialog) toFrameOne(movAux);
    }
}

void VoiceAnimator::Start() {
    ResolveMovies();
    State = VOICE_RUNNING;
    if (GestoOjo) GestoOjo->Start(movOjos, kEyesMin, kEyesMax);
}

void VoiceAnimator::Stop() {
    State = VOICE_STOPPED;
    if (GestoOjo) GestoOjo->Stop();
}

std::optional<double> VoiceAnimator::SoundPosition() const {
    if (!objSound) return std::nullopt;
    return objSound->position();
}

void VoiceAnimator::DropSound() {
    if (!objSound) return;
    objSound->stop();
    SoundLastPosition = objSound->position();
    objSound.reset();
}

void VoiceAnimator::ListenForCompletion() {
    if (!objSound) return;
    const platform::SoundChannel* channel = objSound.get();
    // Only the channel still playing this face's line ends it.
    objSound->onComplete([this, channel] {
        if (objSound.get() == channel) FinishSound();
    });
}

void VoiceAnimator::FinishWaitingTask() {
    if (!WaitingTask) return;
    Task* task = WaitingTask;
    WaitingTask = nullptr;
    task->Finish();
}

void VoiceAnimator::EndVoice() {
    toFrameOne(movBoca);
    if (CurDialog) CurDialog->State = VoiceDialog::DIALOG_ENDING;
}

void VoiceAnimator::StopExpression() {
    if (AnimateArms) {
        if (GestoBDer) GestoBDer->Stop();
        if (GestoBIzq) GestoBIzq->Stop();
    }
    if (GestoAux) GestoAux->Stop();
}

void VoiceAnimator::PlayDialog(std::string_view id, int tailFrames) {
    VoiceDialog* line = FindDialog(id);
    if (!line) {
        if (engine) engine->writeLog("VoiceAnimator.PlayDialog ... no existe el dialogo: " + std::string(id));
        return;
    }
    // A line still speaking (or in its tail) is cut off: one sound per face,
    // and the old sound's completion must not end the new line.
    if (CurDialog) CancelDialog();

    CurSound = std::string(id);
    CurDialog = line;
    line->State = VoiceDialog::DIALOG_SPEAKING;
    line->Delay = std::max(0, tailFrames);
    line->CurDelay = 0;
    CurBrazoCounter = 0;
    CurSincroBrazoCounter = 0;
    InSincroBrazo = false;  // a new line starts with the arms free

    line->PointIndex = 0;
    line->MovieState = 1;
    if (movBoca) movBoca->gotoAndPlay(1);
    if (line->Expression) {
        if (AnimateArms) {
            if (GestoBDer) GestoBDer->Start(movBDer, kRightArmMin, kRightArmMax);
            if (GestoBIzq) GestoBIzq->Start(movBIzq, kLeftArmMin, kLeftArmMax);
        }
        if (GestoAux) GestoAux->Start(movAux, kExtraMin, kExtraMax);
    }

    objSound_Ready = true;
    swFrameDelay = true;

    if (!engine || !engine->AudioDetected) {
        FinishSound();
        return;
    }
    CurIDSound = std::string(id) + ".mp3";
    objSound = engine->PlaySound(CurIDSound, 1, true);
    if (!objSound) {
        // A line whose sound is missing ends as if it had played.
        FinishSound();
        return;
    }
    ListenForCompletion();
    PlayingSound = true;
    CurSoundPosition = 0;
}

void VoiceAnimator::FinishSound() {
    if (objSound) {
        SoundLastPosition = objSound->position();
        objSound.reset();
    }
    objSound_Ready = false;
    // The sound is over: a later pause must not play it again.
    PlayingSound = false;
    EndVoice();
    CurSound.clear();
    StopExpression();
}

void VoiceAnimator::CancelDialog() {
    if (!CurDialog) return;
    objSound_Ready = false;
    DropSound();
    PlayingSound = false;
    EndVoice();
    CurDialog->State = VoiceDialog::DIALOG_DONE;
    CurSound.clear();
    CurDialog = nullptr;
    FinishWaitingTask();
    StopExpression();
}

void VoiceAnimator::Process() {
    if (PlayingSound && objSound) CurSoundPosition = objSound->position();
    const bool running = State == VOICE_RUNNING;
    if (running) ResolveMovies();
    // The line runs even on a face that was never started, so that its tail
    // ends and whoever waits on CurDialog goes on.
    if (CurDialog) {
        if (swFrameDelay)
            swFrameDelay = false;
        else
            CurDialog->Process();
    }
    if (!running) return;
    if (GestoOjo) GestoOjo->Process();
    if (AnimateArms) {
        if (GestoBDer) GestoBDer->Process();
        if (GestoBIzq) GestoBIzq->Process();
    }
    if (GestoAux) GestoAux->Process();

    // The arms' break: it counts while both arm clips rest on frame 1 (an arm
    // without a clip rests) and then lets both arms play at once.
    const auto rests = [](const Gesture* g) { return !g || !g->mc || g->mc->currentFrame() == 1; };
    const bool speaking = CurDialog && CurDialog->State == VoiceDialog::DIALOG_SPEAKING;
    if (speaking && InSincroBrazo && GestoBDer && GestoBDer->mc && rests(GestoBDer) && rests(GestoBIzq)) {
        CurBrazoCounter += std::min(2, std::max(1, WaitBrazoCounter - CurBrazoCounter));
        if (CurBrazoCounter >= WaitBrazoCounter) {
            InSincroBrazo = false;
            CurSincroBrazoCounter = -2;
            CurBrazoCounter = 0;
            for (Gesture* arm : {GestoBDer, GestoBIzq})
                if (arm) arm->CurFrames = arm->WaitFrames;
        }
    }
}

void VoiceAnimator::Pause() {
    if (movBoca) movBoca->stop();
    if (!objSound) return;
    // The pause may already have silenced every channel; the position stands
    // where it stopped. The resume plays on from it, and its first frame at
    // that same position leaves the mouth alone.
    objSound->stop();
    CurSoundPosition = objSound->position();
    SoundLastPosition = CurSoundPosition;
    objSound.reset();
}

void VoiceAnimator::Restart() {
    if (!PlayingSound) return;
    // A mouth closed by the lip sync stays closed.
    if (movBoca && (!CurDialog || CurDialog->MovieState == 1)) movBoca->play();
    if (!engine) return;
    objSound = engine->PlaySound(CurIDSound, 1, true, CurSoundPosition);
    if (!objSound) {
        FinishSound();
        return;
    }
    ListenForCompletion();
}

void VoiceDialog::Process() {
    VoiceAnimator* face = Padre;
    if (!face) return;
    if (State == DIALOG_SPEAKING) {
        if (!face->movBoca || !face->objSound_Ready) return;
        const std::optional<double> position = face->SoundPosition();
        if (!position) return;
        if (face->SoundLastPosition >= 0) {
            const bool unmoved = face->SoundLastPosition == *position;
            face->SoundLastPosition = -1;
            if (unmoved) return;  // a resumed sound that has not moved yet
        }
        const double p = *position;
        const int last = int(Points.size()) - 1;
        if (last < 1 || p <= Points[1]) return;
        if (p >= Points[size_t(last)]) {
            PointIndex = last;
        } else {
            for (int i = std::max(0, PointIndex); i < last; ++i)
                if (Points[size_t(i)] <= p && p < Points[size_t(i) + 1]) {
                    PointIndex = i;
                    break;
                }
        }
        if (PointIndex % 2 == 1) {
            if (MovieState == 1) {
                MovieState = 0;
                face->movBoca->gotoAndStop(1);
            }
        } else if (MovieState == 0) {
            MovieState = 1;
            face->movBoca->gotoAndPlay(1);
        }
    } else if (State == DIALOG_ENDING) {
        if (CurDelay >= Delay) {
            State = DIALOG_DONE;
            face->CurDialog = nullptr;
            face->FinishWaitingTask();
        } else {
            ++CurDelay;
        }
    }
}

void Gesture::RandomizeWait() {
    const double r = Padre ? Padre->Random() : 0;
    WaitFrames = MinWaitFrames + int(std::floor(r * MaxWaitFrames + 1));
    CurFrames = 0;
}

void Gesture::Start(platform::Clip* clip, int, int) {
    State = GESTURE_RUNNING;
    mc = clip;
    RandomizeWait();
}

void Gesture::Process() {
    if (!mc || State != GESTURE_RUNNING) return;
    VoiceAnimator* face = Padre;
    // An arm on a break stays still (one already playing ends its move)
    // until the face ends the break.
    if (IsBrazo && face && face->InSincroBrazo && CurFrames != WaitFrames + 1) return;
    if (CurFrames == WaitFrames) {
        mc->gotoAndPlay(1);
        ++CurFrames;
        return;
    }
    if (CurFrames != WaitFrames + 1) {
        ++CurFrames;
        return;
    }
    // Back on frame 1 after its run; a clip that stopped on a later frame
    // has ended its run too.
    if (mc->currentFrame() != 1 && mc->isPlaying()) return;
    mc->gotoAndStop(1);
    if (IsBrazo && face) {
        ++face->CurSincroBrazoCounter;
        face->CurBrazoCounter = 0;
        if (!face->InSincroBrazo) {
            RandomizeWait();
            if (face->CurSincroBrazoCounter >= face->SincroBrazoCounter) face->InSincroBrazo = true;
        }
    } else {
        RandomizeWait();
    }
    ++CurFrames;
}

void Engine::PauseVoices() {
    for (VoiceAnimator* voice : Voices)
        if (voice && voice->PlayingSound) voice->Pause();
}

void Engine::RestartVoices() {
    for (VoiceAnimator* voice : Voices)
        if (voice && voice->PlayingSound) voice->Restart();
}
