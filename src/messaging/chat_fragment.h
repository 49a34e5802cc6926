#pragma once
// The HTML fragment a composed message travels as: what the service stores and every client
// shows. Formatting is written as font tags (face, size 1-7, color) with STRONG, EM and U inside,
// pictures as <IMG src="...">, line ends as <BR>.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace messaging {

struct TextStyle {
    std::string face;                  // empty: the page's font
    int size = 0;                      // HTML size 1-7; 0: the page's size
    std::optional<std::uint32_t> rgb;  // 0xRRGGBB; none: the page's colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TextStyle&) const = default;
};

struct ComposedPiece {
    enum class Kind { Text, Picture, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // Text: the plain text; Picture: the src as written (already escaped)
    TextStyle style;
};

// The fragment; empty when the pieces hold no picture and no text other than blanks.
std::string ComposeFragment(const std::vector<ComposedPiece>& pieces);

// The entities of core::html::kEntities back to their characters (other text as it is).
std::string WithoutEntities(std::string_view text);

// HTML text escaping: "&", "<", ">", "\"" as entities; a blank after a blank (`afterBlank`: the
// text follows a blank or starts a line) as &nbsp;, so the agent's spacing survives; a character GBK
// cannot hold (😀, ¥) as a numeric reference, since the message travels as GBK.
std::string EscapeText(std::string_view text, bool afterBlank);

}  // namespace messaging
