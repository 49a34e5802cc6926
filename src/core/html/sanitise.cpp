#include "core/html/sanitise.h"

#include <gumbo.h>

#include <memory>
#include <vector>

#include "core/html/allow_list.h"
#include "core/html/bounded_tags.h"
#include "core/html/escape.h"

namespace core::html {
namespace {

struct OutputDeleter {
    void operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }
};
using ParsedPage = std::unique_ptr<GumboOutput, OutputDeleter>;

ParsedPage Parse(std::string_view html) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;  // the errors of a hostile page are not kept: nothing reads them
    return ParsedPage(gumbo_parse_with_options(&options, html.data(), html.size()));
}

bool IsElement(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// Known HTML elements by their lower-case name; SVG and MathML elements all as "svg", which is
// dropped with its content; unknown elements have none (their content is kept).
std::string_view NameOf(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return "svg";
    if (element.tag == GUMBO_TAG_UNKNOWN) return {};
    return gumbo_normalized_tagname(element.tag);
}

// "</br>" and a "</p>" with no paragraph open become elements in HTML5; rich text reads them as
// nothing, and so the agent has always seen them.
bool MadeFromEndTag(const GumboNode* node) {
    return (node->parse_flags & GUMBO_INSERTION_CONVERTED_FROM_END_TAG) ||
           (node->v.element.tag == GUMBO_TAG_P && (node->parse_flags & GUMBO_INSERTION_BY_PARSER));
}

const GumboNode* BodyOf(const GumboNode* root) {
    if (!root || !IsElement(root)) return nullptr;
    const GumboVector& children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (IsElement(child) && child->v.element.tag == GUMBO_TAG_BODY) return child;
    }
    return nullptr;
}

// Walks the tree without recursion: a hostile page nests thousands of elements deep.
class Writer {
  public:
    std::string Write(const GumboNode* body) {
        if (body) Walk(body);
        return "<html><body>" + out_ + "</body></html>";
    }

  private:
    struct Level {
        const GumboNode* node;
        unsigned next = 0;
        std::string_view written;  // the kept element's name; empty when unwrapped
    };

    void Walk(const GumboNode* body) {
        levels_.push_back({body, 0, {}});
        while (!levels_.empty()) {
            Level& level = levels_.back();
            const GumboVector& children = level.node->v.element.children;
            if (level.next == children.length) {
                Close(level.written);
                levels_.pop_back();
                continue;
            }
            Visit(static_cast<const GumboNode*>(children.data[level.next++]));
        }
    }

    void Visit(const GumboNode* node) {
        if (full_ || out_.size() >= kMaxWrittenBytes) return;
        switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                Append(Escape(node->v.text.text));
                return;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                break;
            default:
                return;  // comments
        }
        const GumboElement& element = node->v.element;
        const std::string_view name = NameOf(element);
        const Treatment treatment = MadeFromEndTag(node) ? Treatment::Unwrap : TreatmentOf(name);
        if (treatment == Treatment::Drop) return;
        if (treatment == Treatment::Keep && Open(name, element)) {
            if (!IsVoid(name)) levels_.push_back({node, 0, name});
            return;
        }
        levels_.push_back({node, 0, {}});
    }

    // Writes the opening tag when the element may stand here.
    bool Open(std::string_view name, const GumboElement& element) {
        if (depth_ >= kMaxDepth) return false;
        // A paragraph in a paragraph or a link in a link would be split when read again.
        if ((name == "p" && paragraphs_ > 0) || (name == "a" && links_ > 0)) return false;
        if (name == "img" && pictures_ >= kMaxPictures) return false;
        std::string attributes;
        bool required = RequiredAttribute(name).empty();
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            const auto value = KeptAttribute(name, attribute->name, attribute->value);
            if (!value) continue;
            attributes += " " + std::string(attribute->name) + "=\"" + Escape(*value) + "\"";
            required |= attribute->name == RequiredAttribute(name);
        }
        if (!required) return false;
        out_ += "<" + std::string(name) + attributes + ">";
        if (name == "img") ++pictures_;
        if (IsVoid(name)) return true;
        ++depth_;
        paragraphs_ += name == "p";
        links_ += name == "a";
        return true;
    }

    // Text up to the written limit, cut where neither a character nor an entity is split.
    void Append(const std::string& text) {
        const std::size_t room = kMaxWrittenBytes - std::min(out_.size(), kMaxWrittenBytes);
        if (text.size() <= room) {
            out_ += text;
            return;
        }
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        if (const std::size_t amp = text.rfind('&', cut == 0 ? 0 : cut - 1);
            amp != std::string::npos && text.find(';', amp) >= cut)
            cut = amp;
        out_.append(text, 0, cut);
        full_ = true;
    }

    void Close(std::string_view name) {
        if (name.empty()) return;
        out_ += "</" + std::string(name) + ">";
        --depth_;
        paragraphs_ -= name == "p";
        links_ -= name == "a";
    }

    std::string out_;
    std::vector<Level> levels_;
    int depth_ = 0;
    int pictures_ = 0;
    int paragraphs_ = 0;
    int links_ = 0;
    bool full_ = false;  // a text was cut at the written limit: nothing more is written
};

// The page within kMaxPageBytes, not cut inside a character.
std::string_view WithinPageBytes(std::string_view html) {
    if (html.size() <= kMaxPageBytes) return html;
    std::size_t cut = kMaxPageBytes;
    while (cut > 0 && (static_cast<unsigned char>(html[cut]) & 0xC0) == 0x80) --cut;
    return html.substr(0, cut);
}

}  // namespace

std::string Sanitise(std::string_view html) {
    const ParsedPage page =
        Parse(BoundedTags(WithinPageBytes(html), {kMaxOpenTags, kMaxTagBytes, kMaxTagAttributes}));
    return Writer().Write(BodyOf(page->root));
}

}  // namespace core::html
