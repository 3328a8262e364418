// qm_assetgen --out DIR [--sheets DIR]: generates every picture, atlas, soldier animation and
// sound of the game into DIR, then the list of those files. The three parts run on their own
// threads; each is deterministic.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "assetgen.h"

namespace {

int usage(const char* message) {
    std::fprintf(stderr, "qm_assetgen: %s (usage: qm_assetgen --out DIR [--sheets DIR])\n",
                 message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::Context ctx;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--sheets") && i + 1 < argc && argv[i + 1][0] != '\0') {
            (arg == "--out" ? ctx.outDir : ctx.sheetDir) = argv[++i];
        } else if (arg == "--out" || arg == "--sheets") {
            return usage((arg + " needs a folder").c_str());
        } else {
            return usage(("unknown argument '" + arg + "'").c_str());
        }
    }
    if (ctx.outDir.empty()) {
        return usage("--out is required");
    }

    struct Part {
        const char* name;
        void (*run)(const assetgen::Context&);
        std::string error;
    };
    Part parts[] = {{"pictures", assetgen::generatePictures, {}},
                    {"soldiers", assetgen::generateSoldiers, {}},
                    {"sounds", assetgen::generateSounds, {}},
                    {"fonts", assetgen::generateFonts, {}},
                    {"icons", assetgen::generateIcons, {}}};

    // Timing is reported only; it never reaches the generated files.
    const auto start = std::chrono::steady_clock::now();
    assetgen::removeContentList(ctx);
    std::vector<std::thread> threads;
    for (Part& part : parts) {
        threads.emplace_back([&ctx, &part] {
            try {
                std::filesystem::create_directories(ctx.outDir);
                part.run(ctx);
            } catch (const std::exception& e) {
                part.error = e.what();
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    int status = 0;
    for (const Part& part : parts) {
        if (!part.error.empty()) {
            std::fprintf(stderr, "qm_assetgen: %s failed: %s\n", part.name, part.error.c_str());
            status = 1;
        }
    }
    if (status == 0) {
        try {
            assetgen::writeContentList(ctx);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qm_assetgen: content list failed: %s\n", e.what());
            status = 1;
        }
    }
    // cairo and fontconfig keep font caches for the life of the process; hand them back so
    // leak checks (the sanitizer build) see only what the generator itself leaked.
    cairo_debug_reset_static_data();
    FcFini();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status == 0) {
        std::printf("qm_assetgen: done in %.1f s\n", seconds);
    }
    return status;
}
