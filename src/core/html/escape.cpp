#include "core/html/escape.h"

namespace core::html {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

}  // namespace

const char* EntityOf(char c) {
    for (const auto& [character, entity] : kEntities)
        if (c == character) return entity;
    return nullptr;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at).starts_with(kNoBreakSpace)) {
            out += "&nbsp;";
            ++at;
        } else if (const char* entity = EntityOf(text[at])) {
            out += entity;
        } else {
            out += text[at];
        }
    }
    return out;
}

}  // namespace core::html
