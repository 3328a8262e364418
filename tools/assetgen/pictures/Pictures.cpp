// generatePictures: paints the battlefields, draws every frame and loose picture, packs the
// four atlases and writes everything; optionally a contact sheet per atlas page.
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

#include <cmath>

#include "assetgen.h"
#include "common/AtlasPacker.h"
#include "common/ImageIo.h"
#include "common/LayoutFacts.h"
#include "common/Manifest.h"
#include "common/Parallel.h"
#include "game/LevelTables.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

namespace {

// Passed to every parallelFor here. The jobs share no lock, so each may write only to its own slot
// or its own file.
constexpr unsigned kThreads = 4;

// A drawn picture and where it carries text.
struct Drawn {
    Image image;
    // The boxes the canvas noted while text was drawn. They travel with the image so that they can
    // go into the layout facts at the end.
    std::vector<TextBox> text;
};

// The boxes exist only once the painter has run, so they are read after the draw.
Drawn render(const Picture& p) {
    Canvas c(p.width, p.height);
    p.draw(c);
    return {c.toImage(), c.textBoxes()};
}

// The result is sized first and each job fills its own element, so the order matches the input and
// nothing is reallocated while threads write. Painters run at the same time and must not change
// shared data.
std::vector<Drawn> renderAll(const std::vector<Picture>& pictures) {
    std::vector<Drawn> out(pictures.size());
    parallelFor(pictures.size(), kThreads, [&](size_t i) { out[i] = render(pictures[i]); });
    return out;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends the same on every platform. A failed open also sets the stream's
    // error state, so the one check after the write covers both.
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The page with every frame outlined and named, for people to look at.
Image contactSheet(const PackedPage& packed) {
    Canvas c(packed.page.width, packed.page.height);
    c.fillRect(0, 0, c.width(), c.height(), hex(0x808080));
    for (int y = 0; y < c.height(); y += 16) {
        // Every second row starts 16 pixels in, which makes a checkerboard that shows through
        // wherever the page is transparent.
        for (int x = (y / 16 % 2) * 16; x < c.width(); x += 32) {
            c.fillRect(x, y, 16, 16, hex(0x9A9A9A));
        }
    }
    c.drawImage(packed.page, 0, 0, packed.page.width, packed.page.height);
    cairo_t* cr = c.cr();
    cairo_set_line_width(cr, 1);
    for (const AtlasFrame& f : packed.frames) {
        c.setColor(hex(0xFF00FF), 0.9);
        // The half pixel puts the 1-pixel line on pixel centres, so it stays sharp, and the size
        // less one keeps it inside the frame.
        cairo_rectangle(cr, f.x + 0.5, f.y + 0.5, f.width - 1, f.height - 1);
        cairo_stroke(cr);
        const double w = c.textWidth(f.name, 11, Weight::Bold);
        c.fillRect(f.x, f.y, w + 4, 14, hex(0x000000), 0.7);
        c.textLeft(f.name, f.x + 2, f.y + 7, 11, Weight::Bold, hex(0xFFFF80));
    }
    return c.toImage();
}

Image mapSheet(const MapSet& maps) {
    const int w = 250, h = 150;
    Canvas c(w * 6, h * 3);
    for (size_t i = 0; i < maps.size(); ++i) {
        // Six maps to a row: index 6 starts the second row at (0, 150) and is labelled 7. The
        // sheet has room for 18.
        const double x = (i % 6) * w, y = (i / 6) * h;
        c.drawImage(maps[i], x, y, w, h);
        c.fillRect(x, y, 40, 18, hex(0x000000), 0.7);
        c.text(std::to_string(i + 1), x + 20, y + 9, 13, Weight::Bold, hex(0xFFFF80));
    }
    return c.toImage();
}

// A battlefield with its spawn points marked (feet position, posture letter), to check cover.
Image spawnSheet(const Image& map, int level) {
    Canvas c(map.width, map.height);
    c.drawImage(map, 0, 0, map.width, map.height);
    const FormationTable table = formationOfLevel(level);
    cairo_t* cr = c.cr();
    for (int i = 0; i < table.count; ++i) {
        const FormationPoint& p = table.points[i];
        c.setColor(hex(0xFF00FF));
        cairo_arc(cr, p.x, p.y, 3, 0, 2 * M_PI);
        cairo_fill(cr);
        // The heights 46 and 72 repeat kCrouchHeight and kStandHeight from Maps.cpp; change them
        // together, or the boxes no longer match the painted cover.
        const double h = (p.type == 0 ? 46 : 72) * p.scale / 100.0;
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, p.x - h * 0.25, p.y - h, h * 0.5, h);
        cairo_stroke(cr);
        // The type picks the letter: 0 is C, 1 is S, 2 is W. The number is the index in the table,
        // not the painting order, so W7 is the walker at entry 7.
        std::string label(1, "CSW"[p.type]);
        label.append(std::to_string(i));
        c.textLeft(label, p.x + 4, p.y + 8, 11, Weight::Bold, hex(0xFFFF00));
    }
    return c.toImage();
}

// Fontconfig and cairo's font cache are set up once here, before any worker thread draws text.
void warmUpFonts() {
    Canvas c(8, 8);
    c.text("0", 4, 4, 8, Weight::Bold, {0, 0, 0});
    c.text("0", 4, 4, 8, Weight::Regular, {0, 0, 0});
}

}  // namespace

