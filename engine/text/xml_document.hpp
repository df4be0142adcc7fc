#pragma once
// XML documents for the text tables. The loaders address a table's texts by
// position only: the document's first child node is taken as the root, and the
// root's child nodes are counted in document order. Comments, processing
// instructions, a declaration and a document type are therefore kept as nodes
// (so that anything before the root element shows up as the first child), and
// whitespace-only text between elements is dropped.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace eng {

// A handle to one node of an XmlDocument; valid only while its document lives.
// A default-constructed handle, or one obtained past the end, is null: it is no
// element, has no children and no text.
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return !node_; }
    bool isElement() const;
    bool isComment() const;

    std::size_t childCount() const;
    // The i-th child in document order, or a null node when i >= childCount().
    XmlNode child(std::size_t i) const;
    // An element's (or the document's) text is the concatenation of all text and
    // CDATA inside it, at any depth; comments and processing instructions inside
    // do not contribute. Any other node's text is its own value (a comment's
    // text is its content).
    std::string innerText() const;
    // An element's attributes as (name, value), in document order; none for
    // any other node.
    std::vector<std::pair<std::string, std::string>> attributes() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}
    pugi::xml_node node_;
};

class XmlDocument {
public:
    // The document's first child node: the root element in a well-shaped text
    // table, otherwise whatever precedes it (declaration, doctype, comment, ...).
    XmlNode firstChild() const;

private:
    friend std::optional<XmlDocument> parseXml(std::string_view, std::string*);
    XmlDocument();
    // Held by pointer so that node handles survive moves of the document.
    std::unique_ptr<pugi::xml_document> doc_;
};

// Parses UTF-8 text. On failure returns nothing and, when error is given, sets
// it to "<reason> at offset N" (N is the byte offset into text).
std::optional<XmlDocument> parseXml(std::string_view text, std::string* error = nullptr);

}  // namespace eng
