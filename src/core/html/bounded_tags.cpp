/*
 * Copies a page tag by tag and leaves out the tags that exceed the bounds, keeping the text around
 * them. ReadTag finds where a tag ends and counts its names, NameOf supplies the name for the
 * stack of open elements, and the main loop decides whether the tag is copied. Throughout, `at`
 * marks the first byte not yet dealt with, so leaving the loop early hands the rest to the final
 * append.
 */
#include "core/html/bounded_tags.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/ascii_text.h"

namespace core::html {
namespace {

// Elements that never stay open.
constexpr std::array<std::string_view, 16> kVoid = {"area",  "base",   "br",    "col",    "embed", "hr",
                                                    "image", "img",    "input", "keygen", "link",  "meta",
                                                    "param", "source", "track", "wbr"};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct Tag {
    std::size_t end = std::string_view::npos;  // past its ">"; npos when the page ends inside it
    int words = 0;                             // its name and its attributes' names
};

// The tag starting at `at` ("<" and a letter, or "</"). A quote opens a value only after "=", and
// a name starts after a blank, "/" or a quoted value, as in the parser.
Tag ReadTag(std::string_view html, std::size_t at) {
    Tag tag;
    bool afterEquals = false, inWord = false;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (afterEquals && (c == '"' || c == '\'')) {
            const std::size_t close = html.find(c, i + 1);
            if (close == std::string_view::npos) return tag;
            // Jumping to the closing quote keeps a ">" inside the value from ending the tag.
            i = close;
            afterEquals = inWord = false;
            continue;
        }
        if (IsBlank(c) || c == '/') {
            // afterEquals stays set across blanks, so in "href = x" the x is still read as a
            // value.
            inWord = false;
        } else if (c == '=') {
            afterEquals = true;
        } else {
            // An unquoted value is not counted, but it does set inWord so that its later
            // characters start no name: "<a href=x>" has two words, a and href.
            if (!inWord && !afterEquals) ++tag.words;
            inWord = true;
            afterEquals = false;
        }
    }
    return tag;
}

std::string NameOf(std::string_view tag) {
    std::size_t end = 0;
    while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '/' && tag[end] != '>') ++end;
    // Lower case lets "</b>" close "<B>".
    return core::AsciiLower(tag.substr(0, end));
}

}  // namespace

std::string BoundedTags(std::string_view html, const TagBounds& bounds) {
    std::string out;
    // Enough for the whole result, since the loop only copies or leaves out input.
    out.reserve(html.size());
    std::vector<std::string> open;
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t lt = html.find('<', at);
        if (lt == std::string_view::npos || lt + 1 >= html.size()) break;
        out.append(html.substr(at, lt - at));
        at = lt;
        if (html.substr(lt).starts_with("<!--")) {
            const std::size_t close = html.find("-->", lt + 4);
            if (close == std::string_view::npos) break;
            out.append(html.substr(lt, close + 3 - lt));
            at = close + 3;
            continue;
        }
        const bool closing = html[lt + 1] == '/';
        const std::size_t nameAt = lt + (closing ? 2 : 1);
        if (nameAt >= html.size() || !IsLetter(html[nameAt])) {
            // A "<" that starts no tag, as in "1 < 2" or "<!DOCTYPE", is copied alone and scanning
            // resumes right after it.
            out += '<';
            ++at;
            continue;
        }
        const Tag read = ReadTag(html, lt);
        if (read.end == std::string_view::npos) break;
        const std::size_t end = read.end;
        const std::string name = NameOf(html.substr(nameAt, end - nameAt));
        // One word is the element's own name: with maxAttributes 32, 33 words still pass. Moving
        // `at` without appending is what leaves the tag out.
        if (end - lt > bounds.maxTagBytes || read.words > bounds.maxAttributes + 1) {
            at = end;
            continue;
        }
        if (closing) {
            // An end tag that does not match is still copied; only the count stays as it was.
            if (!open.empty() && open.back() == name) open.pop_back();
        } else if (std::find(kVoid.begin(), kVoid.end(), name) == kVoid.end()) {
            // With maxOpen 2, a third nested start tag is left out while void elements such as
            // "br" still pass, as they never take a place on the stack.
            if (static_cast<int>(open.size()) >= bounds.maxOpen) {
                at = end;
                continue;
            }
            open.push_back(name);
        }
        out.append(html.substr(lt, end - lt));
        at = end;
    }
    // Takes what remains after the last "<", or from an unfinished comment or tag on; it is empty
    // when the loop ran to the end.
    out.append(html.substr(at));
    return out;
}

}  // namespace core::html