// The steps build on each other: maps feed the shop frames, drawn frames feed the atlases and the
// loose files, and both feed the layout facts. An error is thrown as soon as it is found, so files
// written before it stay on disk.
void generatePictures(const Context& ctx) {
    warmUpFonts();

    // Battlefields first: the mini-maps are made from them.
    MapSet maps(18);
    // Each job fills its own slot, already in place, and index i holds level i + 1.
    parallelFor(maps.size(), kThreads, [&](size_t i) {
        maps[i] = paintMap(static_cast<int>(i) + 1);
        writeJpeg(ctx.outDir / (numbered("maps/map_", i + 1, ".jpg")), maps[i], 92);
    });
    std::printf("pictures: 18 battlefields\n");
    std::fflush(stdout);

    // Every atlas frame by name.
    std::vector<Picture> frames[4] = {uiPictures(), shopPictures(maps), scopePictures(),
                                      backdropPictures()};
    // The index a pairs each picture list above with a manifest entry, so the two must keep the
    // same order.
    const auto& atlases = atlasManifest();
    // Holds the frames of all four atlases under one set of names; if two atlases used the same
    // name, the later one would replace the earlier.
    std::map<std::string, Drawn> drawn;
    std::vector<PackItem> items[4];
    for (size_t a = 0; a < 4; ++a) {
        std::vector<Drawn> images = renderAll(frames[a]);
        std::map<std::string, size_t> byName;
        for (size_t i = 0; i < frames[a].size(); ++i) {
            byName[frames[a][i].name] = i;
        }
        // Pack in manifest order: a frame the manifest names but nobody drew is an error.
        for (const std::string& name : atlases[a].frames) {
            auto it = byName.find(name);
            if (it == byName.end()) {
                throw std::runtime_error("no picture drawn for frame " + name);
            }
            items[a].push_back({name, images[it->second].image});
            drawn[name] = images[it->second];
        }
        // Every manifest name has been found by now, so a different count means extra pictures: 11
        // drawn for 10 listed stops the run.
        if (byName.size() != atlases[a].frames.size()) {
            throw std::runtime_error("pictures drawn for " + atlases[a].plist +
                                     " that its manifest does not list");
        }
    }

    PackedPage pages[4];
    parallelFor(4, kThreads, [&](size_t a) {
        pages[a] = packAtlas(items[a]);
        // The manifest decides per atlas whether the page is stored with a palette. The plist is
        // written from the same packed page, so its positions fit the image.
        if (atlases[a].palette) {
            writePalettePng(ctx.outDir / atlases[a].page, pages[a].page);
        } else {
            writeImage(ctx.outDir / atlases[a].page, pages[a].page);
        }
        writeText(ctx.outDir / atlases[a].plist, atlasPlist(atlases[a].page, pages[a].page.width,
                                                            pages[a].page.height, pages[a].frames));
    });
    std::vector<PlacedPicture> placed;
    for (size_t a = 0; a < 4; ++a) {
        for (const AtlasFrame& f : pages[a].frames) {
            placed.push_back(
                {f.name, atlases[a].page, f.x, f.y, f.width, f.height, drawn[f.name].text});
        }
    }
    for (size_t a = 0; a < 4; ++a) {
        std::printf("pictures: %s %dx%d, %zu frames\n", atlases[a].plist.c_str(),
                    pages[a].page.width, pages[a].page.height, pages[a].frames.size());
    }

    // Loose files: drawn here, or copies of a frame of the same name.
    std::vector<Picture> files = filePictures();
    std::vector<Drawn> fileImages = renderAll(files);
    // Points into fileImages, which must therefore not grow or be moved while this map is in use.
    std::map<std::string, const Drawn*> byFile;
    for (size_t i = 0; i < files.size(); ++i) {
        byFile[files[i].name] = &fileImages[i];
    }
    const auto& fileNames = imageFileManifest();
    // Jobs look names up with find only. The index operator may insert into the map, which would
    // not do with several threads reading it.
    parallelFor(fileNames.size(), kThreads, [&](size_t i) {
        const std::string& name = fileNames[i];
        if (name.rfind("maps/", 0) == 0) {
            return;  // written above
        }
        // A picture drawn for the file itself wins over an atlas frame of the same name.
        if (auto it = byFile.find(name); it != byFile.end()) {
            writeImage(ctx.outDir / name, it->second->image);
        } else if (auto f = drawn.find(name); f != drawn.end()) {
            writeImage(ctx.outDir / name, f->second.image);
        } else {
            throw std::runtime_error("no picture drawn for file " + name);
        }
    });
    // A second pass on one thread, because appending to placed from several would clash. It looks
    // in the same order as the writing pass, so the facts describe the image that was written, and
    // entries follow the manifest.
    for (const std::string& name : fileNames) {
        const Drawn* d = nullptr;
        if (auto it = byFile.find(name); it != byFile.end()) {
            d = it->second;
        } else if (auto f = drawn.find(name); f != drawn.end()) {
            d = &f->second;
        }
        if (d != nullptr) {
            // A loose file is its own page, so its picture starts at 0, 0 and fills it.
            placed.push_back({name, name, 0, 0, d->image.width, d->image.height, d->text});
        } else if (name.rfind("maps/", 0) == 0) {
            // The prefix "maps/map_" is 9 characters long. From "maps/map_12.jpg" that leaves
            // "12.jpg", stoi stops at the dot, and level 12 is index 11.
            const Image& map = maps[static_cast<size_t>(std::stoi(name.substr(9)) - 1)];
            placed.push_back({name, name, 0, 0, map.width, map.height, {}});
        }
    }
    writeText(ctx.outDir / kLayoutFactsFile, layoutFacts(placed));
    std::printf("pictures: %zu image files\n", fileNames.size());

    // With no sheet folder given, the sheets are skipped; nothing else depends on them.
    if (!ctx.sheetDir.empty()) {
        parallelFor(4, kThreads, [&](size_t a) {
            const std::string stem = std::filesystem::path(atlases[a].plist).stem().string();
            writePng(ctx.sheetDir / (stem + "_sheet.png"), contactSheet(pages[a]));
        });
        writePng(ctx.sheetDir / "maps_sheet.png", mapSheet(maps));
        parallelFor(maps.size(), kThreads, [&](size_t i) {
            const int level = static_cast<int>(i) + 1;
            writePng(ctx.sheetDir / numbered("map_spawns_", level, ".png"),
                     spawnSheet(maps[i], level));
        });
        std::printf("pictures: contact sheets in %s\n", ctx.sheetDir.c_str());
    }
    std::fflush(stdout);
}

}  // namespace assetgen
