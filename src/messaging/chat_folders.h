#pragma once
// The chat files under the data folder: liaotian/chatroom.ini, liaotian/jpg, liaotian/face.
#include <string>

namespace messaging {

struct ChatFolders {
    std::string dataDirectory;  // without a trailing "/"

    std::string Chat() const { return dataDirectory + "/liaotian"; }
    std::string Pictures() const { return dataDirectory + "/liaotian/jpg"; }
    std::string Emoticons() const { return dataDirectory + "/liaotian/face"; }
    std::string SettingsFile() const { return dataDirectory + "/liaotian/chatroom.ini"; }
    // liaotian/face/N.GIF, N in decimal without leading zeros.
    std::string EmoticonFile(int number) const { return Emoticons() + "/" + std::to_string(number) + ".GIF"; }
    // liaotian/jpg/<13-digit timestamp>.jpg
    std::string NewPictureFile() const;
    // Makes sure liaotian and its `folder` (Pictures() or Emoticons()) are there, the agent's alone.
    bool Ensure(const std::string& folder) const;
};

// The number of emoticons of the picker.
inline constexpr int kEmoticonCount = 99;

}  // namespace messaging
