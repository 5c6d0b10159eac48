#pragma once
// Art used as the game uses it, for the targets that read art: each symbol
// chosen is instantiated with its placed children, played for a few frames
// and drawn (with the clip names over it).
#include <string>

#include "backends/snapshot.h"
#include "backends/ttf_text_measurer.h"
#include "platform/library.h"
#include "platform/stage.h"

namespace fuzz {

inline const backends::TtfTextMeasurer& gameFont() {
    static const backends::TtfTextMeasurer measurer;
    return measurer;
}

template <class Choose>
void playSymbols(platform::Library& library, Choose chosen) {
    constexpr int framesPlayed = 3;
    platform::Stage stage;
    if (gameFont().ok()) stage.runtime().measurer = &gameFont();
    library.attach(stage.runtime());
    backends::SnapshotOptions drawing;
    drawing.overlay = true;
    drawing.text = &gameFont();
    for (const std::string& name : library.names()) {
        if (!chosen(*library.find(name))) continue;
        stage.setRoot(library.instantiate(name, "root", stage.runtime()));
        for (int frame = 0; frame < framesPlayed; ++frame) stage.runFrame();
        std::string error;
        backends::renderStageImage(stage, drawing, error);
        stage.setRoot(nullptr);
    }
}

}  // namespace fuzz
