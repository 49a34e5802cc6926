#pragma once
// Sending one composed message: the checks, the upload of its local pictures (their addresses
// replaced by the uploaded ones) and the send request, in that order. Plain C++: the window passes
// the request routine, so the whole road runs the same in the window and in its tests.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/call.h"
#include "messaging/chat_folders.h"

namespace messaging {

// Each text between "<IMG src=\"file:///" and the next "\"", in order, letter case significant.
std::vector<std::string> LocalPictures(std::string_view body);

// How the composer writes a local file into the message, and back: "file:///" + the path without
// its leading "/"; "&", "<", ">" and "\"" as entities.
std::string LocalPictureSource(std::string_view file);
std::string FileOfLocalPicture(std::string_view picturePath);

// The folders a chat picture's name starts with, inside the data folder.
inline constexpr std::string_view kPicturesFolder = "liaotian/jpg/";
inline constexpr std::string_view kEmoticonsFolder = "liaotian/face/";

// The picture's name inside the data folder ("liaotian/jpg/1700000000123.jpg", "liaotian/face/7.GIF")
// when the file lies inside liaotian/jpg or liaotian/face (links followed); nullopt for any other
// file, so no other file of the agent's disk leaves his machine through a pasted or dropped picture.
std::optional<std::string> ChatPictureName(const ChatFolders& folders, const std::string& file);

// ShortMd5 of the agent name + the picture's name in the data folder + ".jpg": the form the
// service reads (a digest, a path, ".jpg"), with the data folder's fixed part in place of the
// agent's own folder, so the upload tells the service nothing of his disk or his user name.
std::string UploadName(std::string_view agentName, std::string_view pictureName);
// The service's stored name is accepted when it ends in "jpg".
bool UploadAccepted(std::string_view reply);

inline constexpr std::string_view kMissingPicture = "Picture is not exist.";
inline constexpr int kMaxPictures = 2;

struct Outgoing {
    std::string baseAddress;
    std::string agentName;
    std::string recipientBox;  // the recipient box's text
    std::string body;          // the composer's body, inner HTML
};

struct SendOutcome {
    bool sent = false;
    std::string title;  // the message box shown when not sent: "错误" or "警告"
    std::string text;
    std::string sentBody;  // the body as sent (picture addresses replaced)
};

// The request routine: the reply, or why there is none (a redirect included).
using Transport = std::function<core::http::Response(const core::protocol::Call&)>;

// Runs the send. `recipientId` is the session's recipientId: overwritten when the box holds a plain
// name, kept for a masked one. Nothing is sent after a refusal; pictures uploaded before a failed
// upload stay on the service.
SendOutcome SendChat(const Outgoing& message, const ChatFolders& folders, std::string& recipientId,
                     const Transport& transport);

}  // namespace messaging
