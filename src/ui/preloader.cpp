#include "ui/preloader.h"

#include <cmath>
#include <string>

#include "engine/main_document.h"

Preloader::Preloader(Main& main, platform::Clip& clip, std::shared_ptr<LoadProgress> progress)
    : main_(main), clip_(clip.weak_from_this()), progress_(std::move(progress)) {}

std::shared_ptr<Preloader> Preloader::attach(Main& main, platform::Clip& clip, std::shared_ptr<LoadProgress> progress) {
    auto preloader = std::make_shared<Preloader>(main, clip, std::move(progress));
    preloader->self_ = preloader;
    clip.addFrameScript(1, [preloader](platform::Clip&) { preloader->UpdateProgress(); });
    clip.addFrameScript(2, [preloader](platform::Clip&) { preloader->CheckLoaded(); });
    return preloader;
}

void Preloader::UpdateProgress() {
    if (main_.GameLoaded) return;
    if (!loadPercent) {
        fakeStepFrames = 0;
        rootLoadState = progress_;
        loadPercent = 0;
    }
    if (!rootLoadState) {
        showPercent();  // nothing reports the loading: the percent stays at 0
        return;
    }
    const double total = rootLoadState->bytesTotal();
    if (total <= 0) {
        // The size is not known: creep by one every 50 frames, never past 99,
        // until the completion event says it is all there.
        if (!completeListenerAdded) {
            completeListenerAdded = true;
            rootLoadState->onComplete([weak = self_] {
                if (auto self = weak.lock()) self->onLoadComplete();
            });
        }
        if (*loadPercent < 100 && ++fakeStepFrames >= FakeStepFrames) {
            main_.writeLog("Bytes cargados: " + std::to_string(static_cast<long long>(rootLoadState->bytesLoaded())));
            if (*loadPercent < 99) ++*loadPercent;
            fakeStepFrames = 0;
        }
    } else {
        // Rounded up, but 100 only once every byte is there: the jump to the
        // game must not come while the last bytes are still on their way.
        const double loaded = rootLoadState->bytesLoaded();
        const double share = std::ceil(loaded / total * 100);
        loadPercent = loaded >= total ? 100 : share >= 99 ? 99 : share <= 0 ? 0 : static_cast<int>(share);
    }
    showPercent();
}

void Preloader::showPercent() {
    auto clip = clip_.lock();
    platform::Clip* text = clip ? clip->findPath("mcLoader.txtPorcentaje") : nullptr;
    if (!text || !loadPercent) return;
    if (*loadPercent >= 100) {
        text->visible = false;
        return;
    }
    text->visible = true;
    text->setText(std::to_string(*loadPercent) + " %");
}

void Preloader::CheckLoaded() {
    if (main_.GameLoaded || loadPercent != 100) return;
    main_.GameLoaded = true;
    if (main_.PlayWhenLoaded && main_.Root) main_.Root->gotoAndPlay(2);
}

void Preloader::onLoadComplete() {
    main_.writeLog("Termino de cargar!!!!!!");
    loadPercent = 100;
    showPercent();
}

void InitPreloader(Main& main, std::shared_ptr<LoadProgress> progress) {
    platform::Clip* clip = main.rootChild("mcPreloader");
    if (!clip) return;
    Preloader::attach(main, *clip, std::move(progress));
}
