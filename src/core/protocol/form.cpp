/*
 * Turns values into form text: UTF-8 is converted to GBK, the bytes are percent-encoded, and the
 * items are joined as key=value. Both public encoders share one loop and differ only in the test
 * for bytes that stay bare.
 */
#include "core/protocol/form.h"

#include "core/gbk.h"
#include "core/hex.h"

namespace core::protocol {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// A GBK trail byte can fall in the ASCII letter range and then stays bare: the pair 0x81 0x41
// becomes "%81A" with IsUnreserved.
template <typename KeepAsIs>
std::string Encode(std::string_view utf8, KeepAsIs keepAsIs) {
    const std::string gbk = Utf8ToGbk(utf8);
    std::string out;
    out.reserve(gbk.size() * 3);
    for (const char ch : gbk) {
        const auto c = static_cast<unsigned char>(ch);
        if (keepAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            AppendHexByte(out, c, HexCase::Upper);
        }
    }
    return out;
}

}  // namespace

std::string EncodeValue(std::string_view utf8) {
    return Encode(utf8, IsUnreserved);
}

std::string EncodeEveryByte(std::string_view utf8) {
    return Encode(utf8, [](unsigned char) { return false; });
}

Form Form::WithLeadingAmpersand() {
    Form form;
    form.separatorDue_ = true;
    return form;
}

Form& Form::Add(std::string_view key, std::string_view utf8Value) {
    return AddEncoded(key, EncodeValue(utf8Value));
}

Form& Form::AddNumber(std::string_view key, long long value) {
    return AddEncoded(key, std::to_string(value));
}

Form& Form::AddEncoded(std::string_view key, std::string_view encodedValue) {
    // The flag decides on "&", not whether the text is empty, so a form from WithLeadingAmpersand
    // gives "&a=1" for its first item. Keys go in unencoded.
    if (separatorDue_) text_ += '&';
    separatorDue_ = true;
    text_.append(key).append("=").append(encodedValue);
    return *this;
}

}  // namespace core::protocol
