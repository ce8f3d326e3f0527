#include "sites/HtmlNesting.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What the estimate needs to know of an element's name.
enum : unsigned {
    kVoid = 1u << 0,        // never has content
    kRawText = 1u << 1,     // its text is read up to its end tag (outside svg and math)
    kFormatting = 1u << 2,  // reopened by the parser when its parent closes before it
    kMarker = 1u << 3,      // closing it clears the formatting elements opened inside it
    kScope = 1u << 4,       // an end tag does not reach an element beyond it
    kTable = 1u << 5,       // the boundary of table scope
    kSpecial = 1u << 6,     // ends the search for an open list item (address, div and p left out)
    kClosesP = 1u << 7,     // its start tag closes an open p
    kBreaksOut = 1u << 8,   // its start tag ends svg or math content
    kTablePart = 1u << 9,   // dropped outside a table
    kIsland = 1u << 10,     // HTML inside svg or math
    kStructure = 1u << 11,  // html, head, body: opened once by the parser whatever the tags say
};

struct KnownName {
    std::string_view name;
    unsigned flags;
};

// Every element name with a meaning to the estimate; the index is the name's id.
const KnownName kKnown[] = {
    {"svg", 0}, {"math", 0}, {"p", kClosesP | kBreaksOut}, {"li", kSpecial | kClosesP | kBreaksOut},
    {"dd", kSpecial | kClosesP | kBreaksOut}, {"dt", kSpecial | kClosesP | kBreaksOut}, {"option", 0},
    {"optgroup", 0}, {"td", kMarker | kScope | kSpecial | kTablePart}, {"th", kMarker | kScope | kSpecial | kTablePart},
    {"tr", kSpecial | kTablePart}, {"thead", kSpecial | kTablePart}, {"tbody", kSpecial | kTablePart},
    {"tfoot", kSpecial | kTablePart}, {"table", kMarker | kScope | kTable | kSpecial | kBreaksOut},
    {"a", kFormatting}, {"button", kSpecial}, {"html", kScope | kTable | kSpecial | kStructure},
    {"head", kBreaksOut | kStructure}, {"body", kSpecial | kBreaksOut | kStructure}, {"template", kMarker | kScope | kTable | kSpecial},
    {"caption", kMarker | kScope | kSpecial | kTablePart}, {"col", kVoid | kTablePart},
    {"colgroup", kSpecial | kTablePart}, {"b", kFormatting | kBreaksOut}, {"big", kFormatting | kBreaksOut},
    {"code", kFormatting | kBreaksOut}, {"em", kFormatting | kBreaksOut}, {"font", kFormatting | kBreaksOut},
    {"i", kFormatting | kBreaksOut}, {"nobr", kFormatting | kBreaksOut}, {"s", kFormatting | kBreaksOut},
    {"small", kFormatting | kBreaksOut}, {"strike", kFormatting | kBreaksOut}, {"strong", kFormatting | kBreaksOut},
    {"tt", kFormatting | kBreaksOut}, {"u", kFormatting | kBreaksOut}, {"applet", kMarker | kScope | kSpecial},
    {"object", kMarker | kScope | kSpecial}, {"marquee", kMarker | kScope | kSpecial}, {"area", kVoid},
    {"base", kVoid}, {"br", kVoid | kBreaksOut}, {"embed", kVoid | kBreaksOut}, {"hr", kVoid | kClosesP | kBreaksOut},
    {"img", kVoid | kBreaksOut}, {"input", kVoid}, {"link", kVoid}, {"meta", kVoid | kBreaksOut}, {"param", kVoid},
    {"source", kVoid}, {"track", kVoid}, {"wbr", kVoid}, {"keygen", kVoid}, {"basefont", kVoid}, {"bgsound", kVoid},
    {"frame", kVoid}, {"image", kVoid}, {"script", kRawText}, {"style", kRawText}, {"textarea", kRawText},
    {"title", kRawText | kIsland}, {"xmp", kRawText | kClosesP}, {"iframe", kRawText}, {"noembed", kRawText},
    {"noframes", kRawText}, {"address", kClosesP}, {"article", kSpecial | kClosesP}, {"aside", kSpecial | kClosesP},
    {"blockquote", kSpecial | kClosesP | kBreaksOut}, {"center", kSpecial | kClosesP | kBreaksOut},
    {"details", kSpecial | kClosesP}, {"dialog", kClosesP}, {"dir", kSpecial | kClosesP}, {"div", kClosesP | kBreaksOut},
    {"dl", kSpecial | kClosesP | kBreaksOut}, {"fieldset", kSpecial | kClosesP}, {"figcaption", kSpecial | kClosesP},
    {"figure", kSpecial | kClosesP}, {"footer", kSpecial | kClosesP}, {"header", kSpecial | kClosesP},
    {"hgroup", kSpecial | kClosesP}, {"main", kSpecial | kClosesP}, {"menu", kSpecial | kClosesP | kBreaksOut},
    {"nav", kSpecial | kClosesP}, {"ol", kSpecial | kClosesP | kBreaksOut}, {"section", kSpecial | kClosesP},
    {"summary", kSpecial | kClosesP}, {"ul", kSpecial | kClosesP | kBreaksOut}, {"h1", kSpecial | kClosesP | kBreaksOut},
    {"h2", kSpecial | kClosesP | kBreaksOut}, {"h3", kSpecial | kClosesP | kBreaksOut},
    {"h4", kSpecial | kClosesP | kBreaksOut}, {"h5", kSpecial | kClosesP | kBreaksOut},
    {"h6", kSpecial | kClosesP | kBreaksOut}, {"pre", kSpecial | kClosesP | kBreaksOut},
    {"listing", kSpecial | kClosesP | kBreaksOut}, {"form", kSpecial | kClosesP}, {"plaintext", kClosesP},
    {"frameset", kSpecial}, {"select", kSpecial}, {"span", kBreaksOut}, {"ruby", kBreaksOut}, {"sub", kBreaksOut},
    {"sup", kBreaksOut}, {"var", kBreaksOut}, {"foreignobject", kIsland}, {"desc", kIsland}, {"mi", kIsland},
    {"mo", kIsland}, {"mn", kIsland}, {"ms", kIsland}, {"mtext", kIsland}, {"annotation-xml", kIsland},
};
enum KnownId : int { kSvg, kMath, kP, kLi, kDd, kDt, kOption, kOptgroup, kTd, kTh, kTr, kThead, kTbody, kTfoot, kTableId, kA, kButton };
const int kKnownCount = static_cast<int>(sizeof kKnown / sizeof kKnown[0]);

