/*
 * Reads the kind and size of a PNG or JPEG from its header, and turns the bytes into RGBA pixels,
 * either at full size in the picture itself or scaled down into a Pixels. Both ways go through
 * DecodeSurface, which checks the byte count, the header and the side lengths before a decoder
 * runs. The surface it returns belongs to its caller, who has to free it. The decoder library is
 * opened once, for the first picture that passes those checks, and the outcome is kept. A picture
 * whose rgba already matches its width and height skips decoding.
 */
#include "app/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <string>
#include <type_traits>

#include "engine/runtime/Log.h"

namespace app {

namespace {

// The caller must have checked that at + 3 lies inside b. Bytes pass through uint8_t first because
// plain char may be signed: 0xFF would widen to 0xFFFFFFFF and spoil the other three bytes.
uint32_t Big32(std::string_view b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
unsigned Big16(std::string_view b, std::size_t at) { return (unsigned(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]); }

std::optional<PictureHeader> PngHeader(std::string_view b) {
    // Signature, then the first chunk must be IHDR: length 13, width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover what is read here: 8 of signature, 4 of chunk length, 4 of "IHDR", 4 of width
    // and 4 of height.
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    const uint32_t w = Big32(b, 16), h = Big32(b, 20);
    // Larger values would not fit the int fields of PictureHeader.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return PictureHeader{PictureHeader::Kind::Png, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureHeader> JpegHeader(std::string_view b) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    // On each pass at stands on the 0xFF of a marker, and four bytes are needed for the marker and
    // its length.
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        const unsigned length = Big16(b, at + 2);
        if (length < 2) return std::nullopt;
        // Markers C0 to CF start a frame and hold its size, except C4 (Huffman tables), C8
        // (reserved) and CC (arithmetic coding).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker come 2 bytes of length and 1 of precision, so height sits at at + 5
            // and width at at + 7; the last byte read is at + 8.
            if (length < 8 || at + 9 > b.size()) return std::nullopt;
            const int h = static_cast<int>(Big16(b, at + 5)), w = static_cast<int>(Big16(b, at + 7));
            return PictureHeader{PictureHeader::Kind::Jpeg, w, h};
        }
        // The length counts its own two bytes but not the marker's: a 16-byte segment at 2 is
        // followed by a marker at 20. With length at least 2 the loop moves on by 4 or more.
        at += 2 + length;
    }
    return std::nullopt;
}

bool Refuse(const std::string& why) {
    engine::LogWarning("picture refused: " + why);
    return false;
}

// SDL2_image and its decoders (libpng, libjpeg, libtiff, libwebp) are loaded with the first
// downloaded picture, so screens without one do not pay for them.
struct ImageApi {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
    decltype(&IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
    std::string failure;  // why the library cannot be used; empty when it can
};

const ImageApi& Images() {
    // A local static runs the lambda once, so a failed load is remembered and not tried again. The
    // library is not closed after a successful load, because the function pointers point into it.
    static const ImageApi api = [] {
        ImageApi a;
        const char* library = "libSDL2_image-2.0.so.0";
        void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* err = dlerror();
            a.failure = std::string(library) + " cannot be loaded: " + (err ? err : "not found");
            return a;
        }
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && a.failure.empty()) a.failure = std::string(library) + " has no " + name;
        };
        bind(a.Init, "IMG_Init");
        bind(a.LoadPNG_RW, "IMG_LoadPNG_RW");
        bind(a.LoadJPG_RW, "IMG_LoadJPG_RW");
        if (a.failure.empty()) a.Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return a;
    }();
    return api;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (auto png = PngHeader(bytes)) return png;
    return JpegHeader(bytes);
}

namespace {

// The picture decoded as it came (not converted), after its checks; null (logged) when refused.
SDL_Surface* DecodeSurface(const engine::Picture& pic) {
    if (pic.bytes.empty()) return nullptr;
    if (pic.bytes.size() > kMaxPictureBytes) {
        Refuse(std::to_string(pic.bytes.size()) + " bytes, more than " + std::to_string(kMaxPictureBytes));
        return nullptr;
    }
    const auto header = ReadPictureHeader(pic.bytes);
    if (!header) {
        Refuse("not a PNG or JPEG");
        return nullptr;
    }
    // Tested before decoding because memory follows the stated size, not the file's: 4096 x 4096
    // in RGBA takes 64 MiB however few bytes describe it. Zero sides, which a JPEG frame header
    // can state for its height, end here too.
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxPictureSide ||
        header->height > kMaxPictureSide) {
        Refuse(std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels");
        return nullptr;
    }
    const ImageApi& img = Images();
    if (!img.failure.empty()) {
        Refuse("no decoder (" + img.failure + ")");
        return nullptr;
    }
    // SDL reads straight from pic.bytes without copying, so the bytes must stay put until the
    // close below. The cast to int fits because of the kMaxPictureBytes check.
    SDL_RWops* rw = SDL_RWFromConstMem(pic.bytes.data(), static_cast<int>(pic.bytes.size()));
    if (!rw) {
        Refuse("cannot be read");
        return nullptr;
    }
    // Each kind by its own decoder only: no other format's code sees the bytes.
    SDL_Surface* decoded = header->kind == PictureHeader::Kind::Png ? img.LoadPNG_RW(rw) : img.LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        Refuse(std::string("damaged (") + IMG_GetError() + ")");
        return nullptr;
    }
    // The limits were tested on the header's numbers, so they hold for the surface only if the
    // decoder found the same size.
    if (decoded->w != header->width || decoded->h != header->height || decoded->w <= 0 || decoded->h <= 0) {
        SDL_FreeSurface(decoded);
        Refuse("its size differs from its header");
        return nullptr;
    }
    return decoded;
}

