// The HTML sanitiser: any bytes in; the page out is UTF-8, parses (gumbo) to only allowed elements
// within the depth and picture caps, and sanitising it again gives it back unchanged.
#include <gumbo.h>

#include <memory>
#include <vector>

#include "core/html/allow_list.h"
#include "core/html/sanitise.h"
#include "fuzz_input.h"

namespace {

// Runs the fuzzer's bytes through the sanitiser and aborts on the first property that fails. The
// entry point tests the returned text itself, has gumbo parse it, hands the tree to CheckTree to
// hold each node against the allow list, and last compares a second sanitising with the first. The
// tree is owned by a unique_ptr with this deleter, so the nodes stay valid while CheckTree walks
// them.
struct OutputDeleter {
    void operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }
};

void CheckTree(const GumboNode* root) {
    int pictures = 0;
    // (node, depth of kept elements above it): html and body are the page's own.
    std::vector<std::pair<const GumboNode*, int>> pending{{root, -2}};
    while (!pending.empty()) {
        // Copies the pair, since pop_back destroys the element it came from.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) {
            fuzz::Check(node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE, "only text");
            continue;
        }
        const GumboElement& element = node->v.element;
        // The root starts at -2 and its children, head and body, get -1, so an element directly in
        // body has depth 0. With a cap of N, depths 0 to N-1 pass.
        if (depth >= 0) {
            const std::string_view name = gumbo_normalized_tagname(element.tag);
            fuzz::Check(element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                            core::html::TreatmentOf(name) == core::html::Treatment::Keep,
                        "only allowed elements");
            fuzz::Check(depth < core::html::kMaxDepth, "within the depth cap");
            pictures += element.tag == GUMBO_TAG_IMG;
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
                fuzz::Check(core::html::KeptAttribute(name, attribute->name, attribute->value).has_value(),
                            "only allowed attributes");
            }
        } else {
            fuzz::Check(element.attributes.length == 0, "a bare page");
        }
        for (unsigned i = 0; i < element.children.length; ++i)
            pending.emplace_back(static_cast<const GumboNode*>(element.children.data[i]), depth + 1);
    }
    fuzz::Check(pictures <= core::html::kMaxPictures, "within the picture cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page =
        core::html::Sanitise(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Check(fuzz::IsUtf8(page), "UTF-8");
    fuzz::Check(page.starts_with("<html><body>") && page.ends_with("</body></html>"), "one page");
    fuzz::Check(page.size() < core::html::kMaxPageBytes, "read whole when sanitised again");
    // gumbo_parse takes a C string, so the tree covers the page only up to its first zero byte.
    const std::unique_ptr<GumboOutput, OutputDeleter> parsed(gumbo_parse(page.c_str()));
    CheckTree(parsed->root);
    fuzz::Check(core::html::Sanitise(page) == page, "sanitising again gives the same page");
    return 0;
}
