#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One element of a parsed XML document: its name, the text directly inside it (entities
// resolved, CDATA included, the text of child elements not) and its child elements in order.
// Attributes are read past and not kept: the property lists the engine reads carry none.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    // The first child named `childName`, or null.
    const XmlElement* child(const char* childName) const;
    // The element after child `index` among the children, optionally only one named
    // `siblingName`; null when there is none.
    const XmlElement* nextSibling(std::size_t index, const char* siblingName = nullptr) const;
};

// A small non-validating XML reader, the same on every platform: elements, text, the five
// predefined entities and numeric character references, CDATA, comments, processing
// instructions and a DOCTYPE (skipped). Returns the root element, or nullopt with `error` set
// to one line saying what is wrong and where (byte offset).
std::optional<XmlElement> parseXml(const std::string& text, std::string& error);

}  // namespace eng
