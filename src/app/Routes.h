// Where the screens' routes lead in this program.
#pragma once

// Points every scene route at its screen (the application delegate, at launch).
void setGameRoutes();
