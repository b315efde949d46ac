#pragma once
// Pictures on the GPU: sprites from resources/sprites/<name>.png (the game's own
// files, read with stb_image) and downloaded pictures (decoded by app/Picture on
// first use; a refused one leaves the image's sprite as its placeholder).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Picture.h"
#include "engine/ui/Ui.h"

namespace app {

// What the downloaded pictures' textures take at most, all together: 32 MB, four
// pictures filling a window of 1080 x 1920.
inline constexpr std::size_t kPictureBytesBound = 32u << 20;

struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
};

class Textures {
public:
    explicit Textures(std::string spritesDir);
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // Nullopt: no file for that name (the caller draws a plain shape).
    std::optional<Texture> Sprite(const std::string& name);
    // A downloaded picture drawn in a box of boxW x boxH window pixels: kept at that size
    // (decoded again when it is drawn larger). All pictures together stay within
    // kPictureBytesBound: those not drawn for longest are let go to make room (and decoded
    // again when next drawn); a picture that finds no room waits (nullopt, the placeholder
    // shows). Nullopt too for a refused picture.
    std::optional<Texture> Picture(const std::shared_ptr<engine::Picture>& picture, float boxW, float boxH);
    // The bytes the downloaded pictures' textures take.
    std::size_t pictureBytes() const { return pictureBytes_; }
    // Frees the textures of pictures nobody holds any more; a new frame begins.
    void Sweep();
    // The font atlas from its coverage (one byte a pixel), kept as an alpha texture (white
    // with the coverage as alpha); replaces the one before. Its id, 0 when there is none.
    unsigned FontAtlas(const unsigned char* coverage, int w, int h);
    // Frees everything (before the GL context goes).
    void Clear();

    std::string FileFor(const std::string& sprite) const;

private:
    struct PictureTex {
        std::weak_ptr<engine::Picture> owner;
        std::optional<Texture> tex;
        bool refused = false;
        int width = 0, height = 0;  // the picture's own size, once decoded
        int64_t drawn = 0;          // the frame it was last drawn in
    };
    void FreePicture(PictureTex& p);
    // Lets go of the pictures not drawn this frame, those drawn longest ago first, until
    // `bytes` more fit within the bound. False when they cannot.
    bool MakeRoom(std::size_t bytes);
    std::string dir_;
    std::map<std::string, std::optional<Texture>> sprites_;
    std::map<const engine::Picture*, PictureTex> pictures_;
    std::size_t pictureBytes_ = 0;
    int64_t frame_ = 1;
    std::optional<Texture> font_;
};

}  // namespace app
