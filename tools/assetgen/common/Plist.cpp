/*
 * Turns a list of placed frames into the text of an atlas property list. atlasPlist writes the
 * header, one dictionary per frame and a closing metadata block into a string stream, with small
 * helpers formatting sizes and rectangles. File and frame names pass through xmlEscape first.
 */
#include "common/Plist.h"

#include <sstream>

namespace assetgen {

// Works in one pass over the input, so the ampersands it adds are not escaped again: a<b&c becomes
// a&lt;b&amp;c. Other bytes, including UTF-8 sequences, are copied unchanged.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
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
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// Writes key and value as they are, so a caller must escape text that may hold markup characters.
void keyString(std::ostringstream& o, const char* indent, const std::string& key,
               const std::string& value) {
    o << indent << "<key>" << key << "</key>\n" << indent << "<string>" << value << "</string>\n";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

// For 10, 20, 30, 40 the result is {{10,20},{30,40}}, origin first and size second, without
// spaces.
std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + sizeText(w, h) + "}";
}

}  // namespace

std::string atlasPlist(const std::string& textureFileName, int pageWidth, int pageHeight,
                       const std::vector<AtlasFrame>& frames) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n"
         "<dict>\n"
         "    <key>frames</key>\n"
         "    <dict>\n";
    const char* in = "            ";
    for (const AtlasFrame& f : frames) {
        o << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n";
        keyString(o, in, "frame", rectText(f.x, f.y, f.width, f.height));
        // Frames are stored untrimmed and upright: the offset is zero, and the colour rectangle
        // and source size both repeat the full frame size.
        keyString(o, in, "offset", "{0,0}");
        o << in << "<key>rotated</key>\n" << in << "<false/>\n";
        keyString(o, in, "sourceColorRect", rectText(0, 0, f.width, f.height));
        keyString(o, in, "sourceSize", sizeText(f.width, f.height));
        o << "        </dict>\n";
    }
    o << "    </dict>\n"
         "    <key>metadata</key>\n"
         "    <dict>\n"
         "        <key>format</key>\n"
         "        <integer>2</integer>\n";
    keyString(o, "        ", "realTextureFileName", xmlEscape(textureFileName));
    keyString(o, "        ", "size", sizeText(pageWidth, pageHeight));
    keyString(o, "        ", "textureFileName", xmlEscape(textureFileName));
    o << "    </dict>\n"
         "</dict>\n"
         "</plist>\n";
    return o.str();
}

}  // namespace assetgen
