// Downloaded pictures: header check, then SDL2_image.
#include "app/Picture.h"
#include "fuzz/support/Fuzz.h"

// Gives the same bytes to the header reader and the decoder, whatever the header reader makes of
// them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Picture pic;
    pic.bytes = fuzz::Text(data, size);
    (void)app::ReadPictureHeader(pic.bytes);
    (void)app::DecodePicture(pic);
    return 0;
}
