/*
 * Writes an Image to disk as a PNG, a JPEG or a palette PNG, creating the folder first and
 * throwing when a step fails. The palette version first goes through writePng to make a temporary
 * full-colour file, then runs pngquant on it as a child process and waits for the result.
 */
#include "common/ImageIo.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <stdexcept>
#include <string>
#include <vector>

// Static linkage keeps this copy of stb private to this file, whatever other parts compile.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {

namespace {

void prepareFolder(const std::filesystem::path& path) {
    // A bare file name has no parent, and there is then no folder to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

[[noreturn]] void fail(const std::filesystem::path& path) {
    throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writePng(const std::filesystem::path& path, const Image& image) {
    prepareFolder(path);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        fail(path);
    }
}

void writePalettePng(const std::filesystem::path& path, const Image& image) {
    // The full picture goes beside the result first; pngquant reads it and writes the page.
    std::filesystem::path full = path;
    // The suffix is added to the whole name, so page.png gets page.png.rgba.png beside it.
    full += ".rgba.png";
    writePng(full, image);
    std::string out = path.string(), in = full.string();
    // These strings own the text that argv points to, so they must live until the spawn call.
    // --force lets pngquant replace a page from an earlier run.
    std::string args[] = {"pngquant", "--quality", "90-100",   "--speed", "1",
                          "--strip",  "--force",   "--output", out,       in};
    std::vector<char*> argv;
    // Taken by reference, because pointers into copies would dangle after each round.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell is involved, so a path with spaces stays one argument. The call returns an error
    // number, with 0 for success.
    const int spawned = posix_spawnp(&pid, "pngquant", nullptr, nullptr, argv.data(), environ);
    int status = 0;
    const bool waited = spawned == 0 && waitpid(pid, &status, 0) == pid;
    // Removed before the results are checked, so a failed run does not leave the temporary file
    // behind.
    std::filesystem::remove(full);
    if (spawned != 0) {
        throw std::runtime_error("cannot run pngquant for " + path.string() +
                                 " (install Debian's pngquant package)");
    }
    // A child ended by a signal has no exit status and is reported as -1.
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // 99: the palette could not keep the quality asked for.
        throw std::runtime_error("pngquant failed on " + path.string() + " (status " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                                 ")");
    }
}

void writeJpeg(const std::filesystem::path& path, const Image& image, int quality) {
    prepareFolder(path);
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        for (int c = 0; c < 3; ++c) {
            // Scaling by alpha is the same as laying the pixel over black: 200 at alpha 128
            // becomes 100.
            rgb[i * 3 + c] = static_cast<uint8_t>(p[c] * p[3] / 255);
        }
    }
    if (!stbi_write_jpg(path.c_str(), image.width, image.height, 3, rgb.data(), quality)) {
        fail(path);
    }
}

void writeImage(const std::filesystem::path& path, const Image& image) {
    // Only the exact extension .jpg selects JPEG; any other name, even one ending in .jpeg, is
    // written as PNG.
    if (path.extension() == ".jpg") {
        writeJpeg(path, image);
    } else {
        writePng(path, image);
    }
}

}  // namespace assetgen
