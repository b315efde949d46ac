#pragma once
// Downloaded pictures (partners' pictures, avatars) decoded for drawing. Only
// PNG and JPEG are read, by SDL2_image on libpng and libjpeg-turbo, and only once
// their header says the picture is at most kMaxPictureSide on each side. A
// refused picture draws the image's placeholder sprite.
#include <cstddef>
#include <optional>
#include <string_view>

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

}  // namespace app
