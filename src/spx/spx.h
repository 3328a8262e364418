#pragma once

// The animation runtime: the file format and its loader, the playing sprite with collision
// rectangles, tile drawing and geometry, the shared cache of loaded files, and the engine-backed
// clock and resource lookup.
#include "spx/GE_Engine.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_ISpriteEvent.h"
#include "spx/SPX_Manager.h"
#include "spx/SPX_Rect.h"
#include "spx/SPX_Render.h"
#include "spx/SPX_Sprite.h"
#include "spx/SPX_Texture.h"
#include "spx/SPX_Transform.h"
