// The picture upload's multipart body: whatever the name and the bytes, a reader of the form finds
// the two parts, the name and the bytes as given.
#include "core/gbk.h"
#include "core/protocol/messaging_endpoints.h"
#include "fuzz_input.h"

using core::protocol::kUploadBoundary;

namespace {

// The value of `parameter="..."` in a header line, read as a form reader reads it: up to the next
// quote.
std::optional<std::string_view> Parameter(std::string_view line, std::string_view parameter) {
    const std::string marker = "; " + std::string(parameter) + "=\"";
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + marker.size();
    const std::size_t end = line.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return line.substr(start, end - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    const std::string_view name = fields.Next();
    const std::string_view picture = fields.Rest();
    const core::protocol::Call call = core::protocol::UploadChatPicture("http://svc.test/", name, picture);
    const std::string& body = call.byteBody;
    const std::string delimiter = "--" + std::string(kUploadBoundary);
    const std::string gbkName = core::Utf8ToGbk(name);

    fuzz::Check(body.starts_with(delimiter + "\r\n"), "the body starts with the delimiter");
    fuzz::Check(body.ends_with("\r\n" + delimiter + "--\r\n"), "the body ends with the last delimiter");
    // A reader splits at CR LF + delimiter: the name and the bytes must not hold one.
    const std::string split = "\r\n" + delimiter;
    if (gbkName.find(split) != std::string::npos || picture.find(split) != std::string_view::npos ||
        ("\r\n" + gbkName).find(split) != std::string::npos) {
        return 0;
    }
    const std::size_t second = body.find(split);
    fuzz::Check(second != std::string::npos, "two parts");
    const std::string_view first(body.data() + delimiter.size() + 2, second - delimiter.size() - 2);
    fuzz::Check(first == "Content-Disposition: form-data; name=\"Filename\"\r\n\r\n" + gbkName,
                "the name part");

    const std::string_view rest = std::string_view(body).substr(second + split.size() + 2);
    const std::size_t headEnd = rest.find("\r\n\r\n");
    fuzz::Check(headEnd != std::string_view::npos, "the file part has a head");
    const std::string_view head = rest.substr(0, headEnd);
    fuzz::Check(head.find("\r\n") == head.rfind("\r\n") && head.find("\r\n") != std::string_view::npos,
                "the file part's head is two lines");
    fuzz::Check(Parameter(head, "name") == std::string_view("filedata"), "the file part is filedata");
    // The file name travels with its quote, CR and LF escaped as %22, %0D and %0A.
    std::string quoted;
    for (const char c : gbkName)
        quoted += c == '"' ? "%22" : c == '\r' ? "%0D" : c == '\n' ? "%0A" : std::string(1, c);
    fuzz::Check(Parameter(head, "filename") == std::string_view(quoted), "the file part has its file name");
    const std::string_view bytes = rest.substr(headEnd + 4, rest.size() - headEnd - 4 - split.size() - 4);
    fuzz::Check(bytes == picture, "the bytes as given");
    return 0;
}
