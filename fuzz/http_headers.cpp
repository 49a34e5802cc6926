// The request's header text: names normalised, the default lines added, the user agent read.
#include "core/ascii_text.h"
#include "core/http/header_text.h"
#include "core/http/request.h"
#include "fuzz_input.h"

// Cuts the input into a method byte, an address and header text, in that order, and gives the text
// to three functions in turn. Normalising must be idempotent, completing must keep the given text
// as a prefix, and the extracted agent must hold no CRLF. The first broken property ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    // 8 is no method of the enum: CompleteHeaders must cope with it too.
    const auto method = static_cast<core::http::Method>(fields.NextByte() % 9);
    const std::string_view address = fields.Next();
    const std::string_view text = fields.Next();

    const std::string normalised = core::http::NormaliseHeaderNames(text);
    fuzz::Check(core::http::NormaliseHeaderNames(normalised) == normalised,
                "normalising twice changes nothing");
    for (const std::string_view line : core::Split(normalised, "\r\n")) {
        fuzz::Check(line.find(':') != std::string_view::npos || normalised.empty(), "every line has a name");
    }
    const std::string completed = core::http::CompleteHeaders(std::string(text), method, address);
    // The search ignores case, so a name already in the given text satisfies it as well as an
    // added line does.
    for (const char* name : {"Accept:", "Referer:", "Accept-Language:"}) {
        fuzz::Check(core::ContainsNoCase(completed, name), "the default lines are there");
    }
    fuzz::Check(completed.starts_with(text) || text.empty(), "the given lines come first");
    const std::string agent = core::http::detail::UserAgentOf(text);
    fuzz::Check(agent.find("\r\n") == std::string::npos, "the agent is one line");
    return 0;
}
