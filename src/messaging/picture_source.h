#pragma once
// Where a picture of a shown message comes from.
#include <string>
#include <string_view>

namespace messaging {

enum class PictureKind {
    Web,       // http or https: fetched off the user-interface thread
    Emoticon,  // .../face/N.GIF on the sender's disk: our own liaotian/face/N.GIF
    Other,     // anything else (another machine's file, an unknown scheme, a page of the
               // service that is not a stored picture): not shown
};

struct PictureSource {
    PictureKind kind = PictureKind::Other;
    int emoticon = 0;  // 1 to 99 for an emoticon
};

// `base`: the service base address. An address on the service's host is fetched only from its
// picture folders (soft/lnl/lnl/lnlupload/...): the request carries the agent's session, and a
// picture address in a message must not make it call a page of the service (one GET marks the
// newest unread message read). Pictures on other hosts get no session cookie.
PictureSource ClassifyPicture(std::string_view source, std::string_view base = {});

// The host of an address, in lower case ("" when it has none).
std::string HostOf(std::string_view address);

}  // namespace messaging
