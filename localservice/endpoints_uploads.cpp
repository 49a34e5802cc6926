/*
 * Stores the chat pictures agents send and serves them back, along with avatars that are drawn on
 * request. An upload is recognised by its leading bytes, named after the name the client gave, and
 * written under a temporary name before it is renamed into place. The reply is the stored name,
 * and the public chat route only opens names of that shape. Avatars do not use the folder:
 * AvatarGif draws them from the account's chat key.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/digest.h"
#include "localservice/endpoints.h"
#include "localservice/gif.h"
#include "localservice/store.h"

namespace localservice {

namespace {
constexpr std::size_t kPictureMaxBytes = 8u * 1024 * 1024;
constexpr std::size_t kNameMaxCharacters = 80;

std::filesystem::path ChatFolder(const Context& context) {
    return context.settings.uploadDir / "chat";
}
}  // namespace

void RemoveUploadedPictures(const Context& context) {
    // The error_code overload does not throw on a file system error, so a failed removal is passed
    // over. The next upload creates the folder again.
    std::error_code ignored;
    std::filesystem::remove_all(ChatFolder(context), ignored);
}

namespace {

bool IsSafeNameCharacter(char c) {
    // The cast matters: isalnum is undefined for negative values, which bytes above 0x7F become
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// The stored name of an upload: the last path piece of the given name, reduced to letters, digits,
// "_", "-" and ".", without leading dots, prefixed with a digest of the whole name so two folders'
// files of the same name do not meet, and ending in ".jpg".
std::string StoredName(std::string_view uploadName) {
    std::string_view base = uploadName;
    // Both kinds of slash separate, so "a\b/c.jpg" is reduced to "c.jpg".
    if (const std::size_t slash = base.find_last_of("/\\"); slash != std::string_view::npos) {
        base.remove_prefix(slash + 1);
    }
    std::string safe;
    for (const char c : base) {
        if (IsSafeNameCharacter(c)) safe += c;
    }
    while (!safe.empty() && safe.front() == '.') safe.erase(0, 1);
    // Cuts from the front to keep the extension: a name of 100 characters loses its first 20.
    if (safe.size() > kNameMaxCharacters) safe.erase(0, safe.size() - kNameMaxCharacters);
    // The prefix adds at most 9 characters and the extension 4, so the longest result is 80 + 9 +
    // 4 = 93, within the 96 that IsStoredName allows.
    std::string name = core::ShortMd5(uploadName).substr(0, 8) + "_" + safe;
    // A GIF gets this ending too: "a.gif" ends up as "a.gif.jpg" behind its prefix.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".jpg") != 0) name += ".jpg";
    return name;
}

bool IsJpeg(std::string_view data) {
    return data.starts_with("\xFF\xD8\xFF");
}

// Pictures of chat messages are JPEG files; emoticons travel as the GIF files they are.
bool IsPicture(std::string_view data) {
    return IsJpeg(data) || data.starts_with("GIF87a") || data.starts_with("GIF89a");
}

// A name as it may be asked for: exactly what StoredName can produce.
bool IsStoredName(std::string_view name) {
    // Slashes fail the character check, so a name cannot lead out of the chat folder. Refusing a
    // leading dot keeps unfinished ".part" files from being fetched.
    if (name.size() < 10 || name.size() > kNameMaxCharacters + 16 || name.front() == '.') return false;
    for (const char c : name) {
        if (!IsSafeNameCharacter(c)) return false;
    }
    return name.substr(name.size() - 4) == ".jpg";
}

Reply UploadChatPicture(Context& context, const Incoming& in) {
    const auto& http = in.http;
    // The name arrives as the content of its own form part, "Filename", not as the file name
    // attribute of "filedata".
    if (!http.has_file("Filename") || !http.has_file("filedata")) return Text("上传失败：缺少文件");
    const std::string uploadName = http.get_file_value("Filename").content;
    const std::string data = http.get_file_value("filedata").content;
    if (uploadName.empty()) return Text("上传失败：缺少文件名");
    if (data.empty()) return Text("上传失败：文件为空");
    if (data.size() > kPictureMaxBytes) return Text("上传失败：图片不能超过8MB");
    if (!IsPicture(data)) return Text("上传失败：只能上传jpg图片或表情");

    const std::filesystem::path folder = ChatFolder(context);
    std::filesystem::create_directories(folder);
    const std::string name = StoredName(uploadName);
    const std::filesystem::path target = folder / name;
    // Lies in the same folder as the target, so the rename stays within one file system and
    // readers do not meet a half-written picture under the final name.
    const std::filesystem::path partial = folder / ("." + name + ".part");
    {
        // The enclosing block ends the stream's life, so the file is flushed and closed before the
        // rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) return Text("上传失败：服务器存储错误");
    }
    std::filesystem::rename(partial, target);
    return Text(name);
}

Reply ChatPicture(Context& context, const Incoming& in) {
    const std::string name = in.http.matches[1];
    if (!IsStoredName(name)) return NotFound();
    std::ifstream file(ChatFolder(context) / name, std::ios::binary);
    if (!file) return NotFound();
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string data = bytes.str();
    // The type is read from the bytes, because a stored GIF carries the ".jpg" ending as well.
    return Bytes(data, IsJpeg(data) ? "image/jpeg" : "image/gif");
}

Reply Avatar(Context& context, const Incoming& in) {
    const auto account = FindAccountByChatKey(context.db, std::string(in.http.matches[1]));
    if (!account || !account->hasAvatar) return NotFound();
    return Bytes(AvatarGif(account->chatKey), "image/gif");
}
}  // namespace

void AddUploadPages(Router& router) {
    const std::string base(kUploadPages);
    router.Post(base + "upchat.asp", Access::Agent, UploadChatPicture);
    router.GetMatching(base + "chat/([^/]+)", Access::Public, ChatPicture);
    router.GetMatching(base + "upload/([0-9a-f]{16})\\.gif", Access::Public, Avatar);
}

}  // namespace localservice
