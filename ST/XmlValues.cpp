/*
 * Reads and writes numbers and XML documents for the game's files the same way under any locale,
 * without pugixml's own saver. The number parsers scan sign and digits by hand and clamp instead
 * of overflowing; XmlParseDouble passes the digits to std::from_chars and uses Magnitude to decide
 * whether a result out of range overflowed or underflowed. XmlLoadFile reads the bytes under a
 * size bound, parses them, walks the tree without recursion to cut anything deeper than
 * XML_MAX_DEPTH, and trims an attribute that a parse error cut short. XmlSaveString drives a
 * SAVER, which builds the text in one string while walking the tree through parent and sibling
 * links. XmlSaveFile hands that string to WriteFileAtomic.
 */
#include "ST/XmlValues.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <charconv>
#include <limits>

#include "ST/AtomicFile.h"
#include "ST/SystemServices.h"

namespace {

// These are the six characters isspace accepts in the C locale, tested directly so the current
// locale cannot change the set. NUL is not among them, so SkipBlanks always stops at the end of a
// string.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* s) {
    while (IsBlank(*s))
        ++s;
    return s;
}

// Decimal power of the first significant digit of a number given as digits with an optional point
// and a decimal exponent; decides whether a value that does not fit overflowed or underflowed.
long long Magnitude(const char* begin, const char* end, long long exponent) {
    // The last '.' is taken as the point; without one the point sits at end. So "500" gives 2 and
    // "0.05" gives -2, its first digit lying two places after the point. The exponent is then
    // added, so "5e-400" yields 0 + -400 = -400 and reads as underflow.
    const char* point = end;
    for (const char* p = begin; p != end; ++p)
        if (*p == '.') point = p;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.' || *p == '0') continue;
        return (p < point ? point - p - 1 : -(p - point)) + exponent;
    }
    return -1; // all zeros
}