const std::unordered_map<std::string_view, int>& KnownIds() {
    static const std::unordered_map<std::string_view, int> ids = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < kKnownCount; ++i)
            m.emplace(kKnown[i].name, i);
        return m;
    }();
    return ids;
}

unsigned Flags(int id) { return id < kKnownCount ? kKnown[id].flags : 0; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// More formatting elements than this left open across blocks are no real page's: the parser builds
// every one of them again for each piece of text that follows.
const size_t kMaxReopened = 24;

// The open elements as the parser would hold them, with what the estimate needs to answer each question
// in constant time: the topmost open element of a name, the topmost boundary of each kind, and how
// many elements that are not formatting elements lie below a position.
class CTree {
public:
    size_t Depth() const { return m_open.size() + m_dangling.size(); }
    bool TooManyReopened() const { return m_dangling.size() > kMaxReopened; }
    long Open() const { return static_cast<long>(m_open.size()); }

    // A name's id: its index in kKnown, or one of the page's own from kKnownCount on.
    int Id(const std::string& name) {
        const auto known = KnownIds().find(name);
        if (known != KnownIds().end())
            return known->second;
        const auto it = m_otherIds.emplace(name, kKnownCount + static_cast<int>(m_otherIds.size())).first;
        return it->second;
    }

    // A name's id when the page opened an element of it before, else -1 (an end tag makes no id).
    int FindId(const std::string& name) const {
        const auto known = KnownIds().find(name);
        if (known != KnownIds().end())
            return known->second;
        const auto it = m_otherIds.find(name);
        return it == m_otherIds.end() ? -1 : it->second;
    }

    long Top(int id) const {
        return id < static_cast<int>(m_positions.size()) && !m_positions[id].empty()
                   ? static_cast<long>(m_positions[id].back())
                   : -1;
    }
    long TopOf(std::initializer_list<int> ids) const {
        long top = -1;
        for (int id : ids)
            top = std::max(top, Top(id));
        return top;
    }
    int IdAt(long i) const { return m_open[static_cast<size_t>(i)].id; }
    long TopSpecial() const { return Back(m_special); }
    // Whether the current node is inside svg or math, and not inside one of their islands of HTML.
    bool Foreign() const { return TopOf({kSvg, kMath}) > Back(m_island); }
    bool InScope(int id, bool button = false) const {
        const long t = Top(id);
        const long boundary = button ? std::max(Back(m_scope), Top(kButton)) : Back(m_scope);
        return t >= 0 && t >= boundary;
    }
    bool InTableScope(long t) const { return t >= 0 && t >= Back(m_table); }
    // Whether every element above position i is a formatting element.
    bool OnlyFormattingAbove(long i) const { return m_plain.back() == m_plain[static_cast<size_t>(i)]; }

    void Push(int id, std::string key) {
        const size_t i = m_open.size();
        const unsigned flags = Flags(id);
        m_open.push_back(Entry{id, std::move(key), m_dangling.size()});
        if (static_cast<int>(m_positions.size()) <= id)
            m_positions.resize(id + 1);
        m_positions[id].push_back(i);
        for (const auto& [flag, list] : Lists())
            if (flags & flag)
                (this->*list).push_back(i);
        m_plain.push_back((i ? m_plain[i - 1] : 0) + ((flags & kFormatting) ? 0 : 1));
    }

    // Closes the element at position i and everything opened after it. A formatting element closed
    // that way stays active: the parser opens it again for what follows.
    void PopTo(long i) {
        while (static_cast<long>(m_open.size()) > i) {
            Entry e = std::move(m_open.back());
            const size_t at = m_open.size() - 1;
            m_open.pop_back();
            m_plain.pop_back();
            m_positions[e.id].pop_back();
            for (const auto& [flag, list] : Lists())
                if (!(this->*list).empty() && (this->*list).back() == at)
                    (this->*list).pop_back();
            if (Flags(e.id) & kMarker)
                Forget(e.danglingMark);
            if (static_cast<long>(at) != i && (Flags(e.id) & kFormatting))
                Dangle(e.key);
        }
    }

private:
    struct Entry {
        int id;
        std::string key;      // a formatting element's tag as written: the same tag is active three times at most
        size_t danglingMark;  // the active formatting elements when it opened
    };
    using List = std::vector<size_t> CTree::*;

    static const std::pair<unsigned, List> (&Lists())[4] {
        static const std::pair<unsigned, List> lists[4] = {
            {kScope, &CTree::m_scope}, {kTable, &CTree::m_table}, {kSpecial, &CTree::m_special}, {kIsland, &CTree::m_island}};
        return lists;
    }
    static long Back(const std::vector<size_t>& v) { return v.empty() ? -1 : static_cast<long>(v.back()); }

    void Dangle(const std::string& key) {
        int& n = m_sameKey[key];
        if (n >= 3)
            return;
        ++n;
        m_dangling.push_back(key);
    }
    void Forget(size_t mark) {
        while (m_dangling.size() > mark) {
            --m_sameKey[m_dangling.back()];
            m_dangling.pop_back();
        }
    }

    std::vector<Entry> m_open;
    std::vector<std::vector<size_t>> m_positions; // by id
    std::unordered_map<std::string, int> m_otherIds;
    std::vector<size_t> m_scope, m_table, m_special, m_island;
    std::vector<size_t> m_plain;          // elements up to and including a position that are not formatting
    std::vector<std::string> m_dangling;  // formatting elements closed by their parent, still active
    std::unordered_map<std::string, int> m_sameKey;
};

struct Tag {
    std::string name;
    std::string_view text; // from '<' to '>'
    bool end = false;
    bool selfClosing = false;
};

// Reads the tag that starts at html[i] ('<' followed by a letter, or "</" and a letter) the way an
// HTML5 tokenizer does: quotes count only around an attribute's value. npos when the page ends first.
size_t ReadTag(std::string_view html, size_t i, Tag& tag) {
    const size_t n = html.size();
    size_t p = i + 1;
    tag.end = html[p] == '/';
    if (tag.end)
        ++p;
    tag.name.clear();
    while (p < n && !IsSpace(html[p]) && html[p] != '/' && html[p] != '>')
        tag.name += Lower(html[p++]);
    enum { Before, Name, AfterName, BeforeValue, Double, Single, Unquoted } state = Before;
    tag.selfClosing = false;
    for (; p < n; ++p) {
        const char c = html[p];
        switch (state) {
        case Before:
        case AfterName:
            if (c == '>') {
                tag.text = html.substr(i, p + 1 - i);
                return p + 1;
            }
            if (c == '/') {
                tag.selfClosing = p + 1 < n && html[p + 1] == '>';
                state = Before;
            } else if (c == '=' && state == AfterName) {
                state = BeforeValue;
            } else if (!IsSpace(c)) {
                state = Name;
            }
            break;
        case Name:
            if (c == '=') {
                state = BeforeValue;
            } else if (IsSpace(c)) {
                state = AfterName;
            } else if (c == '/' || c == '>') {
                state = Before;
                --p;
            }
            break;
        case BeforeValue:
            if (c == '"') {
                state = Double;
            } else if (c == '\'') {
                state = Single;
            } else if (c == '>') {
                state = Before;
                --p;
            } else if (!IsSpace(c)) {
                state = Unquoted;
            }
            break;
        case Double:
        case Single:
            if (c == (state == Double ? '"' : '\''))
                state = Before;
            break;
        case Unquoted:
            if (IsSpace(c)) {
                state = Before;
            } else if (c == '>') {
                state = Before;
                --p;
            }
            break;
        }
    }
    return std::string_view::npos;
}

// Where the text of a raw-text element ends: at its end tag ("</name" in any case), or the page's end.
size_t RawTextEnd(std::string_view html, size_t from, const std::string& name) {
    for (size_t p = html.find("</", from); p != std::string_view::npos; p = html.find("</", p + 2)) {
        size_t k = 0;
        while (k < name.size() && p + 2 + k < html.size() && Lower(html[p + 2 + k]) == name[k])
            ++k;
        if (k == name.size())
            return p;
    }
    return html.size();
}

// Opens what a start tag opens; true when the element's text is raw text, not markup.
bool StartTag(CTree& tree, const Tag& tag, int id) {
    const unsigned flags = Flags(id);
    if (flags & kStructure)
        return false;
    if (tree.Foreign() && (flags & kBreaksOut))
        tree.PopTo(tree.TopOf({kSvg, kMath}));
    const bool foreign = tree.Foreign();
    if ((flags & kTablePart) && !foreign && tree.Top(kTableId) < 0)
        return false; // outside a table the parser drops them
    if ((flags & kClosesP) && tree.InScope(kP, true))
        tree.PopTo(tree.Top(kP));
    if (id == kLi || id == kDd || id == kDt) {
        const long s = tree.TopSpecial();
        const int open = s >= 0 ? tree.IdAt(s) : -1;
        if (id == kLi ? open == kLi : (open == kDd || open == kDt))
            tree.PopTo(s);
    } else if (id == kOption || id == kOptgroup) {
        const long o = tree.Top(kOption);
        if (o >= 0 && o == tree.Open() - 1)
            tree.PopTo(o);
        const long g = tree.Top(kOptgroup);
        if (id == kOptgroup && g >= 0 && g == tree.Open() - 1)
            tree.PopTo(g);
    } else if (id == kTd || id == kTh || id == kTr || id == kThead || id == kTbody || id == kTfoot) {
        const long cell = tree.TopOf({kTd, kTh});
        if (tree.InTableScope(cell))
            tree.PopTo(cell);
        if (id != kTd && id != kTh) {
            const long row = tree.Top(kTr);
            if (tree.InTableScope(row))
                tree.PopTo(row);
        }
        if (id == kThead || id == kTbody || id == kTfoot) {
            const long section = tree.TopOf({kThead, kTbody, kTfoot});
            if (tree.InTableScope(section))
                tree.PopTo(section);
        } else {
            // A row outside a section opens a tbody; a cell outside a row opens a row too.
            if (!tree.InTableScope(tree.TopOf({kThead, kTbody, kTfoot})))
                tree.Push(kTbody, std::string());
            if ((id == kTd || id == kTh) && !tree.InTableScope(tree.Top(kTr)))
                tree.Push(kTr, std::string());
        }
    } else if (id == kA) {
        // A link inside a link closes the first.
        const long a = tree.Top(kA);
        if (tree.InScope(kA) && tree.OnlyFormattingAbove(a))
            tree.PopTo(a);
    }
    if ((flags & kVoid) && !foreign)
        return false;
    // Only svg and math know self-closing tags; "<div/>" opens a div.
    if (tag.selfClosing && (id == kSvg || id == kMath || foreign))
        return false;
    tree.Push(id, (flags & kFormatting) ? std::string(tag.text) : std::string());
    return (flags & kRawText) && !foreign;
}

void EndTag(CTree& tree, int id) {
    if ((Flags(id) & kStructure) || !tree.InScope(id))
        return; // an end tag the parser ignores
    const long at = tree.Top(id);
    // A formatting element misnested with a block is rebuilt around it by the parser at the same
    // depth: left open here, which can only count deeper.
    if ((Flags(id) & kFormatting) && !tree.OnlyFormattingAbove(at))
        return;
    tree.PopTo(at);
}

} // namespace

