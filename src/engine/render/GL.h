#pragma once

// The one place the engine includes OpenGL ES 2.0, so every file sees the same declarations.
#include <GLES2/gl2.h>
