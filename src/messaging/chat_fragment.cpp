/*
 * Turns the composer's pieces into one HTML fragment. ComposeFragment walks the pieces in order
 * and carries a flag between them: whether the text so far ends in a blank or a line has just
 * begun. StyledText wraps a text piece in its tags and passes the flag to EscapeText, which
 * decides from it how a blank is written. Non-ASCII text goes through Character, one UTF-8
 * sequence at a time.
 */
#include "messaging/chat_fragment.h"

#include <algorithm>
#include <cstdio>

#include "core/gbk.h"
#include "core/html/escape.h"

namespace messaging {
namespace {

// Line breaks alone do not count as content, but a no-break space does, since it is not in the set
// of blanks tested here.
bool HasContent(const std::vector<ComposedPiece>& pieces) {
    for (const ComposedPiece& piece : pieces) {
        if (piece.kind == ComposedPiece::Kind::Picture) return true;
        if (piece.kind == ComposedPiece::Kind::Text &&
            piece.text.find_first_not_of(" \t\r\n") != std::string::npos)
            return true;
    }
    return false;
}

std::string FontOpening(const TextStyle& style) {
    // An empty result also tells StyledText to leave out the closing FONT tag.
    if (style.face.empty() && style.size == 0 && !style.rgb) return {};
    std::string tag = "<FONT";
    if (!style.face.empty()) tag += " face=\"" + EscapeText(style.face, false) + "\"";
    if (style.size != 0) tag += " size=\"" + std::to_string(style.size) + "\"";
    if (style.rgb) {
        // Room for "#", six hex digits and the terminator; the mask below keeps the number to six
        // digits.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(*style.rgb & 0xFFFFFF));
        tag += " color=\"" + std::string(colour) + "\"";
    }
    return tag + ">";
}

std::string StyledText(const ComposedPiece& piece, bool afterBlank) {
    const TextStyle& style = piece.style;
    const std::string font = FontOpening(style);
    std::string out = font;
    if (style.bold) out += "<STRONG>";
    if (style.italic) out += "<EM>";
    if (style.underline) out += "<U>";
    out += EscapeText(piece.text, afterBlank);
    if (style.underline) out += "</U>";
    if (style.italic) out += "</EM>";
    if (style.bold) out += "</STRONG>";
    if (!font.empty()) out += "</FONT>";
    return out;
}

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A character GBK cannot hold travels as a numeric reference instead of turning into "?".
std::string Character(std::string_view sequence) {
    const std::string gbk = core::Utf8ToGbk(sequence);
    // "?" marks a failed conversion, except for a single byte, which may be a real question mark
    // and is returned unchanged.
    if (gbk != "?" || sequence.size() == 1) return std::string(sequence);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]) & 0x3Fu; };
    const auto lead = static_cast<unsigned char>(sequence[0]);
    unsigned codePoint = 0;
    // The payload bits are joined by hand: ¥ is C2 A5, so (2 << 6) | 0x25 = 165, written as
    // "&#165;".
    if (sequence.size() == 2) codePoint = ((lead & 0x1Fu) << 6) | byte(1);
    if (sequence.size() == 3) codePoint = ((lead & 0x0Fu) << 12) | (byte(1) << 6) | byte(2);
    if (sequence.size() == 4) codePoint = ((lead & 0x07u) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    return "&#" + std::to_string(codePoint) + ";";
}

}  // namespace

std::string WithoutEntities(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [character, entity] : core::html::kEntities) {
            if (text.substr(at).starts_with(entity)) {
                out += character;
                // Scanning resumes behind the entity, so a result is not decoded twice: "&amp;lt;"
                // becomes "&lt;", not "<".
                at += std::string_view(entity).size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

std::string EscapeText(std::string_view text, bool afterBlank) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0x80) {
            // The minimum keeps the step inside the text when the last sequence is cut short.
            const std::size_t length = std::min(SequenceLength(lead), text.size() - at);
            out += Character(text.substr(at, length));
            at += length;
            afterBlank = false;
            continue;
        }
        const char c = text[at++];
        if (const char* entity = core::html::EntityOf(c))
            out += entity;
        else if (c == ' ')
            out += afterBlank ? "&nbsp;" : " ";
        else
            out += c;
        // A blank written as &nbsp; still counts as a blank, so "a", three blanks and "b" give "a
        // &nbsp;&nbsp;b".
        afterBlank = c == ' ';
    }
    return out;
}

std::string ComposeFragment(const std::vector<ComposedPiece>& pieces) {
    if (!HasContent(pieces)) return {};
    std::string out;
    bool afterBlank = true;  // a line's first blank would be lost as well
    for (const ComposedPiece& piece : pieces) {
        switch (piece.kind) {
            case ComposedPiece::Kind::Text:
                // An empty piece leaves the flag as it was; it must be skipped, because back() on
                // an empty string is undefined.
                if (piece.text.empty()) continue;
                out += StyledText(piece, afterBlank);
                afterBlank = piece.text.back() == ' ';
                break;
            case ComposedPiece::Kind::Picture:
                out += "<IMG src=\"" + piece.text + "\">";
                afterBlank = false;
                break;
            case ComposedPiece::Kind::LineBreak:
                out += "<BR>";
                afterBlank = true;
                break;
        }
    }
    return out;
}

}  // namespace messaging