// The surface as RGBA32 or RGB24 (those two are read as they are), or null.
SDL_Surface* Readable(SDL_Surface* s) {
    // Takes over s: it comes back as it is, or is freed here, even when the conversion fails. The
    // caller must go on with the result alone.
    const Uint32 f = s->format->format;
    if (f == SDL_PIXELFORMAT_RGBA32 || f == SDL_PIXELFORMAT_RGB24) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// Averages the source's pixels (3 or 4 bytes each, R G B [A]) over each target pixel's box.
void ScaleDown(const uint8_t* src, int sw, int sh, std::ptrdiff_t pitch, int channels, Pixels& out) {
    const int tw = out.width, th = out.height;
    out.rgba.assign(out.bytes(), 0);
    std::vector<int> xs(static_cast<std::size_t>(tw) + 1);
    // Column edges of the boxes, with one extra to close the last. For sw 10 and tw 4 they are 0,
    // 2, 5, 7, 10, so the boxes are 2, 3, 2 and 3 wide and no source column is lost or counted
    // twice. out must already hold a width and height above zero.
    for (int x = 0; x <= tw; ++x) xs[x] = static_cast<int>(static_cast<int64_t>(x) * sw / tw);
    // 32 bits are enough for the largest side DecodeSurface lets through: 4096 x 4096 pixels in
    // one box sum to at most 4,278,190,080.
    std::vector<uint32_t> sum(static_cast<std::size_t>(tw) * 4);
    for (int ty = 0; ty < th; ++ty) {
        const int y0 = static_cast<int>(static_cast<int64_t>(ty) * sh / th);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(ty + 1) * sh / th));
        std::fill(sum.begin(), sum.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int tx = 0; tx < tw; ++tx) {
                uint32_t* acc = &sum[static_cast<std::size_t>(tx) * 4];
                const int x1 = std::max(xs[tx] + 1, xs[tx + 1]);
                for (int x = xs[tx]; x < x1; ++x) {
                    const uint8_t* px = row + static_cast<std::ptrdiff_t>(x) * channels;
                    acc[0] += px[0], acc[1] += px[1], acc[2] += px[2], acc[3] += channels == 4 ? px[3] : 255;
                }
            }
        }
        uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(tw) * 4;
        for (int tx = 0; tx < tw; ++tx) {
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (std::max(xs[tx] + 1, xs[tx + 1]) - xs[tx]));
            for (int c = 0; c < 4; ++c) dst[tx * 4 + c] = static_cast<uint8_t>(sum[static_cast<std::size_t>(tx) * 4 + c] / n);
        }
    }
}

}  // namespace

bool DecodePicture(engine::Picture& pic) {
    if (!pic.rgba.empty() && pic.width > 0 && pic.height > 0 &&
        pic.rgba.size() == static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 4)
        return true;
    SDL_Surface* decoded = DecodeSurface(pic);
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return Refuse("cannot be converted");
    bool ok = SDL_LockSurface(rgba) == 0;
    if (ok) {
        // Copied row by row because SDL may pad rows, making pitch larger than width times 4.
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        pic.rgba.resize(row * static_cast<std::size_t>(rgba->h));
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pic.rgba.data() + row * static_cast<std::size_t>(y), src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
        SDL_UnlockSurface(rgba);
        pic.width = rgba->w;
        pic.height = rgba->h;
    }
    SDL_FreeSurface(rgba);
    if (!ok) return Refuse("cannot be converted");
    return true;
}

std::pair<int, int> FitInside(int w, int h, int boxW, int boxH) {
    if (w <= 0 || h <= 0) return {0, 0};
    boxW = std::max(1, boxW), boxH = std::max(1, boxH);
    if (w <= boxW && h <= boxH) return {w, h};
    // The tighter side decides: 4000 x 1000 in a 200 x 200 box gives k 0.05 and 200 x 50. Without
    // the clamp a 4000 x 4 strip would round to a height of 0.
    const double k = std::min(static_cast<double>(boxW) / w, static_cast<double>(boxH) / h);
    return {std::clamp(static_cast<int>(std::lround(w * k)), 1, w), std::clamp(static_cast<int>(std::lround(h * k)), 1, h)};
}

bool DecodePictureToFit(const engine::Picture& pic, int boxW, int boxH, Pixels& out) {
    // Cleared first, so a refused picture leaves no pixels of an earlier one behind.
    out = {};
    if (!pic.rgba.empty() && pic.width > 0 && pic.height > 0 &&
        pic.rgba.size() == static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 4) {
        std::tie(out.width, out.height) = FitInside(pic.width, pic.height, boxW, boxH);
        ScaleDown(pic.rgba.data(), pic.width, pic.height, static_cast<std::ptrdiff_t>(pic.width) * 4, 4, out);
        return true;
    }
    SDL_Surface* decoded = DecodeSurface(pic);
    if (!decoded) return false;
    SDL_Surface* s = Readable(decoded);
    if (!s) return Refuse("cannot be converted");
    bool ok = SDL_LockSurface(s) == 0;
    if (ok) {
        // The target size must be in out before ScaleDown, which takes its box count from there.
        std::tie(out.width, out.height) = FitInside(s->w, s->h, boxW, boxH);
        ScaleDown(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch, s->format->BytesPerPixel, out);
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    if (!ok) return Refuse("cannot be converted");
    return true;
}

}  // namespace app
