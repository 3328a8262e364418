#pragma once

#include <string>

// Splits path into drive ("C:"), directory (with its trailing separator), file name and
// extension (with its leading dot); '\' and '/' both separate. Any output may be null; each
// given output must be large enough for its part and is zero-terminated.
void wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);

// base without its last character followed by relative without its first character:
// ./x.png against /data/game/ gives /data/game/x.png.
std::wstring GE_GetAbsolutePath(const std::wstring& relative, const std::wstring& base);

// The drive and directory of path joined, the directory keeping its trailing separator; at
// most 255 characters, a longer directory being cut short.
std::wstring GE_GetFilePath(const std::wstring& path);

// Whether path is not empty and starts with '.'.
bool GE_IsRelativePath(const std::wstring& path);

// One byte per character: its low 8 bits.
std::string GE_U2A(const std::wstring& text);

// One character per byte, the byte value 0..255.
std::wstring GE_A2U(const std::string& text);
