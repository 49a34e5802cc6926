/*
 * Builds the path of a new picture from the current timestamp and creates the chat folders, parent
 * before child.
 */
#include "messaging/chat_folders.h"

#include "core/directories.h"
#include "core/timestamp.h"

namespace messaging {

std::string ChatFolders::NewPictureFile() const {
    return Pictures() + "/" + core::TimestampText(true) + ".jpg";
}

bool ChatFolders::Ensure(const std::string& folder) const {
    return core::EnsureDirectory(Chat()) && core::EnsureDirectory(folder);
}

}  // namespace messaging
