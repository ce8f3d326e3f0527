/*
 * Builds a parsed HTML tree with gumbo and answers queries over it. The constructor first
 * estimates the nesting depth with HtmlNestingDepth and, when it is too deep, parses an empty
 * string instead of the page. A large page with a stop token is parsed on a worker thread through
 * a shared BackgroundParse record, so a stop can free the caller while the worker finishes and
 * frees its own tree. Every query walks the tree with an explicit stack instead of recursion, and
 * AbsoluteAddress turns link text into absolute http(s) addresses.
 */
#include "sites/HtmlDocument.h"
#include "sites/HtmlNesting.h"
#include "core/WorkerPool.h"

#include <gumbo.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include <cctype>
#include <cstring>
#include <cstdint>

namespace {

using Node = CHtmlDocument::Node;

// The elements under `from` (itself included) that `match`, in document order, at most `limit`;
// walked without recursion.
template <typename Match>
std::vector<Node> Select(Node from, const Match& match, size_t limit = SIZE_MAX) {
    std::vector<Node> found;
    // Children are pushed last-first, so popping visits them first-first: a pre-order walk that
    // yields matches in document order.
    std::vector<Node> stack{from};
    while (!stack.empty() && found.size() < limit) {
        Node node = stack.back();
        stack.pop_back();
        // Text, comment and whitespace nodes are skipped. The document node is descended into but
        // never matched itself.
        if (!node || (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT &&
                      node->type != GUMBO_NODE_TEMPLATE))
            continue;
        if (node->type != GUMBO_NODE_DOCUMENT && match(node))
            found.push_back(node);
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = children.length; i-- > 0;)
            stack.push_back(static_cast<Node>(children.data[i]));
    }
    return found;
}

const GumboAttribute* FindAttribute(Node element, std::string_view name) {
    if (!element || (element->type != GUMBO_NODE_ELEMENT && element->type != GUMBO_NODE_TEMPLATE))
        return nullptr;
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (name == a->name)
            return a;
    }
    return nullptr;
}

// Matches whole whitespace-separated tokens: "x  btn" holds "btn" but not "bt".
bool HasClassToken(Node element, std::string_view cls) {
    const GumboAttribute* a = FindAttribute(element, "class");
    if (!a)
        return false;
    const std::string_view value(a->value);
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && isspace(static_cast<unsigned char>(value[i])))
            ++i;
        size_t e = i;
        while (e < value.size() && !isspace(static_cast<unsigned char>(value[e])))
            ++e;
        // The e > i check drops the empty token that trailing white space leaves.
        if (e > i && value.substr(i, e - i) == cls)
            return true;
        i = e;
    }
    return false;
}

std::string TagName(Node element) {
    if (element->v.element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element->v.element.tag);
    // For a tag gumbo does not know, the original text holds the whole "<name …>".
    // gumbo_tag_from_original_text narrows it to the name, which is then lower-cased.
    GumboStringPiece piece = element->v.element.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data, piece.length);
    for (char& c : name)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

namespace {

GumboOutput* Parse(std::string_view html) {
    return gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
}

// A parse that a stop leaves behind: its thread frees the tree itself when nobody waits for it any more.
struct BackgroundParse {
    std::string html;
    std::mutex mutex;
    std::condition_variable cv;
    GumboOutput* output = nullptr;
    bool done = false;
    bool abandoned = false;
};

// Parses on a thread of its own while the caller waits for it or for the stop; nullptr on the stop.
GumboOutput* ParseUnlessStopped(std::string_view html, const CStopToken& stop) {
    // Both the worker and this caller hold the record, so it lives until whichever of them
    // finishes last. The page is copied because the caller's view may be gone by the time the
    // worker reads it.
    auto parse = std::make_shared<BackgroundParse>();
    parse->html.assign(html);
    const auto work = [parse] {
        GumboOutput* output = Parse(parse->html);
        std::lock_guard<std::mutex> lock(parse->mutex);
        // The caller has given up waiting, so nobody will take this tree and the worker frees it
        // itself.
        if (parse->abandoned) {
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        } else {
            parse->output = output;
        }
        parse->done = true;
        parse->cv.notify_all();
    };
    // When Post fails, the parse runs here; done is then already true and the wait below returns
    // at once.
    if (!CWorkerPool::Shared().Post(work))
        work(); // no worker to be had: parsed here, the stop heard after it
    GumboOutput* output = nullptr;
    // The swap moves the tree out of the shared record. output stays null when the stop ends the
    // wait first.
    stop.WaitUntil(parse->mutex, parse->cv, [&] { return parse->done; }, [&] { std::swap(output, parse->output); });
    if (!output) {
        // Under the same mutex as the worker: either the worker has already stored a tree, freed
        // here, or it will see abandoned and free it. Exactly one side frees it.
        std::lock_guard<std::mutex> lock(parse->mutex);
        if (parse->output)
            gumbo_destroy_output(&kGumboDefaultOptions, std::exchange(parse->output, nullptr));
        parse->abandoned = true;
    }
    return output;
}

} // namespace

