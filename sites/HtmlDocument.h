#pragma once
// An HTML page as a browser builds it (gumbo, the HTML5 parsing algorithm): elements found by class
// and attribute, attribute values and text with their character references decoded. Every walk is
// iterative. A page nested deeper than any real page (HtmlNesting.h) is not parsed: its document is
// empty, so a reader finds none of its markers. UTF-8 in and out.

#include "net/StopToken.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GumboInternalNode;
struct GumboInternalOutput;

class CHtmlDocument {
public:
    using Node = const GumboInternalNode*;

    // With a stop token, a large page is parsed while the stop is watched: on the stop the document
    // is empty (Stopped()) and the parse's thread frees what it built when it ends.
    explicit CHtmlDocument(std::string_view html, const CStopToken* stop = nullptr);
    ~CHtmlDocument();
    CHtmlDocument(const CHtmlDocument&) = delete;
    CHtmlDocument& operator=(const CHtmlDocument&) = delete;

    Node Root() const;
    // Whether the page was left unparsed for nesting too deep.
    bool TooDeep() const { return m_bTooDeep; }
    bool Stopped() const { return m_bStopped; }
    // Pages up to this size are parsed on the caller's thread: a fraction of a second whatever they hold.
    static constexpr size_t kParseInline = 256 << 10;
    // Elements under `from` (itself included), in document order, whose class list holds `cls`.
    static std::vector<Node> WithClass(Node from, std::string_view cls);
    static Node FirstWithClass(Node from, std::string_view cls);
    // Elements under `from` (itself included) of a tag name (lower case), in document order.
    static std::vector<Node> WithTag(Node from, std::string_view tag);
    // Elements under `from` (itself included) with the attribute, whatever its value.
    static std::vector<Node> WithAttribute(Node from, std::string_view name);
    static bool HasAttribute(Node element, std::string_view name);
    static std::string Attribute(Node element, std::string_view name); // "" when absent
    // Whether any class of the element contains the text.
    static bool ClassContains(Node element, std::string_view part);
    // The element's text, white space collapsed to single spaces and trimmed.
    static std::string Text(Node element);

private:
    bool m_bTooDeep;
    bool m_bStopped = false;
    GumboInternalOutput* m_output = nullptr;
};

// An address as found in a page, made absolute against the page's origin ("https://host"):
// protocol-relative addresses are https; "" for anything that is not an http(s) address or a path.
std::string AbsoluteAddress(const std::string& found, const std::string& origin);
