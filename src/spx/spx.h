#pragma once

// The animation runtime: the file format and its loader, the playing sprite with collision
// rectangles, tile drawing and geometry, and the shared cache of loaded files.
#include "spx/SPX_Data.h"
#include "spx/SPX_ISpriteEvent.h"
#include "spx/SPX_Manager.h"
#include "spx/SPX_Rect.h"
#include "spx/SPX_Render.h"
#include "spx/SPX_Sprite.h"
#include "spx/SPX_Texture.h"
#include "spx/SPX_Transform.h"
