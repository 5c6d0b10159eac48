#pragma once
// Text measuring and line breaking with SDL2_ttf. The renderer lays text out
// through the same object, so the size a balloon is given is the size of the
// text drawn in it.
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/clip_runtime.h"

namespace backends {

// Pairs TTF_Init with TTF_Quit. SDL_ttf counts initialisations itself (it
// only shuts down on the last TTF_Quit), so several sessions can be alive at
// once, in tests as in the game, without a counter of ours.
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

struct TextLine {
    std::string text;  // UTF-8, without the break that ended it
    double width = 0;  // advance width in pixels
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one (possibly empty) line
    double lineHeight = 0;
    double width = 0;   // the widest line
    double height = 0;  // lines * lineHeight
};

// Breaks text into lines: "\r\n", "\n" and "\r" end a line; with wrapWidth > 0
// a line too wide breaks at its last fitting space (the space is dropped), and
// a single word wider than wrapWidth breaks between characters. widthOf gives
// the advance width of a UTF-8 run. Separate from the font so it can be tested
// with any width function.
std::vector<std::string> breakLines(std::string_view text, double wrapWidth,
                                    const std::function<double(std::string_view)>& widthOf);

class TtfTextMeasurer : public platform::TextMeasurer {
public:
    static std::filesystem::path defaultFontFile() { return PEXO_FONT_FILE; }
    // The bold face is "<name>-Bold.ttf" beside the regular one unless given;
    // without it, bold text uses the regular face with a synthetic bold style.
    explicit TtfTextMeasurer(std::filesystem::path regularFont = defaultFontFile(), std::filesystem::path boldFont = {});
    ~TtfTextMeasurer() override;
    TtfTextMeasurer(const TtfTextMeasurer&) = delete;
    TtfTextMeasurer& operator=(const TtfTextMeasurer&) = delete;

    // False when the font could not be loaded; measuring then falls back to
    // platform::ApproximateTextMeasurer and no text can be drawn.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    Size measure(const platform::TextFieldDef& def, std::string_view text, double wrapWidth) const override;
    // The lines as they are drawn, at the field's size and weight.
    TextLayout layout(const platform::TextFieldDef& def, std::string_view text, double wrapWidth) const;
    TextLayout layout(int pixelSize, bool bold, std::string_view text, double wrapWidth) const;

    // The face at that pixel size, opened once and kept; nullptr without a font.
    TTF_Font* font(int pixelSize, bool bold) const;
    // A field's size as the whole pixel size fonts are opened at (clamped to 1..maxPixelSize).
    static int pixelSize(double size);
    static constexpr int maxPixelSize = 512;
    static constexpr std::uintmax_t maxFontBytes = 64u << 20;  // larger is no font file of ours

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    double advance(TTF_Font* font, std::string_view run) const;
    struct MappedFile {
        explicit MappedFile(const std::filesystem::path& file);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        void* data = nullptr;
        size_t size = 0;
    };
    // A face at a size, read from the file mapped (at the first call) into mapped.
    TTF_Font* openFace(const std::filesystem::path& file, std::unique_ptr<MappedFile>& mapped, int pixelSize) const;

    // Declared first so it is destroyed last: fonts close before TTF_Quit.
    std::unique_ptr<TtfSession> session_;
    std::filesystem::path regularFile_, boldFile_;
    bool ok_ = false;
    std::string error_;
    // The font files, which open faces read from: declared before the faces
    // so that they are unmapped after them.
    mutable std::unique_ptr<MappedFile> regularFace_, boldFace_;
    mutable std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    mutable std::string scratch_;  // NUL-terminated copy of a run for SDL_ttf
    // Widths of runs measured, by font (its address, as fonts stay open) and run.
    static constexpr size_t maxKeptAdvances = 50'000;
    mutable std::unordered_map<std::string, double> advances_;
    platform::ApproximateTextMeasurer fallback_;
};

}  // namespace backends
