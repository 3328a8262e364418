#pragma once

#include <string>

// These two reach into the engine and are linked from the engine library, not the stream
// library.

// The full path of a resource name through the engine's file utility; false when there is no
// such resource or the name holds a character beyond 255 (it has no one-byte form).
bool GE_GetResourcePath(const std::wstring& name, std::wstring& out);

// The engine clock in milliseconds, wrapping in 32 bits.
int GE_GetTime();