CHtmlDocument::CHtmlDocument(std::string_view html, const CStopToken* stop)
    : m_bTooDeep(HtmlNestingDepth(html, kMaxHtmlDepth) > kMaxHtmlDepth) {
    if (m_bTooDeep) {
        // An empty parse still gives a document node, so m_output and Root() are never null.
        m_output = Parse("");
        return;
    }
    // Some markup takes the parser a second a megabyte; a page of any size must not hold a stop up.
    if (stop && html.size() > kParseInline)
        m_output = ParseUnlessStopped(html, *stop);
    else
        m_output = Parse(html);
    if (!m_output) {
        m_bStopped = true;
        m_output = Parse("");
    }
}

CHtmlDocument::~CHtmlDocument() { gumbo_destroy_output(&kGumboDefaultOptions, m_output); }

Node CHtmlDocument::Root() const { return m_output->document; }

std::vector<Node> CHtmlDocument::WithClass(Node from, std::string_view cls) {
    return Select(from, [&](Node n) { return HasClassToken(n, cls); });
}

Node CHtmlDocument::FirstWithClass(Node from, std::string_view cls) {
    // A limit of 1 ends the walk at the first match.
    const std::vector<Node> first = Select(from, [&](Node n) { return HasClassToken(n, cls); }, 1);
    return first.empty() ? nullptr : first.front();
}

std::vector<Node> CHtmlDocument::WithTag(Node from, std::string_view tag) {
    // A tag the parser knows is compared by its number, without making a name for every element.
    const std::string name(tag);
    // gumbo_tag_enum needs a NUL-terminated string, hence the copy. Unknown tags are compared by
    // lower-cased name, so `tag` must be given in lower case to match them.
    const GumboTag known = gumbo_tag_enum(name.c_str());
    return Select(from, [&](Node n) {
        return known != GUMBO_TAG_UNKNOWN ? n->v.element.tag == known : TagName(n) == tag;
    });
}

std::vector<Node> CHtmlDocument::WithAttribute(Node from, std::string_view name) {
    return Select(from, [&](Node n) { return FindAttribute(n, name) != nullptr; });
}

bool CHtmlDocument::HasAttribute(Node element, std::string_view name) { return FindAttribute(element, name) != nullptr; }

std::string CHtmlDocument::Attribute(Node element, std::string_view name) {
    const GumboAttribute* a = FindAttribute(element, name);
    // An absent attribute and an empty value both give "". HasAttribute tells the two apart.
    return a ? a->value : "";
}

bool CHtmlDocument::ClassContains(Node element, std::string_view part) {
    const GumboAttribute* a = FindAttribute(element, "class");
    // A plain substring test over the whole attribute: "btn" matches class "btn-primary", unlike
    // WithClass.
    return a && std::string_view(a->value).find(part) != std::string_view::npos;
}

std::string CHtmlDocument::Text(Node element) {
    std::string text;
    std::vector<Node> stack{element};
    while (!stack.empty()) {
        Node node = stack.back();
        stack.pop_back();
        if (!node)
            continue;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            text += node->v.text.text;
            // The space keeps adjacent text nodes such as "a</b>b" from running together. The pass
            // below collapses any extra spaces.
            text += ' ';
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const GumboVector& children = node->v.element.children;
            for (unsigned i = children.length; i-- > 0;)
                stack.push_back(static_cast<Node>(children.data[i]));
        }
    }
    std::string collapsed;
    bool space = false;
    for (char c : text) {
        if (isspace(static_cast<unsigned char>(c))) {
            // A space is remembered only after some text, and written only before the next
            // character. So " a \n b " becomes "a b", with leading and trailing white space
            // trimmed.
            space = !collapsed.empty();
        } else {
            if (space)
                collapsed += ' ';
            space = false;
            collapsed += c;
        }
    }
    return collapsed;
}

std::string AbsoluteAddress(const std::string& found, const std::string& origin) {
    std::string s = found;
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    // The s.find_last_not_of call always succeeds here, since at least one character is not white
    // space.
    s = s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    if (s.compare(0, 2, "//") == 0)
        return "https:" + s;
    if (s.compare(0, 8, "https://") == 0 || s.compare(0, 7, "http://") == 0)
        return s;
    // s is non-empty after the trim, so s[0] is valid: "/p" becomes origin + "/p".
    if (s[0] == '/')
        return origin + s;
    return "";
}
