// Cookies: those a reply's head sets, and sent cookies merged with received ones.
#include <set>

#include "core/ascii_text.h"
#include "core/http/request.h"
#include "fuzz_input.h"

// Cuts the input into three fields: the first is only parsed, its result dropped, while the other
// two are merged and the result is split into items to check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    const std::string_view head = fields.Next();
    const std::string_view sent = fields.Next();
    const std::string_view received = fields.Next();

    (void)core::http::ExtractSetCookies(head);
    const std::string merged = core::http::MergeCookies(sent, received);
    std::set<std::string_view> items;
    for (const std::string_view item : core::Split(merged, "; ")) {
        fuzz::Check(!item.ends_with("=deleted"), "deleted cookies go");
        // Whole items are compared, not names: a second "a=1" fails, but "a=1" beside "a=2"
        // passes.
        fuzz::Check(items.insert(item).second, "no item twice");
    }
    return 0;
}
