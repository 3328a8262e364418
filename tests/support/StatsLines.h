#pragma once

// Reading the frame-stats lines a run printed: "stats tick=60 fps=... draws=3 ...".
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qm_test {

// The field names of a stats line, in the order the line has them.
inline const std::vector<std::string>& statsFieldNames() {
    static const std::vector<std::string> names = {
        "tick",  "fps",     "update_ms",     "visit_ms",     "present_ms",  "draws",
        "quads", "objects", "texture_bytes", "frame_max_ms", "frame_p99_ms"};
    return names;
}

// The lines of `text` that start with `prefix`.
inline std::vector<std::string> linesStartingWith(const std::string& text,
                                                  const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The lines of `text` that start with "stats ".
inline std::vector<std::string> statsLines(const std::string& text) {
    return linesStartingWith(text, "stats ");
}

// The line a run prints once its first frame is presented: "launch first_frame_steady_ns=...".
inline std::vector<std::string> launchLines(const std::string& text) {
    return linesStartingWith(text, "launch ");
}

// The line's fields in order as name, value pairs (after the leading "stats").
inline std::vector<std::pair<std::string, std::string>> statsFieldList(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream in(line);
    std::string word;
    in >> word;  // "stats"
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) {
            fields.emplace_back(word, "");
        } else {
            fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
        }
    }
    return fields;
}

// The line's fields by name, as numbers.
inline std::map<std::string, double> statsFields(const std::string& line) {
    std::map<std::string, double> out;
    for (const auto& [name, value] : statsFieldList(line))
        out[name] = std::stod(value);
    return out;
}

}  // namespace qm_test
