// Fetches one address through the client's request routine and prints what came back: "status N",
// then "error TEXT" (empty text when the exchange completed), then the body. The TLS tests run it
// where a test certificate is trusted.
#include <cstdio>

#include "core/http/request.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: https_fetch ADDRESS\n");
        return 2;
    }
    const core::http::Response response = core::http::Perform(argv[1]);
    std::printf("status %ld\nerror %s\n%s", response.status, response.error.c_str(), response.body.c_str());
    return 0;
}
