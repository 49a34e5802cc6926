#pragma once
// Where a picture of a shown message comes from, and whether it may be fetched.
#include <string>
#include <string_view>

namespace messaging {

enum class PictureKind {
    Service,   // a stored picture of the service's own picture folders: fetched off the
               // user-interface thread, without following redirects
    Emoticon,  // .../face/N.GIF on the sender's disk: our own liaotian/face/N.GIF
    Other,     // anything else (another host, another folder of the service, another machine's
               // file, an unknown scheme): never fetched, shown as a placeholder with its address
};

struct PictureSource {
    PictureKind kind = PictureKind::Other;
    int emoticon = 0;  // 1 to 99 for an emoticon
};

// `base`: the service base address ("" in the composer: nothing is fetched there).
//
// A picture request carries the agent's session cookie, and a picture on any host tells that host
// when the agent reads his mail and from where, or makes the client call into his network for
// whoever writes to him. So only the service's picture folders are fetched: the base's scheme,
// host and port exactly, then its path and soft/lnl/lnl/lnlupload/chat/ or .../upload/ and one
// stored name (letters, digits, "_", "-", "." and no leading "."), with no query, no user and no
// percent sign. A backslash, an encoded byte or a dot segment, however spelled, is refused: once
// normalised on the way it could lead out of the folder into a page of the service.
PictureSource ClassifyPicture(std::string_view source, std::string_view base = {});

}  // namespace messaging
