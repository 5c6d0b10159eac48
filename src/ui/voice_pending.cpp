// The talking-face animators fill this in.
#include "ui/voice.h"

void VoiceAnimator::Process() {}
void VoiceAnimator::CancelDialog() { CurDialog = nullptr; }
void VoiceAnimator::Pause() {}
void VoiceAnimator::Restart() {}
