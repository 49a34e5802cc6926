// Form bodies and query values: pairs of key and value. Whatever a value holds, the body decodes to
// exactly the pairs given: no value adds, splits or renames a parameter.
#include <optional>
#include <vector>

#include "core/gbk.h"
#include "core/protocol/form.h"
#include "fuzz_input.h"

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// As a form decoder does it; nullopt on a "%" not followed by two hex digits (the encoder's are
// uppercase) and on any byte the encoder should have escaped.
std::optional<std::string> Decode(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            if (i + 2 >= encoded.size() || Hex(encoded[i + 1]) < 0 || Hex(encoded[i + 2]) < 0)
                return std::nullopt;
            out += static_cast<char>(Hex(encoded[i + 1]) * 16 + Hex(encoded[i + 2]));
            i += 2;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   std::string_view("-_.~").find(c) != std::string_view::npos) {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    const bool leadingAmpersand = fields.NextByte() & 1;
    core::protocol::Form form =
        leadingAmpersand ? core::protocol::Form::WithLeadingAmpersand() : core::protocol::Form();
    std::vector<std::pair<std::string, std::string>> given;
    for (int i = 0; i < 8 && !fields.Rest().empty(); ++i) {
        const std::string key = "k" + std::to_string(i);
        const std::string_view value = fields.Next();
        form.Add(key, value);
        given.emplace_back(key, core::Utf8ToGbk(value));
        const std::string every = core::protocol::EncodeEveryByte(value);
        fuzz::Check(every.size() == core::Utf8ToGbk(value).size() * 3, "every byte as %XX");
        fuzz::Check(Decode(every) == core::Utf8ToGbk(value), "every-byte text decodes to the GBK bytes");
    }

    std::string_view body = form.text();
    if (leadingAmpersand && !given.empty()) {
        fuzz::Check(body.starts_with('&'), "the body starts with &");
        body.remove_prefix(1);
    }
    std::size_t item = 0;
    while (!body.empty() || item < given.size()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        fuzz::Check(item < given.size(), "no more parameters than given");
        const std::size_t equals = pair.find('=');
        fuzz::Check(equals != std::string_view::npos, "every item is key=value");
        fuzz::Check(pair.substr(0, equals) == given[item].first, "keys in order");
        fuzz::Check(Decode(pair.substr(equals + 1)) == given[item].second,
                    "values decode to their GBK bytes");
        ++item;
        if (amp == std::string_view::npos) break;
    }
    fuzz::Check(item == given.size(), "as many parameters as given");
    return 0;
}