// Writes s up to its NUL. Bytes of 128 and above pass through unchanged, so UTF-8 sequences stay
// whole.
void AppendEscaped(std::string& out, const char* s, bool attribute) {
    for (; *s; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += '"';
            break;
        default:
            // A control byte becomes a decimal reference of exactly two digits, which covers
            // 0..31: 27 gives "&#27;" and 7 gives "&#07;". Tab is always literal. CR and LF stay
            // literal in text but are referenced in attributes, where XML attribute normalisation
            // would turn them into spaces.
            if (c < 32 && c != '\t' && (attribute || (c != '\r' && c != '\n'))) {
                out += "&#";
                out += static_cast<char>('0' + c / 10);
                out += static_cast<char>('0' + c % 10);
                out += ';';
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

// out accumulates the text and indent is repeated once per level. Of the pugixml format bits in
// flags, only format_indent and format_raw are consulted here; the rest are handled by
// XmlSaveString.
struct SAVER {
    std::string out;
    const char* indent;
    unsigned int flags;

    // format_raw overrides format_indent, so raw output is one unbroken line with no indentation
    // and no line breaks.
    void LineStart(int depth) {
        if ((flags & pugi::format_indent) && !(flags & pugi::format_raw))
            for (int i = 0; i < depth; ++i)
                out += indent;
    }
    void LineEnd() {
        if (!(flags & pugi::format_raw)) out += '\n';
    }
    void Attributes(const pugi::xml_node& node) {
        for (pugi::xml_attribute a : node.attributes()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            AppendEscaped(out, a.value(), true);
            out += '"';
        }
    }
    void Cdata(const char* text) {
        // "]]>" cannot stand inside one section, so it is split across two.
        out += "<![CDATA[";
        for (const char* p = text; *p; ++p) {
            // For "a]]>b" this writes "<![CDATA[a]]]]><![CDATA[>b]]>": the first section ends
            // after "]]" and the '>' opens the next one. p += 2 plus the loop's ++p steps past all
            // three characters.
            if (p[0] == ']' && p[1] == ']' && p[2] == '>') {
                out += "]]]]><![CDATA[>";
                p += 2;
            } else {
                out += *p;
            }
        }
        out += "]]>";
    }
    void Inline(const pugi::xml_node& node) {
        if (node.type() == pugi::node_cdata)
            Cdata(node.value());
        else
            AppendEscaped(out, node.value(), false);
    }
    // Writes node and everything under it. Walks the tree through its parent links instead of
    // recursing, so a file nested a million levels deep cannot exhaust the stack.
    void Tree(const pugi::xml_node& top, int depth) {
        // depth rises only when Open expanded an element onto lines of its own. So every parent
        // reached while climbing was opened that way and gets a matching Close at the same depth.
        pugi::xml_node node = top;
        for (;;) {
            if (Open(node, depth)) {
                node = node.first_child();
                ++depth;
                continue;
            }
            // Stopping at top keeps top's own siblings out, because the caller writes those
            // itself. An element with inline or no children is closed inside Open, so climbing is
            // the only place that closes tags.
            while (node != top && !node.next_sibling()) {
                node = node.parent();
                --depth;
                Close(node, depth);
            }
            if (node == top) return;
            node = node.next_sibling();
        }
    }
    // Writes a node up to its children; true when they follow on lines of their own.
    bool Open(const pugi::xml_node& node, int depth) {
        switch (node.type()) {
        case pugi::node_element: {
            LineStart(depth);
            out += '<';
            out += node.name();
            Attributes(node);
            pugi::xml_node first = node.first_child();
            // No children gives "<a />". Exactly one text or CDATA child stays on the tag's line,
            // as "<a>x</a>". Anything else ends the line after '>' and returns true, so Tree
            // descends and writes the closing tag later.
            if (!first) {
                out += " />";
            } else if (first == node.last_child() &&
                       (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
                out += '>';
                Inline(first);
                out += "</";
                out += node.name();
                out += '>';
            } else {
                out += '>';
                LineEnd();
                return true;
            }
            LineEnd();
            break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata:
            LineStart(depth);
            Inline(node);
            LineEnd();
            break;
        case pugi::node_comment:
            LineStart(depth);
            out += "<!--";
            // Comment text is written as it stands, without escaping.
            out += node.value();
            out += "-->";
            LineEnd();
            break;
        case pugi::node_declaration:
            LineStart(depth);
            out += "<?";
            out += node.name();
            Attributes(node);
            out += "?>";
            LineEnd();
            break;
        case pugi::node_pi:
            LineStart(depth);
            out += "<?";
            out += node.name();
            // A processing instruction with an empty value gets no space: "<?name?>".
            if (*node.value()) {
                out += ' ';
                out += node.value();
            }
            out += "?>";
            LineEnd();
            break;
        case pugi::node_doctype:
            LineStart(depth);
            out += "<!DOCTYPE ";
            out += node.value();
            out += '>';
            LineEnd();
            break;
        // Node kinds without a case write nothing and return false, so Tree never descends into
        // their children.
        default:
            break;
        }
        return false;
    }
    void Close(const pugi::xml_node& element, int depth) {
        LineStart(depth);
        out += "</";
        out += element.name();
        out += '>';
        LineEnd();
    }
};

// Removes everything under top one leaf at a time: pugixml frees a subtree recursively.
void RemoveDescendants(pugi::xml_node top) {
    // Each round dives by first children to a leaf, removes that leaf, and continues from its
    // parent. So remove_child only ever frees a childless node, and the loop ends when top itself
    // has no children left.
    pugi::xml_node node = top;
    while (top.first_child()) {
        while (node.first_child())
            node = node.first_child();
        pugi::xml_node parent = node.parent();
        parent.remove_child(node);
        node = parent;
    }
}

// Cuts away what lies deeper than maxDepth levels below the document; true when anything was cut.
bool CutDeepNodes(pugi::xml_node doc, int maxDepth) {
    bool cut = false;
    pugi::xml_node node = doc.first_child();
    // depth is 1 for the document's children and counts every node kind, text included. With
    // maxDepth 32, a node at depth 32 keeps itself and its attributes but loses everything at 33,
    // including its text.
    int depth = 1;
    while (node) {
        if (depth == maxDepth && node.first_child()) {
            RemoveDescendants(node);
            cut = true;
        }
        // This check comes after the cut, so the walk never enters what was just removed. The
        // climb below mirrors SAVER::Tree.
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != doc && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == doc) break;
        node = node.next_sibling();
    }
    return cut;
}

} // namespace

int32_t XmlParseInt(const char* text) {
    // Null reads as 0, just like text without digits or a sign with no digit after it.
    if (!text) return 0;
    const char* s = SkipBlanks(text);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    // Accumulate towards the limit of the sign so that INT32_MIN itself is reachable.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t value = 0;
    for (; IsDigit(*s); ++s) {
        value = value * 10 + (*s - '0');
        // Clamping at each step keeps value within 2147483648. So "99999999999" reads as
        // 2147483647, and "-2147483648" reaches INT32_MIN by negating the limit.
        if (value > limit) value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool XmlParseIntWithin(const char* text, int32_t low, int32_t high, int32_t& value) {
    // value is zeroed first, so every false return leaves 0.
    value = 0;
    if (!text) return false;
    const char* s = SkipBlanks(text);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    // Unlike XmlParseInt, a bare sign or a leading non-digit is refused here.
    if (!IsDigit(*s)) return false;
    // Held just past any 32-bit value, so a long run of digits cannot overflow.
    constexpr int64_t beyond = int64_t{1} << 33;
    int64_t n = 0;
    for (; IsDigit(*s); ++s)
        n = std::min(n * 10 + (*s - '0'), beyond);
    // Only blanks may follow the digits: "12x" and "1 2" are refused, while "  -5 " is accepted.
    if (*SkipBlanks(s) != '\0') return false;
    if (negative) n = -n;
    // The comparison is done in 64 bits, so 3000000000, or the capped 2^33, fails any int32 range
    // instead of wrapping first.
    if (n < low || n > high) return false;
    value = static_cast<int32_t>(n);
    return true;
}

double XmlParseDouble(const char* text) {
    if (!text) return 0.0;
    const char* s = SkipBlanks(text);
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading '+'; it is put back
    // on the result.
    if (*s == '+' || *s == '-') negative = *s++ == '-';

    const char* begin = s;
    bool digits = false;
    while (IsDigit(*s)) {
        ++s;
        digits = true;
    }
    if (*s == '.') {
        ++s;
        while (IsDigit(*s)) {
            ++s;
            digits = true;
        }
    }
    // At least one digit is needed on either side of the point: ".5" and "5." read as numbers,
    // while "." and "inf" give 0.
    if (!digits) return 0.0;
    const char* mantissaEnd = s;

    long long exponent = 0;
    // An 'e' with no digits after it stays outside the range given to from_chars, so "1e" and
    // "1e+" read as 1.
    if (*s == 'e' || *s == 'E') {
        const char* e = s + 1;
        bool expNegative = false;
        if (*e == '+' || *e == '-') expNegative = *e++ == '-';
        if (IsDigit(*e)) {
            for (; IsDigit(*e); ++e)
                if (exponent < 100000) exponent = exponent * 10 + (*e - '0');
            if (expNegative) exponent = -exponent;
            s = e;
        }
    }

    double value = 0.0;
    std::from_chars_result r = std::from_chars(begin, s, value, std::chars_format::general);
    // An out-of-range result is split by the power of its first significant digit: "1e400" has
    // magnitude 400 and becomes DBL_MAX, while "1e-400" has -400 and becomes 0.
    if (r.ec == std::errc::result_out_of_range)
        value = Magnitude(begin, mantissaEnd, exponent) >= 0 ? DBL_MAX : 0.0;
    else if (r.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

float XmlParseFloat(const char* text) {
    double value = XmlParseDouble(text);
    // Clamping before the cast keeps a value such as 1e39 at FLT_MAX, because converting a double
    // beyond the float range to float is undefined.
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

std::string XmlFormatInt(int64_t value) {
    // 32 bytes hold the longest int64, "-9223372036854775808", which is 20 characters.
    char buffer[32];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string XmlFormatFloat(double value) {
    // to_chars with a precision is defined as printf in the C locale.
    char buffer[64];
    // 64 bytes are well above the longest six-digit general form, such as "-1.79769e+308".
    std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

const char* XmlAttrText(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).value();
}

int32_t XmlAttrInt(const pugi::xml_node& node, const char* name) {
    return XmlParseInt(node.attribute(name).value());
}

float XmlAttrFloat(const pugi::xml_node& node, const char* name) {
    return XmlParseFloat(node.attribute(name).value());
}

double XmlAttrDouble(const pugi::xml_node& node, const char* name) {
    return XmlParseDouble(node.attribute(name).value());
}

pugi::xml_attribute XmlAppendInt(pugi::xml_node node, const char* name, int64_t value) {
    pugi::xml_attribute a = node.append_attribute(name);
    a.set_value(XmlFormatInt(value).c_str());
    return a;
}

pugi::xml_attribute XmlAppendFloat(pugi::xml_node node, const char* name, double value) {
    pugi::xml_attribute a = node.append_attribute(name);
    a.set_value(XmlFormatFloat(value).c_str());
    return a;
}

pugi::xml_parse_result XmlLoadFile(pugi::xml_document& doc, const char* path, size_t maxBytes) {
    std::string bytes;
    // 1 means the bytes were read. 0 is reported as a missing file, and any other result as an I/O
    // error.
    const int read = ReadBoundedFile(path, bytes, maxBytes);
    if (read != 1) {
        // The document is emptied, so after a refusal a caller never sees the tree of a previously
        // loaded file.
        doc.reset();
        pugi::xml_parse_result refused;
        refused.status = read == 0 ? pugi::status_file_not_found : pugi::status_io_error;
        return refused;
    }
    pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    // The depth cut runs whatever the parse status. When it cuts, its status replaces the parser's
    // and the attribute trimming below is skipped.
    if (CutDeepNodes(doc, XML_MAX_DEPTH)) {
        // No file of the game nests this deep; what lies above the cut is kept, and the file
        // counts as damaged so that its owner keeps a copy before writing it again.
        std::printf("%s nested deeper than %d levels: the deeper part is dropped\n", path, XML_MAX_DEPTH);
        result.status = pugi::status_internal_error;
        return result;
    }
    if (result.status == pugi::status_bad_attribute) {
        // The parser stopped inside a start tag, which is the last node in document order; the value
        // of its last attribute may hold only the bytes before a cut.
        pugi::xml_node last = doc;
        while (last.last_child())
            last = last.last_child();
        if (last.type() == pugi::node_element && last.last_attribute())
            last.remove_attribute(last.last_attribute());
    }
    return result;
}

std::string XmlSaveString(const pugi::xml_node& doc, const char* indent, unsigned int flags) {
    // A null indent is treated as empty, so format_indent then adds nothing per level.
    SAVER saver{std::string(), indent ? indent : "", flags};
    if (flags & pugi::format_write_bom) saver.out += "\xEF\xBB\xBF";
    if (doc.type() == pugi::node_document) {
        bool declared = false;
        // A declaration anywhere among the document's children suppresses the default one. The
        // existing declaration is written in its own place by Tree.
        for (pugi::xml_node child : doc.children())
            if (child.type() == pugi::node_declaration) declared = true;
        if (!(flags & pugi::format_no_declaration) && !declared) {
            saver.out += "<?xml version=\"1.0\"?>";
            saver.LineEnd();
        }
        for (pugi::xml_node child : doc.children())
            saver.Tree(child, 0);
    } else {
        // Any other node, such as a single element, is written as a subtree with no declaration,
        // whatever the flags.
        saver.Tree(doc, 0);
    }
    return saver.out;
}

bool XmlSaveFile(const pugi::xml_node& doc, const std::string& path, const char* indent, unsigned int flags) {
    return WriteFileAtomic(path, XmlSaveString(doc, indent, flags));
}
