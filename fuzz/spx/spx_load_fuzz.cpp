// Arbitrary bytes as an animation file: the loader must answer with a code and never crash;
// when it accepts the file, every action is played for a few hundred steps and every collision
// rectangle is asked for. Nothing is drawn, so no GL context is needed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/FileUtils.h"
#include "spx/spx.h"

namespace {

const std::string& assetFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/qm-spx-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::abort();
        }
        eng::FileUtils::instance()->setSearchPaths({made});
        return std::string(made);
    }();
    return folder;
}

void play(SPX_Data* data) {
    eng::RefPtr<SPX_Sprite> sprite(new SPX_Sprite());
    sprite->release();
    if (!sprite->InitSprite(data)) {
        return;
    }
    sprite->SetDelay(3);
    sprite->setScaleX(0.5f);
    sprite->setScaleY(1.5f);
    float sink = 0.0f;
    unsigned now = 0xFFFFFF00u;  // wraps during the run
    for (int a = 0; a < sprite->GetActionCount(); ++a) {
        sprite->SetAction(a, true);
        if (a % 2 == 1) {
            sprite->setOnlyPlay();
        }
        sprite->SetTransform(a % 8);
        for (int step = 0; step < 300; ++step) {
            sprite->Update(now);
            now += 1 + step % 5;
            if (step % 97 == 0) {
                sprite->PrevFrame();
            }
            for (int i = -1; i <= sprite->GetFrameCollideCount(); ++i) {
                const eng::Rect r = sprite->GetFrameCollideFromIndex(i);
                sink += r.origin.x + r.size.height;
            }
            sink += static_cast<float>(sprite->GetSequenceFrameIndex() + sprite->IsPlayEnd());
            sink += sprite->contentSize().width;
        }
    }
    const char* name = sprite->GetActionName(0);
    if (name != nullptr && sprite->GetData()->GetActionIndex(name) < 0) {
        std::abort();  // a name must find its own action
    }
    volatile float keep = sink;
    (void)keep;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string path = assetFolder() + "/f.sprite";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::abort();
    }
    std::fwrite(bytes, 1, size, out);
    std::fclose(out);

    eng::RefPtr<SPX_Data> data(new SPX_Data());
    data->release();
    const int result = data->ReadData("f.sprite");
    switch (result) {
        case 0:
            play(data);
            break;
        case 4:
        case 5:
        case 7:
        case 11:
        case 12:
            break;
        default:
            std::abort();  // not a code the loader may give
    }
    if ((result == 0) != (data->name == "f.sprite")) {
        std::abort();
    }
    eng::AutoreleasePool::instance()->drain();
    return 0;
}
