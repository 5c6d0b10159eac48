#pragma once
// The preloader mcPreloader on the root's first frame: a two-frame clip that
// loops. Its first frame shows how much of the application has loaded (the
// text mcLoader.txtPorcentaje, hidden at 100 %); its second, once loading is
// complete, sets Main's GameLoaded and, when the start-up advertisement closed
// before that (PlayWhenLoaded), sends the root on to its frame 2.
// The installed application is wholly loaded when it starts, so there the
// preloader is hidden and has nothing to do; it stays for builds that stream.
#include <functional>
#include <memory>
#include <optional>

#include "platform/clip.h"

class Main;

// What the preloader reads of the application's loading.
class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    virtual double bytesLoaded() const = 0;
    virtual double bytesTotal() const = 0;  // 0: the size is not known
    // The callback runs once when loading completes.
    virtual void onComplete(std::function<void()> callback) = 0;
};

// The installed application: everything is there from the start.
class WhollyLoaded : public LoadProgress {
public:
    double bytesLoaded() const override { return 1; }
    double bytesTotal() const override { return 1; }
    void onComplete(std::function<void()> callback) override {
        if (callback) callback();
    }
};

class Preloader {
public:
    // Frames between two steps of the percent while the total size is unknown.
    static constexpr int FakeStepFrames = 50;

    Preloader(Main& main, platform::Clip& clip, std::shared_ptr<LoadProgress> progress);
    // Gives the clip its two frame scripts; the clip keeps the preloader alive.
    static std::shared_ptr<Preloader> attach(Main& main, platform::Clip& clip, std::shared_ptr<LoadProgress> progress);

    void UpdateProgress();  // frame 1
    void CheckLoaded();     // frame 2
    void onLoadComplete();

    std::shared_ptr<LoadProgress> rootLoadState;  // taken on the first update
    std::optional<int> loadPercent;               // none before the first update
    bool completeListenerAdded = false;
    int fakeStepFrames = 0;

private:
    void showPercent();

    Main& main_;
    std::weak_ptr<platform::Clip> clip_;
    std::shared_ptr<LoadProgress> progress_;
    std::weak_ptr<Preloader> self_;
};

// Wires the root's mcPreloader (nothing when the root lacks it). Without a
// progress source the percent stays at 0 and only GameLoaded, set by the
// installed application at start, lets the start-up go on.
void InitPreloader(Main& main, std::shared_ptr<LoadProgress> progress = nullptr);
