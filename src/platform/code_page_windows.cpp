#include <windows.h>

#include <algorithm>

#include "platform/code_page.h"

namespace platform {

struct CodePageConverter::State {
    UINT to;
    UINT from;
};

namespace {

constexpr UINT kGbk = 936;

UINT Windows(CodePage page) {
    switch (page) {
        case CodePage::Utf8:
            return CP_UTF8;
        case CodePage::Gbk:
            return kGbk;
        case CodePage::FileNames:
            break;
    }
    // msvcrt's narrow file calls take the ANSI code page (CP_UTF8 where the system is set to
    // UTF-8) unless the program chose the OEM one.
    return AreFileApisANSI() ? GetACP() : GetOEMCP();
}

// The length of the character `text` starts with in code page `page`: a UTF-8 sequence by its
// lead byte, a lead byte of a double-byte code page (GBK's 0x81 to 0xFE) with its trail byte. At
// least 1, at most what is there.
std::size_t CharacterLength(UINT page, std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (page == CP_UTF8) {
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
    } else if (IsDBCSLeadByteEx(page, lead)) {
        length = 2;
    }
    return std::min(length, text.size());
}

// `text` in `from` as UTF-16; false when it holds a sequence that is no character there.
bool ToWide(UINT from, std::string_view text, std::wstring& wide) {
    if (text.empty()) {
        wide.clear();
        return true;
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) == length;
}

// UTF-16 in `to`, appended to `out` at `used`; false when a character has no place in `to` (no
// "best fit" stand-in: a character GBK lacks is refused, not turned into a look-alike).
bool FromWide(UINT to, const std::wstring& wide, std::string& out, std::size_t& used) {
    if (wide.empty()) return true;
    const int size = static_cast<int>(wide.size());
    BOOL defaulted = FALSE;
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL* usedDefault = to == CP_UTF8 ? nullptr : &defaulted;
    const int length = WideCharToMultiByte(to, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    if (length <= 0 || defaulted) return false;
    if (out.size() < used + static_cast<std::size_t>(length))
        out.resize(used + static_cast<std::size_t>(length));
    if (WideCharToMultiByte(to, flags, wide.data(), size, out.data() + used, length, nullptr, usedDefault) !=
            length ||
        defaulted)
        return false;
    used += static_cast<std::size_t>(length);
    return true;
}

bool ConvertWhole(UINT to, UINT from, std::string_view text, std::string& out, std::size_t& used) {
    std::wstring wide;
    const std::size_t before = used;
    if (!ToWide(from, text, wide) || !FromWide(to, wide, out, used)) return false;
    if (to == CP_UTF8) return true;
    // GBK holds a character only if it also reads back as that character: the tables of some
    // systems write a few private-use characters to bytes they do not read (U+F8F5 as 0xFF).
    std::wstring back;
    if (ToWide(to, std::string_view(out).substr(before, used - before), back) && back == wide) return true;
    used = before;
    return false;
}

}  // namespace

CodePageConverter::CodePageConverter(CodePage to, CodePage from)
    : state_(new State{Windows(to), Windows(from)}) {
    if (!IsValidCodePage(kGbk)) state_.reset();
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::Convert(std::string_view& in, std::string& out, std::size_t& used) const {
    // The whole text at once, the usual case; where that fails, character by character up to the
    // first that does not convert.
    std::size_t whole = used;
    if (ConvertWhole(state_->to, state_->from, in, out, whole)) {
        used = whole;
        in.remove_prefix(in.size());
        return true;
    }
    while (!in.empty()) {
        const std::size_t length = CharacterLength(state_->from, in);
        if (!ConvertWhole(state_->to, state_->from, in.substr(0, length), out, used)) return false;
        in.remove_prefix(length);
    }
    return true;
}

}  // namespace platform
