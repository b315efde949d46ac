#pragma once
// Downloaded pictures (partners' pictures, avatars) decoded for drawing. Only
// PNG and JPEG are read, by SDL2_image on libpng and libjpeg-turbo, and only once
// their header says the picture is at most kMaxPictureSide on each side. A
// refused picture draws the image's placeholder sprite.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Ui.h"

namespace app {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPictureBytes = 8u * 1024u * 1024u;

struct PictureHeader {
    enum class Kind { Png, Jpeg } kind;
    int width = 0, height = 0;
};

// The kind and size a PNG or JPEG header states; nullopt for anything else or a
// header cut short.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// Fills width, height and rgba from the bytes. False (logged) when the bytes are
// not a PNG or JPEG, too large, or too wide or tall.
bool DecodePicture(engine::Picture& picture);

// A picture's pixels at the size it is drawn.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::size_t bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};
// The size of a picture of w x h fitted into a box of boxW x boxH, its shape kept, never enlarged.
std::pair<int, int> FitInside(int w, int h, int boxW, int boxH);
// Decodes the picture (its rgba when it has them, else its bytes, as DecodePicture does) and
// scales it down to fit in boxW x boxH (never up): only the scaled pixels are kept, the full
// size is let go before it returns. The picture itself is left as it is. False (logged) when
// the picture is refused.
bool DecodePictureToFit(const engine::Picture& picture, int boxW, int boxH, Pixels& out);

}  // namespace app
