#include "app/FirstScene.h"

#include "app/ContentGallery.h"
#include "app/shell/Program.h"
#include "ui/Scenes.h"

// The game opens on its main menu; `--gallery` opens the artists' and testers' view of the
// content instead.
eng::Scene* createFirstScene() {
    if (shell::programOptions().gallery) {
        return ContentGallery::scene();
    }
    return menuScene();
}
