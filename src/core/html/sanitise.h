#pragma once
// The one sanitiser for HTML that a peer agent or the service writes: parsed as a browser parses
// it (gumbo, the HTML5 algorithm), walked against the allow-list of allow_list.h within its depth
// and picture caps, and written back as well-formed HTML with every text and attribute value
// escaped. Rich text sees nothing else: no scripts, style sheets, tables, forms, frames, event
// attributes, or links other than web links.
#include <string>
#include <string_view>

namespace core::html {

// A page or a fragment, UTF-8 (malformed bytes become U+FFFD), in; a page
// "<html><body>...</body></html>" out. Sanitising the result again gives the result.
std::string Sanitise(std::string_view html);

}  // namespace core::html
