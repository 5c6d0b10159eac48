/*
 * Draws the stage off screen and stores the picture as a PNG. A software SDL renderer paints into
 * a stage-sized surface, whose pixels are then copied into an Image that owns its bytes, so the
 * surface and renderer are gone before the file is written. Both steps report failure through the
 * caller's error string, and saving stops at the first one that fails.
 */
#include "backends/snapshot.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "backends/renderer.h"
#include "backends/ttf_text_measurer.h"

namespace backends {

platform::Color Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened to size_t before multiplying, so a large picture can't overflow int. At width 800,
    // pixel (2, 1) starts at byte (800 + 2) * 4 = 3208.
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    // The fields are public, so rgba may hold fewer bytes than width and height promise.
    if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

std::optional<Image> renderStageImage(const platform::Stage& stage, const SnapshotOptions& options, std::string& error) {
    const int w = int(platform::Stage::Width), h = int(platform::Stage::Height);
    // RGBA32 means r, g, b, a in byte order on any endianness, which is the layout Image uses, so
    // rows can be copied unconverted.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make a surface to draw on: ") + SDL_GetError();
        return std::nullopt;
    }
    // Declared after the surface so that it is destroyed first: it draws into the surface's
    // memory.
    std::unique_ptr<SDL_Renderer, RendererDeleter> target(SDL_CreateSoftwareRenderer(surface.get()));
    if (!target) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return std::nullopt;
    }

    const TtfTextMeasurer* text = options.text;
    if (!text && stage.root() && stage.root()->runtime())
        text = dynamic_cast<const TtfTextMeasurer*>(stage.root()->runtime()->measurer);
    std::unique_ptr<TtfTextMeasurer> ownText;
    if (!text) {
        ownText = std::make_unique<TtfTextMeasurer>();
        text = ownText.get();
    }

    {
        // The renderer's textures must go before the SDL renderer does.
        Renderer renderer(target.get(), text);
        const platform::Color& bg = options.background;
        SDL_SetRenderDrawColor(target.get(), bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(target.get());
        DrawOptions draw;
        draw.overlay = options.overlay;
        draw.background = options.background;
        renderer.draw(stage, draw);
        // SDL may batch drawing commands; they must be carried out before the surface's pixels are
        // read.
        SDL_RenderFlush(target.get());
    }

    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Copied row by row because the surface's pitch may exceed the w * 4 bytes that Image keeps
    // per row.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * size_t(w) * 4, pixels + size_t(y) * size_t(surface->pitch), size_t(w) * 4);
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    return image;
}

bool writePng(const Image& image, const std::filesystem::path& file, std::string& error) {
    // libpng reads height rows of width * 4 bytes from the buffer, so a size mismatch must stop
    // here.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "cannot write " + file.string() + ": the picture has no pixels or the wrong number of them";
        return false;
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_stdio(&png, out, 0, image.rgba.data(), png_int_32(image.width * 4), nullptr) != 0;
    if (!ok) error = "cannot write " + file.string() + ": " + png.message;
    png_image_free(&png);
    // The flush and the close run even after a failed write, but the first error message is the
    // one kept. Buffered data may fail to reach the disk only at this point.
    if (std::fflush(out) != 0 && ok) {
        ok = false;
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
    }
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        // The target is replaced only once the temporary file is completely written and closed.
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            ok = false;
            error = "cannot write " + file.string() + ": " + ec.message();
        }
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

bool saveStagePng(const platform::Stage& stage, const std::filesystem::path& file, const SnapshotOptions& options,
                  std::string& error) {
    std::optional<Image> image = renderStageImage(stage, options, error);
    return image && writePng(*image, file, error);
}

}  // namespace backends
