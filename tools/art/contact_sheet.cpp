// Renders every SVG of an art folder through SDL2_image's sized SVG loader (the same path the game uses)
// and writes one PNG contact sheet, so the art can be checked at the sizes it is shown at.
//
// Usage: contact_sheet <art dir> <out.png> [size ...] [--only substring]
// Each file gets one row cell holding its renders at every size side by side on a checkerboard, so
// transparent parts stay visible. The sheet's layout (index, file) is printed to stdout.

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Options {
    std::filesystem::path artDir;
    std::string outPath;
    std::vector<int> sizes;
    std::string only;
    int columns = 8;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc < 3) {
        return false;
    }
    options.artDir = argv[1];
    options.outPath = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (arg == "--columns" && i + 1 < argc) {
            options.columns = std::max(1, std::atoi(argv[++i]));
        } else {
            int size = std::atoi(arg.c_str());
            if (size <= 0 || size > 2048) {
                std::fprintf(stderr, "bad size '%s'\n", arg.c_str());
                return false;
            }
            options.sizes.push_back(size);
        }
    }
    if (options.sizes.empty()) {
        options.sizes = {64, 128};
    }
    return true;
}

// Fills a rectangle with a two-tone checkerboard so transparency and soft edges can be judged.
void FillChecker(SDL_Surface* sheet, SDL_Rect area, int square) {
    Uint32 light = SDL_MapRGB(sheet->format, 0x8a, 0x9a, 0xb0);
    Uint32 dark = SDL_MapRGB(sheet->format, 0x6c, 0x7c, 0x94);
    for (int y = 0; y < area.h; y += square) {
        for (int x = 0; x < area.w; x += square) {
            SDL_Rect cell{area.x + x, area.y + y, std::min(square, area.w - x), std::min(square, area.h - y)};
            SDL_FillRect(sheet, &cell, ((x / square + y / square) % 2 == 0) ? light : dark);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: contact_sheet <art dir> <out.png> [size ...] [--only text] [--columns n]\n");
        return 2;
    }

    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(options.artDir, error)) {
        const auto& path = entry.path();
        if (path.extension() == ".svg" &&
            (options.only.empty() || path.filename().string().find(options.only) != std::string::npos)) {
            files.push_back(path);
        }
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "no SVG files found in %s\n", options.artDir.string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    const int pad = 6;
    int cellWidth = pad;
    int cellHeight = 0;
    for (int size : options.sizes) {
        cellWidth += size + pad;
        cellHeight = std::max(cellHeight, size);
    }
    cellHeight += 2 * pad;
    const int columns = std::min<int>(options.columns, static_cast<int>(files.size()));
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;

    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * cellWidth, rows * cellHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (sheet == nullptr) {
        std::fprintf(stderr, "cannot create the sheet: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x2b, 0x30, 0x3a));

    int failures = 0;
    for (size_t index = 0; index < files.size(); ++index) {
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        int x = column * cellWidth + pad;
        const int y = row * cellHeight + pad;
        std::printf("%3zu  row %2d col %2d  %s\n", index, row, column,
                    files[index].filename().string().c_str());
        for (int size : options.sizes) {
            SDL_Rect box{x, y, size, size};
            FillChecker(sheet, box, std::max(4, size / 8));
            SDL_RWops* source = SDL_RWFromFile(files[index].string().c_str(), "rb");
            SDL_Surface* image = source != nullptr ? IMG_LoadSizedSVG_RW(source, size, size) : nullptr;
            if (source != nullptr) {
                SDL_RWclose(source);
            }
            if (image == nullptr) {
                std::fprintf(stderr, "cannot render %s: %s\n", files[index].string().c_str(), IMG_GetError());
                ++failures;
            } else {
                // Centre renders whose aspect is not square inside the square box.
                SDL_Rect target{x + (size - image->w) / 2, y + (size - image->h) / 2, image->w, image->h};
                SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(image, nullptr, sheet, &target);
                SDL_FreeSurface(image);
            }
            x += size + pad;
        }
    }

    int result = 0;
    if (IMG_SavePNG(sheet, options.outPath.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", options.outPath.c_str(), IMG_GetError());
        result = 1;
    } else {
        std::printf("wrote %s (%d x %d, %zu files, %d failed)\n", options.outPath.c_str(), sheet->w, sheet->h,
                    files.size(), failures);
    }
    SDL_FreeSurface(sheet);
    SDL_Quit();
    return failures > 0 ? 1 : result;
}
