#pragma once
// Form bodies and query values. Values are given as UTF-8 and travel as their GBK bytes,
// percent-encoded, so a value holding "&", "=", "%" or "+" stays one value.
#include <string>
#include <string_view>

namespace core::protocol {

// Percent-encodes the GBK bytes of a UTF-8 text: letters, digits and "-_.~" stay, every other
// byte becomes "%XX" (uppercase hex).
std::string EncodeValue(std::string_view utf8);

// Every GBK byte of the text as "%XX", letters and digits included (the message body encoding).
std::string EncodeEveryByte(std::string_view utf8);

// key=value items joined by "&", in the order added.
class Form {
  public:
    // A body that starts with "&" (one endpoint's body does).
    static Form WithLeadingAmpersand();

    Form& Add(std::string_view key, std::string_view utf8Value);
    Form& AddNumber(std::string_view key, long long value);
    // A value that is already encoded (or plain ASCII that needs no encoding).
    Form& AddEncoded(std::string_view key, std::string_view encodedValue);

    const std::string& text() const { return text_; }

  private:
    std::string text_;
    bool separatorDue_ = false;
};

}  // namespace core::protocol
