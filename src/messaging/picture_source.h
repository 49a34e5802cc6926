#pragma once
// Where a picture of a shown message comes from.
#include <string_view>

namespace messaging {

enum class PictureKind {
    Web,       // http or https: fetched from the service, off the user-interface thread
    Emoticon,  // .../face/N.GIF on the sender's disk: our own liaotian/face/N.GIF
    Other,     // anything else (another machine's file, an unknown scheme): not shown
};

struct PictureSource {
    PictureKind kind = PictureKind::Other;
    int emoticon = 0;  // 1 to 99 for an emoticon
};

PictureSource ClassifyPicture(std::string_view source);

}  // namespace messaging
