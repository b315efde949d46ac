#pragma once
// Pictures on the GPU: sprites from resources/sprites/<name>.png and downloaded
// pictures (their encoded bytes decoded with stb_image on first use).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Ui.h"

namespace app {

struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
};

// Decodes the picture's bytes into width/height/rgba when that is not done yet.
// False when the bytes are not a picture stb_image reads.
bool DecodePicture(engine::Picture& picture);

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
};

}  // namespace app
