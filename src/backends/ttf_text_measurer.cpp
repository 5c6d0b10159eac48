#include "backends/ttf_text_measurer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace backends {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets just past each code point of s (the last one is s.size()).
std::vector<size_t> codePointEnds(std::string_view s) {
    std::vector<size_t> ends;
    for (size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || !isContinuation(s[i])) ends.push_back(i);
    return ends;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One paragraph (no line breaks inside) wrapped into lines of at most wrap.
void wrapParagraph(std::string_view para, double wrap, const std::function<double(std::string_view)>& widthOf,
                   std::vector<std::string>& lines) {
    if (wrap <= 0 || widthOf(para) <= wrap) {
        lines.emplace_back(para);
        return;
    }
    size_t at = 0;
    bool first = true;
    while (true) {
        // Spaces where a line broke are swallowed by the break.
        if (!first)
            while (at < para.size() && para[at] == ' ') ++at;
        if (at >= para.size()) break;
        std::string_view rest = para.substr(at);
        if (widthOf(rest) <= wrap) {
            lines.emplace_back(rest);
            break;
        }
        // The longest run of whole words that fits; widths grow with length,
        // so the first word that does not fit ends the search.
        size_t fits = std::string_view::npos;
        for (size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
            std::string_view candidate = trimRight(rest.substr(0, space));
            if (candidate.empty()) continue;
            if (widthOf(candidate) > wrap) break;
            fits = space;
        }
        if (fits != std::string_view::npos) {
            lines.emplace_back(trimRight(rest.substr(0, fits)));
            at += fits;
        } else {
            // The first word alone is too wide: cut it after as many characters
            // as fit, and at least one so the text always moves on.
            size_t wordStart = rest.find_first_not_of(' ');
            if (wordStart == std::string_view::npos) break;  // only spaces left
            std::string_view word = rest.substr(0, rest.find(' ', wordStart));
            std::vector<size_t> ends = codePointEnds(word);
            size_t lo = 0, hi = ends.size() - 1;  // ends[lo] known to be taken
            while (lo < hi) {
                size_t mid = (lo + hi + 1) / 2;
                if (widthOf(word.substr(0, ends[mid])) <= wrap) lo = mid;
                else hi = mid - 1;
            }
            lines.emplace_back(word.substr(0, ends[lo]));
            at += ends[lo];
        }
        first = false;
    }
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, double wrapWidth,
                                    const std::function<double(std::string_view)>& widthOf) {
    std::vector<std::string> lines;
    if (!std::isfinite(wrapWidth)) wrapWidth = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t before = lines.size();
        wrapParagraph(para, wrapWidth, widthOf, lines);
        if (lines.size() == before) lines.emplace_back();  // a paragraph of spaces only
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;  // "\r\n" is one break
    }
    return lines;
}

// --- session --------------------------------------------------------------------

TtfSession::TtfSession() {
    if (TTF_Init() == 0) {
        ok_ = true;
    } else {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    }
}

TtfSession::~TtfSession() {
    if (ok_) TTF_Quit();
}

// --- measurer ---------------------------------------------------------------------

void TtfTextMeasurer::FontCloser::operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

TtfTextMeasurer::TtfTextMeasurer(std::filesystem::path regularFont, std::filesystem::path boldFont)
    : session_(std::make_unique<TtfSession>()), regularFile_(std::move(regularFont)), boldFile_(std::move(boldFont)) {
    if (boldFile_.empty())
        boldFile_ = regularFile_.parent_path() / (regularFile_.stem().string() + "-Bold" + regularFile_.extension().string());
    if (!session_->ok()) {
        error_ = session_->error();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regularFile_, ec)) {
        error_ = "font file not found: " + regularFile_.string();
        return;
    }
    // Open one size now so a file that is there but unreadable is reported here.
    ok_ = true;
    if (!font(12, false)) {
        ok_ = false;
        error_ = "cannot load font " + regularFile_.string() + ": " +
                 (regularFace_ && !regularFace_->data ? std::string("the file cannot be read") : std::string(TTF_GetError()));
        fonts_.clear();
    }
}

TtfTextMeasurer::~TtfTextMeasurer() = default;

int TtfTextMeasurer::pixelSize(double size) {
    if (!std::isfinite(size)) return 12;
    return int(std::clamp(std::lround(size), 1L, long(maxPixelSize)));
}

TTF_Font* TtfTextMeasurer::font(int pixelSize, bool bold) const {
    if (!ok_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = nullptr;
    if (bold) f = openFace(boldFile_, boldFace_, pixelSize);
    if (!f) {
        f = openFace(regularFile_, regularFace_, pixelSize);
        if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A size that failed is remembered as nullptr so it is not retried every frame.
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

// The whole file mapped into memory; empty when it cannot be read.
TtfTextMeasurer::MappedFile::MappedFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && std::uintmax_t(st.st_size) < maxFontBytes) {
        void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            data = at;
            size = size_t(st.st_size);
        }
    }
    ::close(fd);
}

TtfTextMeasurer::MappedFile::~MappedFile() {
    if (data) ::munmap(data, size);
}

// Every size of a face reads its glyphs from the file mapped into memory:
// read through the file, each glyph would cost a seek and a read.
TTF_Font* TtfTextMeasurer::openFace(const std::filesystem::path& file, std::unique_ptr<MappedFile>& mapped, int pixelSize) const {
    if (!mapped) mapped = std::make_unique<MappedFile>(file);
    if (!mapped->data) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(mapped->data, int(mapped->size));
    return memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
}

double TtfTextMeasurer::advance(TTF_Font* f, std::string_view run) const {
    if (run.empty()) return 0;
    // Fitting and wrapping measure the same runs again and again (every copy
    // of a field, every size tried): each font measures a run once.
    scratch_.assign(reinterpret_cast<const char*>(&f), sizeof f);
    scratch_.append(run);
    if (auto it = advances_.find(scratch_); it != advances_.end()) return it->second;
    if (advances_.size() >= maxKeptAdvances) advances_.clear();
    std::string key = scratch_;
    scratch_.assign(run);
    int w = 0, h = 0;
    const double width = TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0 ? 0 : w;
    advances_.emplace(std::move(key), width);
    return width;
}

TextLayout TtfTextMeasurer::layout(const platform::TextFieldDef& def, std::string_view text, double wrapWidth) const {
    return layout(pixelSize(def.size), def.bold, text, wrapWidth);
}

TextLayout TtfTextMeasurer::layout(int size, bool bold, std::string_view text, double wrapWidth) const {
    TextLayout out;
    TTF_Font* f = font(size, bold);
    std::function<double(std::string_view)> widthOf;
    if (f) {
        widthOf = [this, f](std::string_view run) { return advance(f, run); };
        out.lineHeight = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    } else {
        // No font: the same estimate as the platform's fallback, so layout still works.
        double perChar = size * 0.6;
        widthOf = [perChar](std::string_view run) { return double(codePointEnds(run).size()) * perChar; };
        out.lineHeight = size * 1.2;
    }
    for (auto& line : breakLines(text, wrapWidth, widthOf)) {
        double w = widthOf(line);
        out.width = std::max(out.width, w);
        out.lines.push_back({std::move(line), w});
    }
    out.height = double(out.lines.size()) * out.lineHeight;
    return out;
}

platform::TextMeasurer::Size TtfTextMeasurer::measure(const platform::TextFieldDef& def, std::string_view text,
                                                      double wrapWidth) const {
    if (!ok_) return fallback_.measure(def, text, wrapWidth);
    TextLayout l = layout(def, text, wrapWidth);
    return {l.width, l.height};
}

}  // namespace backends
