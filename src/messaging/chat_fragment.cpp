#include "messaging/chat_fragment.h"

#include <cstdio>

namespace messaging {
namespace {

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
    if (style.face.empty() && style.size == 0 && !style.rgb) return {};
    std::string tag = "<FONT";
    if (!style.face.empty()) tag += " face=\"" + EscapeText(style.face, false) + "\"";
    if (style.size != 0) tag += " size=\"" + std::to_string(style.size) + "\"";
    if (style.rgb) {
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

}  // namespace

std::string EscapeText(std::string_view text, bool afterBlank) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case ' ':
                out += afterBlank ? "&nbsp;" : " ";
                break;
            default:
                out += c;
        }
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
