// The soldier part: nine animation files npc_1.sprite ... npc_9.sprite, each with its one
// picture npc_N.png, and contact sheets of every action when a sheet folder is given.
#include <fstream>
#include <stdexcept>

#include "assetgen.h"
#include "common/ImageIo.h"
#include "soldiers/ContactSheet.h"
#include "soldiers/SoldierPoses.h"

namespace assetgen {

namespace {

// The atlas is handed to the rig and packed here as well, so one set of tiles serves all the
// frames of this soldier.
SoldierOutput buildSoldier(int n) {
    const SoldierStyle& style = soldierStyle(n);
    TileAtlas atlas(style);
    SoldierRig rig(style, atlas);
    SoldierOutput out;
    out.name = "npc_" + std::to_string(n) + " " + style.name;
    for (const PosedAction& posed : soldierActions(style)) {
        SpriteAction action{posed.name, {}};
        for (const PoseStep& step : posed.steps) {
            // Poses that give equal frames share one index through addFrame(), while the delay
            // stays with the step.
            action.steps.push_back({out.file.addFrame(rig.frame(step.pose)), step.delayMs});
        }
        out.file.actions.push_back(std::move(action));
    }
    // Packing must wait until every pose has been through the rig. It also fills the file's tile
    // rectangles, so it has to come before serialising.
    out.picture = atlas.pack(out.file.tiles);
    return out;
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in an error state, so this check covers it as well as the
    // write.
    if (!f) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

void generateSoldiers(const Context& ctx) {
    std::filesystem::create_directories(ctx.outDir);
    std::vector<SoldierOutput> soldiers;
    for (int n = 1; n <= 9; ++n) {
        SoldierOutput s = buildSoldier(n);
        const std::string base = "npc_" + std::to_string(n);
        writeBytes(ctx.outDir / (base + ".sprite"), serialiseSprite(s.file));
        writePng(ctx.outDir / (base + ".png"), s.picture);
        // Moved only after both files are written; the sheets below need the complete set.
        soldiers.push_back(std::move(s));
    }
    if (ctx.sheetDir.empty()) {
        return;
    }
    for (size_t i = 0; i < soldiers.size(); ++i) {
        // The vector counts from 0 and the names from 1, so soldiers[0] becomes
        // soldiers_npc_1.png.
        writePng(ctx.sheetDir / ("soldiers_npc_" + std::to_string(i + 1) + ".png"),
                 soldierSheet(soldiers[i]));
    }
    writePng(ctx.sheetDir / "soldiers_overview.png", soldiersOverview(soldiers));
}

}  // namespace assetgen
