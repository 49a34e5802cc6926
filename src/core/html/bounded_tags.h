#pragma once
// Bounds on the tags the parser is given, set before it parses, since its time grows with the
// square of some of them: with the depth of open elements for each tag (a page of 64 KiB of
// "<div>" takes the parser 300 ms, and its tree is freed by recursion, so a page nested a hundred
// thousand deep overflows the stack), and with the attributes of a tag (30,000 in one tag: 2.6 s).
// The page is read as a sequence of tags; a start tag that would leave more than `maxOpen`
// elements open, and a tag longer than `maxTagBytes` or with more than `maxAttributes`, are left out. An end
// tag closes only the element opened last, when it names it: a misnested end tag may leave more open in the
// parser than is counted, never less.
#include <cstddef>
#include <string>
#include <string_view>

namespace core::html {

struct TagBounds {
    int maxOpen = 0;
    std::size_t maxTagBytes = 0;
    int maxAttributes = 0;
};

std::string BoundedTags(std::string_view html, const TagBounds& bounds);

}  // namespace core::html
