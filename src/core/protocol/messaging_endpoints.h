#pragma once
// The messaging windows' endpoints: the message list, a message, the chat and its pictures
// (endpoints.h says how they are built).
#include <string>
#include <string_view>

#include "core/protocol/call.h"

namespace core::protocol {

Call MessageList(std::string_view base, int page);                                                       // M
Call MessageContent(std::string_view base, std::string_view time, std::string_view number);              // B
Call NextUnreadMessage(std::string_view base);                                                           // B
Call SendChatMessage(std::string_view base, std::string_view recipientId, std::string_view html);        // T
Call UploadChatPicture(std::string_view base, std::string_view uploadName, std::string_view jpegBytes);  // T

// A chat picture's address, shown, not requested.
std::string ChatPictureAddress(std::string_view base, std::string_view storedName);

// The multipart boundary of the picture upload.
inline constexpr std::string_view kUploadBoundary = "----------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6";

}  // namespace core::protocol
