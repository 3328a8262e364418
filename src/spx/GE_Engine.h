#pragma once

// The two GE_ utilities that reach into the engine. They live with the animation runtime, the
// clock's one user, so that the stream library (io/GE_Path.h has the rest) needs only the
// standard library.
#include <string>

// The full path of a resource name through the engine's file utility; false when there is no
// such resource or the name holds a character beyond 255 (it has no one-byte form).
bool GE_GetResourcePath(const std::wstring& name, std::wstring& out);

// The engine clock in milliseconds, wrapping in 32 bits.
int GE_GetTime();
