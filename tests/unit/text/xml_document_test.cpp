#include "xml_document.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FirstChildCase {
    const char* name;
    const char* text;
    // True when firstChild() must be the root element. A declaration, comment, doctype or
    // processing instruction ahead of the root is a node itself and takes the first place; blank
    // text is not.
    bool rootFirst;
};
std::ostream& operator<<(std::ostream& os, const FirstChildCase& c) { return os << c.name; }

const FirstChildCase kFirstChildCases[] = {
    {"root_only", "<texts><t>a</t></texts>", true},
    {"whitespace_before_root", "\n  <texts/>", true},
    {"declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><texts/>", false},
    {"comment", "<!-- texts --><texts/>", false},
    {"doctype", "<!DOCTYPE texts><texts/>", false},
    {"processing_instruction", "<?style x?><texts/>", false},
};

class XmlFirstChild : public testing::TestWithParam<FirstChildCase> {};

TEST_P(XmlFirstChild, IsTheRootOnlyWhenNothingPrecedesIt) {
    std::string error;
    const auto doc = eng::parseXml(GetParam().text, &error);
    ASSERT_TRUE(doc) << error;
    const eng::XmlNode first = doc->firstChild();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.isElement(), GetParam().rootFirst);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlFirstChild, testing::ValuesIn(kFirstChildCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocument, ChildrenCountCommentsButNotWhitespace) {
    const auto doc = eng::parseXml(
        "<texts>\n  <t>zero</t>\n  <!-- one -->\n\t<t>two</t>\n  loose\n  <t/>\n</texts>");
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    // The five are "zero", the comment, "two", the loose text and the empty t. Blank text between
    // them makes no node, so indentation does not shift the indexes.
    ASSERT_EQ(root.childCount(), 5u);
    EXPECT_EQ(root.child(0).innerText(), "zero");
    EXPECT_TRUE(root.child(1).isComment());
    EXPECT_EQ(root.child(1).innerText(), " one ");
    EXPECT_EQ(root.child(2).innerText(), "two");
    // Non-blank text between elements is a child of its own, kept verbatim.
    EXPECT_FALSE(root.child(3).isElement());
    EXPECT_EQ(root.child(3).innerText(), "\n  loose\n  ");
    EXPECT_TRUE(root.child(4).isElement());
    EXPECT_EQ(root.child(4).innerText(), "");
    // One past the last child gives a null node, which still answers calls: no children and empty
    // text.
    EXPECT_TRUE(root.child(5).isNull());
    EXPECT_EQ(root.child(5).childCount(), 0u);
    EXPECT_EQ(root.child(5).innerText(), "");
}

TEST(XmlDocument, InnerTextJoinsNestedTextAndDecodesEscapes) {
    const auto doc = eng::parseXml(
        "<texts><t>Hi <b>there, <i>you</i></b><!-- no -->&amp; <![CDATA[<me>]]>&#x627;&#160;!</t>"
        "<t>2</t></texts>");
    ASSERT_TRUE(doc);
    // The comment inside t adds nothing here, though innerText() on a comment node itself gives
    // its text. CDATA keeps <me> as plain characters.
    EXPECT_EQ(doc->firstChild().child(0).innerText(), "Hi there, you& <me>\u0627\u00A0!");
    EXPECT_EQ(doc->firstChild().innerText(), "Hi there, you& <me>\u0627\u00A0!2");
}

TEST(XmlDocument, AnElementsAttributesInOrderWithEscapesDecoded) {
    const auto doc = eng::parseXml("<texts><t one=\"1 &amp; &quot;a&quot;\" few='&#160;x'>n</t><!-- c --></texts>");
    ASSERT_TRUE(doc);
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(doc->firstChild().child(0).attributes(), (Attributes{{"one", "1 & \"a\""}, {"few", "\u00A0x"}}));
    EXPECT_TRUE(doc->firstChild().attributes().empty());
    EXPECT_TRUE(doc->firstChild().child(1).attributes().empty());  // a comment
    EXPECT_TRUE(doc->firstChild().child(7).attributes().empty());  // past the end
}

TEST(XmlDocument, HandlesSurviveMovingTheDocument) {
    auto doc = eng::parseXml("<texts><t>kept</t></texts>");
    ASSERT_TRUE(doc);
    // Taken before the move, so the nodes it refers to must stay alive and in place when the
    // document changes owner.
    const eng::XmlNode t = doc->firstChild().child(0);
    const eng::XmlDocument moved = std::move(*doc);
    EXPECT_EQ(t.innerText(), "kept");
    EXPECT_EQ(moved.firstChild().child(0).innerText(), "kept");
}

struct MalformedCase {
    const char* name;
    const char* text;
    const char* error;
};
std::ostream& operator<<(std::ostream& os, const MalformedCase& c) { return os << c.name; }

// Offsets count from 0. In mismatched_tag, <texts> fills 0 to 6, <t> 7 to 9 and a is 10, so the x
// of </x> is at 13.
const MalformedCase kMalformedCases[] = {
    {"empty", "", "No document element found at offset 0"},
    {"only_a_comment", "<!-- x -->", "No document element found at offset 10"},
    {"unclosed_root", "<texts><t>a</t>", "Start-end tags mismatch at offset 14"},
    {"mismatched_tag", "<texts><t>a</x></texts>", "Start-end tags mismatch at offset 13"},
    {"second_root", "<texts/>\n<more/>", "Content outside the root element at offset 9"},
    {"bad_attribute", "<texts a=1/>", "Error parsing element attribute at offset 9"},
};

class XmlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(XmlMalformed, ReportsReasonAndOffset) {
    std::string error;
    EXPECT_FALSE(eng::parseXml(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_FALSE(eng::parseXml(GetParam().text));  // the error text is optional
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlMalformed, testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(XmlDocument, InnerTextWalksAnyDepthInDocumentOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A walk that calls itself for each level would need 200000 nested calls here and could
    // overflow the stack.
    constexpr int kDepth = 200000;
    std::string deep, deepMixed;
    for (int i = 0; i < kDepth; ++i) deep += "<b>";
    deep += "x";
    for (int i = 0; i < kDepth; ++i) deep += "</b>";
    // Text before and after every level: "a" going down, "z" coming up.
    for (int i = 0; i < kDepth; ++i) deepMixed += "a<b>";
    for (int i = 0; i < kDepth; ++i) deepMixed += "</b>z";
    const Case cases[] = {
        {"siblings_and_nesting", "<r>a<b>b<c>c</c>d</b>e<!--x-->f<?p q?><![CDATA[g]]><e/>h</r>", "abcdefgh"},
        {"empty_elements_deep_inside", "<r><a><b/><c><d/></c></a>t</r>", "t"},
        {"200000_levels", "<r>" + deep + "</r>", "x"},
        {"200000_levels_with_text_around_each", "<r>" + deepMixed + "</r>",
         std::string(kDepth, 'a') + std::string(kDepth, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto doc = eng::parseXml(c.text, &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(doc->firstChild().innerText(), c.expected);
    }
    // A node inside gives only its own subtree's text, not its siblings'.
    const auto doc = eng::parseXml(cases[0].text);
    ASSERT_TRUE(doc);
    // Child 0 is the text "a", so child 1 is b; its text stops before the "e" that follows it.
    EXPECT_EQ(doc->firstChild().child(1).innerText(), "bcd");
}

}  // namespace
