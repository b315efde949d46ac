#pragma once
// Pictures on the GPU: sprites from resources/sprites/<name>.png (the game's own
// files, read with stb_image) and downloaded pictures (decoded by app/Picture on
// first use; a refused one leaves the image's sprite as its placeholder).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Picture.h"
#include "engine/ui/Ui.h"

namespace app {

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
    std::optional<Texture> Picture(const std::shared_ptr<engine::Picture>& picture);
    // Frees the textures of pictures nobody holds any more.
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
    };
    std::string dir_;
    std::map<std::string, std::optional<Texture>> sprites_;
    std::map<const engine::Picture*, PictureTex> pictures_;
    std::optional<Texture> font_;
};

}  // namespace app
