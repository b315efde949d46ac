/*
 * Turns the encoded bytes of a PNG or JPEG into tightly packed RGBA pixels, with the cheap checks
 * first. Kind and size are read from the header by hand and held against the limits, and only then
 * is the decoder library loaded and run. Its result is converted, compared with the header and
 * copied into the picture, whose width and height change only when all of this has worked.
 */
#include "app/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/runtime/Log.h"

namespace app {

namespace {

// The cast to uint8_t comes before widening because a signed char of 0x80 or more would fill the
// upper bits. The caller makes sure that four bytes exist at the offset.
uint32_t Big32(std::string_view b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
unsigned Big16(std::string_view b, std::size_t at) { return (unsigned(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]); }

std::optional<PictureHeader> PngHeader(std::string_view b) {
    // Signature, then the first chunk must be IHDR: length 13, width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of length, 4 of chunk
    // type, 4 of width and 4 of height.
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    const uint32_t w = Big32(b, 16), h = Big32(b, 20);
    // Larger values would turn negative in the int fields below.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return PictureHeader{PictureHeader::Kind::Png, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureHeader> JpegHeader(std::string_view b) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
    std::size_t at = 2;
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
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and precision take five bytes, then come height and width, in that
            // order, so the last byte needed is at + 8.
            if (length < 8 || at + 9 > b.size()) return std::nullopt;
            const int h = static_cast<int>(Big16(b, at + 5)), w = static_cast<int>(Big16(b, at + 7));
            return PictureHeader{PictureHeader::Kind::Jpeg, w, h};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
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

// The static is filled on the first call and kept, failure included, so a missing library is not
// searched for again. The handle is never closed, as the function pointers need the library to
// stay mapped.
const ImageApi& Images() {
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

bool DecodePicture(engine::Picture& pic) {
    if (!pic.rgba.empty() && pic.width > 0 && pic.height > 0 &&
        pic.rgba.size() == static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 4)
        return true;
    if (pic.bytes.empty()) return false;
    // This limit also keeps the size within the int that SDL_RWFromConstMem takes.
    if (pic.bytes.size() > kMaxPictureBytes)
        return Refuse(std::to_string(pic.bytes.size()) + " bytes, more than " + std::to_string(kMaxPictureBytes));
    const auto header = ReadPictureHeader(pic.bytes);
    if (!header) return Refuse("not a PNG or JPEG");
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxPictureSide ||
        header->height > kMaxPictureSide)
        return Refuse(std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels");

    const ImageApi& img = Images();
    if (!img.failure.empty()) return Refuse("no decoder (" + img.failure + ")");
    SDL_RWops* rw = SDL_RWFromConstMem(pic.bytes.data(), static_cast<int>(pic.bytes.size()));
    if (!rw) return Refuse("cannot be read");
    // Each kind by its own decoder only: no other format's code sees the bytes.
    SDL_Surface* decoded = header->kind == PictureHeader::Kind::Png ? img.LoadPNG_RW(rw) : img.LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!decoded) return Refuse(std::string("damaged (") + IMG_GetError() + ")");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return Refuse("cannot be converted");
    // The limits were checked against the header's size, so a decoder that reports another is
    // refused.
    bool ok = rgba->w == header->width && rgba->h == header->height && rgba->w > 0 && rgba->h > 0;
    if (ok && SDL_LockSurface(rgba) == 0) {
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        pic.rgba.resize(row * static_cast<std::size_t>(rgba->h));
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        // Rows are copied one by one since pitch may include padding: a width of 3 needs 12 bytes,
        // whatever the surface uses.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pic.rgba.data() + row * static_cast<std::size_t>(y), src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
        SDL_UnlockSurface(rgba);
        pic.width = rgba->w;
        pic.height = rgba->h;
    } else {
        ok = false;
    }
    SDL_FreeSurface(rgba);
    if (!ok) return Refuse("its size differs from its header");
    return true;
}

}  // namespace app
