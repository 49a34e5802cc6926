/*
 * Names a new picture in liaotian/jpg by the current time, without creating the file.
 */
#include "messaging/chat_folders.h"

#include "core/timestamp.h"

namespace messaging {

std::string ChatFolders::NewPictureFile() const {
    return Pictures() + "/" + core::TimestampText(true) + ".jpg";
}

}  // namespace messaging
