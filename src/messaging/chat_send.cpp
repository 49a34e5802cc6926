/*
 * Checks a composed message, uploads its local pictures and sends it. SendChat first collects the
 * picture paths with LocalPictures, turns each back into a file path and has ChatPictureName map
 * it to a name inside the data folder. Only when all of them pass does the first request go out.
 * Each upload's reply then replaces the local address in a copy of the body, and that copy is sent
 * last. A failure at any step ends the run with the title and text to show.
 */
#include "messaging/chat_send.h"

#include <filesystem>
#include <optional>

#include "core/digest.h"
#include "core/html/escape.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "messaging/chat_fragment.h"
#include "messaging/recipient.h"
#include "platform/files.h"

namespace messaging {
namespace {

constexpr std::string_view kPictureStart = "<IMG src=\"file:///";
constexpr std::string_view kFileScheme = "file:///";

// The bytes of a picture file; nullopt when there is no such file or it cannot be read.
std::optional<std::string> PictureBytes(const std::string& file) {
    // With an error code, a failed lookup counts as "no such file" instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::PathFromUtf8(file), error)) return std::nullopt;
    return platform::ReadFile(file);
}

// The file's place inside the folder, links followed, with "/" between its pieces; nullopt when it
// lies outside.
std::optional<std::string> PlaceInside(const std::filesystem::path& file,
                                       const std::filesystem::path& folder) {
    std::error_code error;
    // Both paths are resolved before they are compared, so a link or ".." cannot make an outside
    // file look inside. The weak form also accepts a missing file, which PictureBytes reports
    // later.
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) return std::nullopt;
    const auto relative = canonicalFile.lexically_relative(canonicalFolder);
    // Comparing whole path pieces matters: seen from liaotian/jpg, liaotian/jpg2/a.jpg is
    // "../jpg2/a.jpg" and is rejected, though a text prefix test would accept it. "." is the
    // folder itself.
    if (relative.empty() || *relative.begin() == ".." || relative == ".") return std::nullopt;
    const std::u8string place = relative.generic_u8string();
    return std::string(place.begin(), place.end());
}

SendOutcome Refused(std::string_view title, std::string text) {
    return SendOutcome{false, std::string(title), std::move(text), {}};
}

}  // namespace

// The paths keep their entities, so SendChat can find the same text in the body again. A picture
// used twice is listed twice, and an unclosed quote ends the search.
std::vector<std::string> LocalPictures(std::string_view body) {
    std::vector<std::string> paths;
    for (std::size_t at = body.find(kPictureStart); at != std::string_view::npos;
         at = body.find(kPictureStart, at)) {
        at += kPictureStart.size();
        const std::size_t end = body.find('"', at);
        if (end == std::string_view::npos) break;
        paths.emplace_back(body.substr(at, end - at));
        at = end + 1;
    }
    return paths;
}

std::string LocalPictureSource(std::string_view file) {
    if (file.starts_with('/')) file.remove_prefix(1);
    std::string source(kFileScheme);
    for (const char c : file) {
        const char* entity = core::html::EntityOf(c);
        source += entity ? std::string(entity) : std::string(1, c);
    }
    return source;
}

std::string FileOfLocalPicture(std::string_view picturePath) {
    std::string file = WithoutEntities(picturePath);
    // "file:///C:/..." names a Windows file by its drive; "file:///home/..." a POSIX one from the root.
    const bool drive = file.size() >= 2 && file[1] == ':' &&
                       ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
    return drive ? file : "/" + file;
}

std::optional<std::string> ChatPictureName(const ChatFolders& folders, const std::string& file) {
    const std::filesystem::path path = platform::PathFromUtf8(file);
    if (const auto place = PlaceInside(path, platform::PathFromUtf8(folders.Pictures())))
        return std::string(kPicturesFolder) + *place;
    if (const auto place = PlaceInside(path, platform::PathFromUtf8(folders.Emoticons())))
        return std::string(kEmoticonsFolder) + *place;
    return std::nullopt;
}

std::string UploadName(std::string_view agentName, std::string_view pictureName) {
    // The ending is added whatever the picture's own one is: emoticon 7 ends in
    // "liaotian/face/7.GIF.jpg".
    return core::ShortMd5(agentName) + std::string(pictureName) + ".jpg";
}

bool UploadAccepted(std::string_view reply) {
    return reply.ends_with("jpg");
}

SendOutcome SendChat(const Outgoing& message, const ChatFolders& folders, std::string& recipientId,
                     const Transport& transport) {
    std::string body = message.body;
    if (body.empty()) return Refused("错误", "聊天信息不能为空！");

    const std::optional<std::string> recipient = ResolveRecipient(message.recipientBox, recipientId);
    if (!recipient) return Refused("错误", "接收用户名非法！");
    // The caller's id changes here already, so it stays changed even if a later step refuses the
    // message.
    recipientId = *recipient;

    const std::vector<std::string> pictures = LocalPictures(body);
    if (pictures.size() > kMaxPictures) return Refused("错误", "一次最多只能使用2张图片！");
    // All names are settled before the first upload, so one picture from elsewhere stops the
    // message while nothing has left the machine. names[i] belongs to pictures[i].
    std::vector<std::string> names;
    for (const std::string& picture : pictures) {
        const std::string file = FileOfLocalPicture(picture);
        const std::optional<std::string> name = ChatPictureName(folders, file);
        if (!name) {
            return Refused("警告",
                           "只能发送聊天图片文件夹（liaotian/jpg）和表情文件夹（liaotian/face）中的图片，"
                           "这张图片不在其中，消息未发送：" +
                               file);
        }
        names.push_back(*name);
    }

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string& picture = pictures[i];
        const std::optional<std::string> bytes = PictureBytes(FileOfLocalPicture(picture));
        const std::string reply =
            bytes ? core::protocol::ReadAnswer(transport(core::protocol::UploadChatPicture(
                        message.baseAddress, UploadName(message.agentName, names[i]), *bytes)))
                  : std::string(kMissingPicture);
        if (!UploadAccepted(reply)) return Refused("警告", reply);
        // Putting the scheme back gives the address as the body spells it. One occurrence is
        // replaced per round, which suits a list that repeats a repeated picture.
        const std::string local = std::string(kFileScheme) + picture;
        if (const std::size_t at = body.find(local); at != std::string::npos)
            body.replace(at, local.size(), core::protocol::ChatPictureAddress(message.baseAddress, reply));
    }

    const std::string reply = core::protocol::ReadAnswer(
        transport(core::protocol::SendChatMessage(message.baseAddress, recipientId, body)));
    // Anything but exactly "OK" is a refusal, with the reply itself as the message shown.
    if (reply != "OK") return Refused("警告", reply);
    return SendOutcome{true, {}, {}, std::move(body)};
}

}  // namespace messaging
