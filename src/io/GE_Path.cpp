#include "io/GE_Path.h"

#include <cstddef>

namespace {

// The drive part holds 2 characters, the directory part and the joined result 255.
constexpr size_t kMaxDirectory = 255;
constexpr size_t kMaxFilePath = 255;

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Where the parts of a path lie, as offsets into it.
struct PathParts {
    size_t dirStart;  // == driveLength when a drive prefix is split off, else 0
    size_t driveLength;
    size_t fnameStart;
    size_t extStart;
    size_t end;  // the terminating zero
};

PathParts locateParts(const wchar_t* path, bool splitDrive) {
    PathParts parts{};
    const bool hasDrive = path[0] != 0 && path[1] == L':';
    if (hasDrive && splitDrive) {
        parts.driveLength = 2;
        parts.dirStart = 2;
    }
    // The name ends at the first zero or at a ':' after any drive prefix; an extension runs to
    // the zero, so a stray ':' and what follows it land in the extension.
    size_t stop = hasDrive ? 2 : 0;
    while (path[stop] != 0 && path[stop] != L':') {
        ++stop;
    }
    parts.end = stop;
    while (path[parts.end] != 0) {
        ++parts.end;
    }
    parts.extStart = stop;
    for (size_t i = stop; i > parts.dirStart; --i) {
        const wchar_t c = path[i - 1];
        if (isSeparator(c)) {
            break;
        }
        if (c == L'.') {
            parts.extStart = i - 1;
            break;
        }
    }
    parts.fnameStart = parts.extStart;
    while (parts.fnameStart > parts.dirStart && !isSeparator(path[parts.fnameStart - 1])) {
        --parts.fnameStart;
    }
    return parts;
}

void copyPart(wchar_t* out, const wchar_t* from, size_t length) {
    if (out == nullptr) {
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        out[i] = from[i];
    }
    out[length] = 0;
}

}  // namespace

void wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
    const PathParts parts = locateParts(path, drive != nullptr);
    copyPart(drive, path, parts.driveLength);
    copyPart(dir, path + parts.dirStart, parts.fnameStart - parts.dirStart);
    copyPart(fname, path + parts.fnameStart, parts.extStart - parts.fnameStart);
    copyPart(ext, path + parts.extStart, parts.end - parts.extStart);
}

std::wstring GE_GetAbsolutePath(const std::wstring& relative, const std::wstring& base) {
    std::wstring result = base.empty() ? base : base.substr(0, base.size() - 1);
    if (!relative.empty()) {
        result.append(relative, 1, std::wstring::npos);
    }
    return result;
}

std::wstring GE_GetFilePath(const std::wstring& path) {
    // Only the characters up to the first zero are a path.
    const wchar_t* text = path.c_str();
    const PathParts parts = locateParts(text, true);
    size_t dirLength = parts.fnameStart - parts.dirStart;
    if (dirLength > kMaxDirectory) {
        dirLength = kMaxDirectory;
    }
    std::wstring result(text, parts.driveLength);
    result.append(text + parts.dirStart, dirLength);
    if (result.size() > kMaxFilePath) {
        result.resize(kMaxFilePath);
    }
    return result;
}

bool GE_IsRelativePath(const std::wstring& path) {
    return !path.empty() && path[0] == L'.';
}

std::string GE_U2A(const std::wstring& text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(text[i]));
    }
    return out;
}

std::wstring GE_A2U(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }
    return out;
}
