#include "core/protocol/messaging_endpoints.h"

#include "core/gbk.h"
#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

using namespace parts;

namespace {

// A file name inside the quotes of a part's header: a quote, CR or LF in it would end the name or
// the header line, so they travel as %22, %0D and %0A, as browsers send them.
std::string QuotedFileName(std::string_view gbkName) {
    std::string quoted;
    quoted.reserve(gbkName.size());
    for (const char c : gbkName) {
        quoted += c == '"' ? "%22" : c == '\r' ? "%0D" : c == '\n' ? "%0A" : std::string(1, c);
    }
    return quoted;
}

}  // namespace

Call MessageList(std::string_view base, int page) {
    return Get(Join(base, kAgent, "dxx.asp"), Form().AddNumber("page", page));
}

Call MessageContent(std::string_view base, std::string_view time, std::string_view number) {
    return Get(Join(base, kAgent, "dxxnr.asp"), Form().Add("history_time", time).Add("bianhao", number));
}

Call NextUnreadMessage(std::string_view base) {
    return Get(Join(base, kAgent, "dqxx.asp?page=1&" + VersionQuery()));
}

Call SendChatMessage(std::string_view base, std::string_view recipientId, std::string_view html) {
    return Change(
        Post(Join(base, kAgent, "send_message.asp"),
             Form().Add("duixiang_md5", recipientId).AddEncoded("news_text", EncodeEveryByte(html))));
}

Call UploadChatPicture(std::string_view base, std::string_view uploadName, std::string_view jpegBytes) {
    const std::string delimiter = "--" + std::string(kUploadBoundary);
    const std::string name = Utf8ToGbk(uploadName);
    std::string body;
    body.reserve(jpegBytes.size() + name.size() * 2 + 400);
    body.append(delimiter).append("\r\n");
    body.append("Content-Disposition: form-data; name=\"Filename\"\r\n");
    body.append("\r\n");
    body.append(name).append("\r\n");
    body.append(delimiter).append("\r\n");
    body.append("Content-Disposition: form-data; name=\"filedata\"; filename=\"")
        .append(QuotedFileName(name))
        .append("\"\r\n");
    body.append("Content-Type: application/octet-stream\r\n");
    body.append("\r\n");
    body.append(jpegBytes).append("\r\n");
    body.append(delimiter).append("--\r\n");

    Call call;
    call.address = Join(base, kUpload, "upchat.asp");
    call.method = http::Method::Post;
    // The service expects the header line exactly so, blank at the end included.
    call.extraHeaders = "Content-Type: multipart/form-data; boundary=" + std::string(kUploadBoundary) + " ";
    call.byteBody = std::move(body);
    call.changes = true;
    return call;
}

std::string ChatPictureAddress(std::string_view base, std::string_view storedName) {
    return Join(base, kUpload, "chat/" + std::string(storedName));
}

}  // namespace core::protocol
