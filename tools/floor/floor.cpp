// The floor for the game's figures: a bare SDL program on the same renderer the game uses that
// does the least a frame of the game must do, driven through the same kind of line protocol so a
// harness measures both alike.
//   render_floor --picture FILE [--headless] [--size WxH]
// Commands, one a line, each answered with one JSON line:
//   frame B [O]  fill O screens' worth of the target with the picture without blending, then B
//                screens' worth blended, and present (whole screens, then a band across the top
//                for the rest; 1 picture blended when both are 0), so a frame of the game and
//                this one fill the same pixels the same way
//   shot FILE    draw it once, read the pixels back and write them as a PNG
//   quit
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/engine/display/RasterThreads.h"

int main(int argc, char** argv) {
    std::string picture;
    bool headless = false;
    int w = 540, h = 960;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--picture" && i + 1 < argc) picture = argv[++i];
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &w, &h) == 2) {}
        else {
            std::fprintf(stderr, "usage: render_floor --picture FILE [--headless] [--size WxH]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    if (headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        window = SDL_CreateWindow("render_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        if (window)
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // As the game does: presents do not wait for the display's refresh (the game paces its own
        // loop), and a software rasteriser's threads each keep to a core of their own.
        if (r) eng::RasterThreads::Spread();
    }
    if (!r) {
        std::fprintf(stderr, "render_floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* pixels = IMG_Load(picture.c_str());
    SDL_Texture* tex = pixels ? SDL_CreateTextureFromSurface(r, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    if (!tex) {
        std::fprintf(stderr, "render_floor: cannot load %s: %s\n", picture.c_str(), SDL_GetError());
        return 1;
    }
    // `screens` of the target's area in copies of the picture: whole ones, then a band.
    auto fill = [&](double screens, SDL_BlendMode mode) {
        SDL_SetTextureBlendMode(tex, mode);
        for (; screens >= 1.0; screens -= 1.0) SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_Rect band{0, 0, w, static_cast<int>(screens * h + 0.5)};
        if (band.h > 0) SDL_RenderCopy(r, tex, nullptr, &band);
    };
    auto draw = [&](double blended, double opaque) {
        if (blended <= 0 && opaque <= 0) blended = 1;
        if (opaque < 1) {   // a first opaque screen stands for the clear
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        fill(opaque, SDL_BLENDMODE_NONE);
        fill(blended, SDL_BLENDMODE_BLEND);
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        bool ok = true;
        if (line.rfind("frame", 0) == 0) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            double blended = 0, opaque = 0;
            std::sscanf(line.c_str() + 5, "%lf %lf", &blended, &opaque);
            draw(std::clamp(blended, 0.0, 1000.0), std::clamp(opaque, 0.0, 1000.0));
            SDL_RenderPresent(r);
        } else if (line.rfind("shot ", 0) == 0) {
            draw(1, 0);
            SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
            ok = rgb && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0 &&
                 IMG_SavePNG(rgb, line.substr(5).c_str()) == 0;
            if (rgb) SDL_FreeSurface(rgb);
        } else if (line == "quit") {
            std::cout << "{\"ok\":true}" << std::endl;
            break;
        } else {
            ok = false;
        }
        std::cout << (ok ? "{\"ok\":true}" : "{\"ok\":false}") << std::endl;
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
