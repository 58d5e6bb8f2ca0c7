// Replays a draw list with Cairo, so frames can be looked at (and checked) without a browser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/draw_list.h"

namespace rt {

// Keeps the Cairo paths built per pathId between frames; one per thread.
class CairoRenderer {
public:
    CairoRenderer();
    ~CairoRenderer();
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    // The list scaled from its own size to width x height; pixels row by row as 0xAARRGGBB
    // (not premultiplied).
    bool renderToImage(const DrawList& list, int width, int height, std::vector<uint32_t>& argb,
                       std::string* error = nullptr);
    bool renderToPng(const DrawList& list, int width, int height, const std::string& path,
                     std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

bool renderToPng(const DrawList& list, int width, int height, const std::string& path,
                 std::string* error);
bool renderToImage(const DrawList& list, int width, int height, std::vector<uint32_t>& argb);

}  // namespace rt
