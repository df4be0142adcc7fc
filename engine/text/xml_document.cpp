#include "xml_document.hpp"

#include <cstddef>

namespace eng {
namespace {

// parse_default leaves out these four node kinds, so each has to be asked for. Whitespace-only
// text is dropped because no whitespace option is added.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments |
                                   pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_pi;

// Walks the subtree in document order without recursion, so that no nesting
// depth can overflow the stack.
void appendText(pugi::xml_node top, std::string& out) {
    pugi::xml_node c = top.first_child();
    while (c) {
        const auto type = c.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) out += c.value();
        // An element without children falls through to the climb below, just like a text node. In
        // <a>x<b>y</b>z</a> the walk climbs from y to b, finds z as its sibling and yields "xyz".
        if (type == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        // Up until there is a next sibling, never above the starting node.
        while (c && c != top && !c.next_sibling()) c = c.parent();
        if (!c || c == top) break;
        c = c.next_sibling();
    }
}

std::string atOffset(std::string_view reason, std::ptrdiff_t offset) {
    return std::string(reason) + " at offset " + std::to_string(offset);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!isElement()) return out;
    for (pugi::xml_attribute a : node_.attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

bool XmlNode::isElement() const { return node_.type() == pugi::node_element; }

bool XmlNode::isComment() const { return node_.type() == pugi::node_comment; }

std::size_t XmlNode::childCount() const {
    std::size_t n = 0;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling()) ++n;
    return n;
}

XmlNode XmlNode::child(std::size_t i) const {
    pugi::xml_node c = node_.first_child();
    // Stops at the null node, so an index past the end gives a null handle. Each call follows up
    // to i links, which makes a loop over all indices quadratic.
    for (; c && i > 0; --i) c = c.next_sibling();
    return XmlNode(c);
}

std::string XmlNode::innerText() const {
    switch (node_.type()) {
        case pugi::node_null: return {};
        case pugi::node_element:
        case pugi::node_document: {
            std::string out;
            appendText(node_, out);
            return out;
        }
        default: return node_.value();
    }
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

XmlNode XmlDocument::firstChild() const { return XmlNode(doc_->first_child()); }

std::optional<XmlDocument> parseXml(std::string_view text, std::string* error) {
    XmlDocument doc;
    // load_buffer works on its own copy, so the caller's text need not outlive the document.
    const pugi::xml_parse_result result =
        doc.doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    // A text without any element already fails here, so the loop below only has to find surplus
    // content.
    if (!result) {
        if (error) *error = atOffset(result.description(), result.offset);
        return std::nullopt;
    }
    // The parser accepts several top-level elements; a document has exactly one.
    bool seenRoot = false;
    for (pugi::xml_node c = doc.doc_->first_child(); c; c = c.next_sibling()) {
        const auto type = c.type();
        // Comments, processing instructions, a declaration and a doctype may stand beside the
        // root.
        if (type != pugi::node_element && type != pugi::node_cdata) continue;
        if (seenRoot || type == pugi::node_cdata) {
            // offset_debug() points past "<" of an element and past "<![CDATA[".
            const std::ptrdiff_t at = c.offset_debug() - (type == pugi::node_element ? 1 : 9);
            // For "<a/><b/>" the second element's name is at 5, so the error reports offset 4.
            if (error) *error = atOffset("Content outside the root element", at);
            return std::nullopt;
        }
        seenRoot = true;
    }
    return doc;
}

}  // namespace eng
