/*
 * Turns sprite files, pictures and the font atlas into GL textures and keeps them for reuse.
 * Sprites stay until Clear, while pictures share a byte budget and give way to others by the frame
 * they were last drawn in. Sweep advances that frame count, so it belongs between frames, once for
 * each. Uploading and freeing need the GL context to be current.
 */
#include "app/Textures.h"

#include <GL/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Leaves the new texture bound, which the callers' glTexImage2D relies on. Linear minifying
// matters too: GL's default filter expects mipmaps, and none are made here.
GLuint NewTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows come without padding. At GL's default alignment of 4, a one-byte atlas 5 pixels wide
    // would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return id;
}

Texture Upload(const unsigned char* rgba, int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    t.id = NewTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// One byte a pixel: the fixed-function drawing takes an alpha texture's colour as white
// and multiplies its alpha in, as the RGBA atlas with white pixels did, in a quarter
// of the memory.
Texture UploadCoverage(const unsigned char* coverage, int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    t.id = NewTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage);
    return t;
}

// Deletes only the GL object; the caller must reset its optional, or it keeps a dead id.
void Free(const std::optional<Texture>& t) {
    if (t && t->id) {
        GLuint id = t->id;
        glDeleteTextures(1, &id);
    }
}

}  // namespace

Textures::Textures(std::string spritesDir) : dir_(std::move(spritesDir)) {}

Textures::~Textures() = default;  // the GL context may be gone: Clear() is called before it goes

// Empty when there is no such file or the name has a slash, a backslash or ".." in it, so a name
// cannot carry path parts. "Btn_OK" is looked for as "Btn_OK.png", then as "btn_ok.png".
std::string Textures::FileFor(const std::string& sprite) const {
    if (sprite.empty() || sprite.find('/') != std::string::npos || sprite.find('\\') != std::string::npos ||
        sprite.find("..") != std::string::npos)
        return {};
    std::string lower = sprite;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string& base : {sprite, lower}) {
        fs::path p = fs::path(dir_) / (base + ".png");
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<Texture> Textures::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    std::optional<Texture> tex;
    std::string file = FileFor(name);
    if (!file.empty()) {
        int w = 0, h = 0, n = 0;
        if (unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4)) {
            tex = Upload(data, w, h);
            stbi_image_free(data);
        } else {
            engine::LogWarning("cannot read sprite " + file);
        }
    }
    // Failures are stored as well: a missing or unreadable file is tried once, not every frame,
    // and is not looked for again until Clear.
    sprites_[name] = tex;
    return tex;
}

// Gives the bytes back to the budget but leaves the entry, so the picture's known size and refusal
// outlive its texture.
void Textures::FreePicture(PictureTex& p) {
    if (p.tex) pictureBytes_ -= static_cast<std::size_t>(p.tex->width) * static_cast<std::size_t>(p.tex->height) * 4;
    Free(p.tex);
    p.tex.reset();
}

bool Textures::MakeRoom(std::size_t bytes) {
    if (bytes > kPictureBytesBound) return false;
    while (pictureBytes_ + bytes > kPictureBytesBound) {
        PictureTex* oldest = nullptr;
        // Textures drawn in the current frame are passed over, since the frame still needs them.
        // With frame_ at 7 and textures last drawn in 3, 5 and 7, the one from 3 goes first, then
        // 5, and 7 stays.
        for (auto& [key, p] : pictures_)
            if (p.tex && p.drawn < frame_ && (!oldest || p.drawn < oldest->drawn)) oldest = &p;
        if (!oldest) return false;
        FreePicture(*oldest);
    }
    return true;
}

std::optional<Texture> Textures::Picture(const std::shared_ptr<engine::Picture>& picture, float boxW, float boxH) {
    if (!picture) return std::nullopt;
    const int w = std::max(1, static_cast<int>(std::ceil(boxW))), h = std::max(1, static_cast<int>(std::ceil(boxH)));
    auto it = pictures_.find(picture.get());
    // The key is a bare address, which a new picture may get after an old one died. Comparing the
    // owner keeps it from showing the old one's texture.
    if (it != pictures_.end() && it->second.owner.lock() != picture) {
        FreePicture(it->second);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) it = pictures_.emplace(picture.get(), PictureTex{picture, {}, false, 0, 0, 0}).first;
    PictureTex& p = it->second;
    // Set before any MakeRoom call, which goes by it.
    p.drawn = frame_;
    // A picture that failed to decode is not tried again as long as its entry lives.
    if (p.refused) return std::nullopt;
    if (p.tex) {
        // Kept unless it is drawn larger now than it was decoded for.
        const auto [fw, fh] = FitInside(p.width, p.height, w, h);
        // One pixel of slack: a texture 99 wide still serves a wanted width of 100, but 101
        // decodes anew. A smaller box keeps the larger texture.
        if (p.tex->width + 1 >= fw && p.tex->height + 1 >= fh) return p.tex;
        FreePicture(p);
    }
    if (p.width > 0) {
        // Its size is known: no decoding when there is no room for it.
        const auto [fw, fh] = FitInside(p.width, p.height, w, h);
        if (!MakeRoom(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh) * 4)) return std::nullopt;
    }
    Pixels px;
    if (!DecodePictureToFit(*picture, w, h, px)) {
        p.refused = true;
        return std::nullopt;
    }
    // Remembers the source's size for later fits: that of ready pixels first, then the header's,
    // then the decoded one.
    if (p.width == 0) {
        const auto header = ReadPictureHeader(picture->bytes);
        p.width = header ? header->width : px.width;
        p.height = header ? header->height : px.height;
        if (!picture->rgba.empty()) p.width = picture->width, p.height = picture->height;
    }
    // On the first decode this is the only check of the budget. Failing it is not a refusal, so a
    // later call tries again.
    if (!MakeRoom(px.bytes())) return std::nullopt;
    p.tex = Upload(px.rgba.data(), px.width, px.height);
    pictureBytes_ += px.bytes();
    return p.tex;
}

void Textures::Sweep() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // The cache does not keep pictures alive; entries whose picture is gone are dropped here.
        if (it->second.owner.expired()) {
            FreePicture(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

// Replaces the one font texture, so ids returned earlier become invalid. Returns 0 for empty
// input, and the old texture is gone then too.
unsigned Textures::FontAtlas(const unsigned char* coverage, int w, int h) {
    Free(font_);
    font_.reset();
    if (!coverage || w <= 0 || h <= 0) return 0;
    font_ = UploadCoverage(coverage, w, h);
    return font_->id;
}

// Must run while the GL context still exists. The caches are empty afterwards and fill again on
// demand.
void Textures::Clear() {
    for (auto& [n, t] : sprites_) Free(t);
    for (auto& [p, t] : pictures_) Free(t.tex);
    pictureBytes_ = 0;
    Free(font_);
    sprites_.clear();
    pictures_.clear();
    font_.reset();
}

}  // namespace app