size_t HtmlNestingDepth(std::string_view html, size_t limit) {
    CTree tree;
    size_t deepest = 0;
    Tag tag;
    const size_t n = html.size();
    for (size_t i = html.find('<'); i != std::string_view::npos && i + 1 < n; i = html.find('<', i)) {
        const char next = html[i + 1];
        if (html.compare(i, 4, "<!--") == 0) {
            if (html.compare(i + 4, 1, ">") == 0 || html.compare(i + 4, 2, "->") == 0) {
                i += 4;
                continue;
            }
            const size_t close = std::min(html.find("-->", i + 4), html.find("--!>", i + 4));
            if (close == std::string_view::npos)
                break;
            i = close + 3;
            continue;
        }
        const bool endTag = next == '/' && i + 2 < n && IsAlpha(html[i + 2]);
        if (!IsAlpha(next) && !endTag) {
            if (next == '!' || next == '?' || next == '/') {
                // A doctype or bogus comment: up to the first '>'.
                const size_t close = html.find('>', i + 2);
                if (close == std::string_view::npos)
                    break;
                i = close + 1;
            } else {
                ++i; // a '<' of the text
            }
            continue;
        }
        const size_t after = ReadTag(html, i, tag);
        if (after == std::string_view::npos)
            break; // a tag the page cut short is no tag
        i = after;
        if (tag.end) {
            if (const int id = tree.FindId(tag.name); id >= 0)
                EndTag(tree, id);
            continue;
        }
        const int id = tree.Id(tag.name);
        if (tag.name == "plaintext")
            break; // the rest of the page is text
        const bool rawText = StartTag(tree, tag, id);
        deepest = std::max(deepest, tree.Depth());
        if (deepest > limit || tree.TooManyReopened())
            return limit + 1;
        if (rawText) {
            tree.PopTo(tree.Top(id)); // its text is no markup; its end tag closes nothing more
            i = RawTextEnd(html, i, tag.name);
        }
    }
    return deepest;
}
