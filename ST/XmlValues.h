#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <pugixml.hpp>

// Reading and writing the values of the game's XML files the same way on every machine: numbers are
// decimal only and independent of the locale, floats are written as "%g" would in the C locale, and
// documents are saved byte for byte in the game's own file form (pugixml's saver differs from it).

// Numbers from text. Leading blanks, an optional sign, then decimal digits up to the first other
// character; text that does not begin with a number reads as 0, hexadecimal is not recognised.
// Integers beyond 32 bits read as the nearest limit; floats beyond the float range as the largest float.
int32_t XmlParseInt(const char* text);
double XmlParseDouble(const char* text);
float XmlParseFloat(const char* text);
// Strict: true, with the number in value, when the text is wholly one decimal integer (blanks
// around it allowed) within low..high; false otherwise (value 0). For a value where reading
// "12x" as 12 or a number beyond 32 bits as the limit would make it stand for another.
bool XmlParseIntWithin(const char* text, int32_t low, int32_t high, int32_t& value);

// Numbers to text: "%d" and "%g" (six significant digits) as in the C locale.
std::string XmlFormatInt(int64_t value);
std::string XmlFormatFloat(double value);

// Attribute values of a node; a missing node or attribute gives "", 0 or 0.0.
const char* XmlAttrText(const pugi::xml_node& node, const char* name);
int32_t XmlAttrInt(const pugi::xml_node& node, const char* name);
float XmlAttrFloat(const pugi::xml_node& node, const char* name);
double XmlAttrDouble(const pugi::xml_node& node, const char* name);

// Appends an attribute with a number written in the forms above.
pugi::xml_attribute XmlAppendInt(pugi::xml_node node, const char* name, int64_t value);
pugi::xml_attribute XmlAppendFloat(pugi::xml_node node, const char* name, double value);

// No file of the game nests elements deeper than this.
constexpr int XML_MAX_DEPTH = 32;

// Loads a file with the default parse options and automatic encoding; anything but a regular file
// is refused (status_io_error) without blocking, and so is a file of more than maxBytes (each
// kind of file has its own bound, well above what the game writes), with a log line. A file nested deeper
// than XML_MAX_DEPTH levels keeps only what lies above that depth and reads as damaged
// (status_internal_error). On a parse error the document keeps what was parsed before the error, less an
// attribute value that the error cut short.
pugi::xml_parse_result XmlLoadFile(pugi::xml_document& doc, const char* path, size_t maxBytes);

// Serialises a document: the declaration line <?xml version="1.0"?> (unless format_no_declaration),
// one node per line (none with format_raw), indented by one indent string per level with format_indent,
// the UTF-8 byte-order mark first with format_write_bom; childless elements close with " />";
// & < > " are escaped in attributes, & < > in text, other control characters except the tab
// (and line breaks in text) as two-digit character references.
std::string XmlSaveString(const pugi::xml_node& doc, const char* indent, unsigned int flags);

// Saves XmlSaveString's bytes to a file as one atomic replacement; false when it cannot be written.
bool XmlSaveFile(const pugi::xml_node& doc, const std::string& path, const char* indent, unsigned int flags);
