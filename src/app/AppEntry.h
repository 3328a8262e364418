// Entry points the host calls: the renderer initialisation every runner calls each time its
// drawing surface is created, and the library-load entry of the Android port.
#pragma once

// First call: creates the GameApp and launches it on a surface of width x height pixels.
// Later calls (the surface was recreated): restore GL state, shaders and textures and post
// "event_come_to_foreground". False when the game could not launch.
bool GameRendererInit(int width, int height);
