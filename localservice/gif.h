#pragma once
// Avatar pictures: a small GIF drawn from a key, so every agent keeps the same face.
#include <string>
#include <string_view>

namespace localservice {

// A `size` x `size` GIF89a: a disc in a colour taken from the key on a light background.
std::string AvatarGif(std::string_view key, int size = 82);

}  // namespace localservice
