#include "core/protocol/endpoints.h"

#include "core/digest.h"
#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

const std::string& parts::VersionQuery() {
    static const std::string query = "verson=" + std::string(kClientVersion);
    return query;
}

using namespace parts;

Call Login(std::string_view base, std::string_view account, std::string_view password) {
    return LoginWithDigest(base, account, Md5Hex(password));
}

Call LoginWithDigest(std::string_view base, std::string_view account, std::string_view passwordDigest) {
    return Post(Join(base, kAgent, "login.asp?" + VersionQuery()),
                Form().Add("username", account).AddEncoded("password", passwordDigest));
}

// The key becomes part of the path rather than a form value, so it is encoded here before the
// extension is added.
Call Avatar(std::string_view base, std::string_view key) {
    return Get(Join(base, kUpload, "upload/" + EncodeValue(key) + ".gif"));
}

std::string DownloadPageAddress(std::string_view base) {
    return Join(base, "", "list.asp?classid=26");
}

}  // namespace core::protocol
