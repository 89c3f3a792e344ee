#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/png_codec.h"
#include "tests/app/vornak/vornak_run_test.h"

namespace vornak::game::testing {

/// The folder of the build where the screen runs leave their pictures, for anyone to look at.
inline std::filesystem::path SheetPicture(const std::string& name) {
    std::filesystem::create_directories(VORNAK_SCREEN_SHEET);
    return std::filesystem::path(VORNAK_SCREEN_SHEET) / (name + ".png");
}

/// A run and the picture of its last frame.
struct Shot {
    RunResult run;
    RgbaImage image;
};

/// Runs of the program that each leave the picture of their last frame in the sheet.
class ScreenSheetRunTest : public VornakRunTest {
  protected:
    /// The sheet's picture `name` of a run from the start, `arguments` after the screenshot's.
    Shot RunTo(const std::string& name, const std::string& arguments) const {
        return Take(name, [&](const std::string& shot) { return Run(shot + arguments, Draws::Pixels); });
    }
    /// The same of a run into the first profile's level (EnterLevel), `script` going on from there.
    Shot EnterLevelTo(const std::string& name, int frames, const std::string& script,
                      const std::string& arguments = {}) const {
        return Take(name, [&](const std::string& shot) {
            return EnterLevel(frames, script, shot + arguments, Draws::Pixels);
        });
    }

  private:
    template <typename Running> static Shot Take(const std::string& name, Running running) {
        const std::string png = SheetPicture(name).string();
        std::filesystem::remove(png);
        Shot shot{running("--screenshot '" + png + "' "), {}};
        std::string error;
        shot.image = ReadScreenshot(png, &error);
        if (!error.empty()) shot.run.output += "\nscreenshot: " + error;
        return shot;
    }
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

/// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double Luminance(const Rgb& c) {
    const auto linear = [](double channel) {
        const double v = channel / 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

/// The contrast ratio of two colours, 1 (the same) to 21 (black and white).
inline double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// A region of a picture, in the pixels of a 1920 x 1080 one: a picture of another size has it
/// scaled to its own.
struct Region {
    uint32_t x0, y0, x1, y1;
};

/// The largest difference of a channel between two colours.
inline double ChannelDistance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// `at` in the pixels of `image`.
inline Region Scaled(const RgbaImage& image, const Region& at) {
    const auto scaled = [&](uint32_t v) { return v * image.width / 1920; };
    return {scaled(at.x0), scaled(at.y0), scaled(at.x1), scaled(at.y1)};
}

/// Calls `visit(x, y, colour)` for each pixel of the region, `x` and `y` in the picture's own
/// pixels.
template <typename Visit> void ForEachPixel(const RgbaImage& image, const Region& at, Visit visit) {
    const Region region = Scaled(image, at);
    for (uint32_t y = region.y0; y < region.y1; ++y)
        for (uint32_t x = region.x0; x < region.x1; ++x)
            visit(x, y, PixelAt(image, x, y));
}

/// How far the region's pixels stray from `colour` at most (see ChannelDistance).
inline double LargestStray(const RgbaImage& image, const Region& at, const Rgb& colour) {
    double largest = 0;
    ForEachPixel(image, at, [&](uint32_t, uint32_t, const Rgb& c) {
        largest = std::max(largest, ChannelDistance(c, colour));
    });
    return largest;
}

/// The share of the pixels of `a` that differ plainly (by more than a tenth of a channel) from
/// the pixels at the same places of `b`, a region of the same size.
inline double DifferingShare(const RgbaImage& image, const Region& a, const Region& b) {
    const Region first = Scaled(image, a), second = Scaled(image, b);
    size_t differing = 0, all = 0;
    for (uint32_t dy = 0; dy < first.y1 - first.y0; ++dy)
        for (uint32_t dx = 0; dx < first.x1 - first.x0; ++dx, ++all)
            if (ChannelDistance(PixelAt(image, first.x0 + dx, first.y0 + dy),
                                PixelAt(image, second.x0 + dx, second.y0 + dy)) > 25.5)
                ++differing;
    return all == 0 ? 0 : static_cast<double>(differing) / static_cast<double>(all);
}

/// The contrast of the text in `at` against what it is drawn on: the lightest and the darkest
/// tenth of the region's pixels stand for the two (the text is either), their means compared.
inline double TextContrast(const RgbaImage& image, const Region& at) {
    std::vector<std::pair<double, Rgb>> pixels;
    ForEachPixel(image, at, [&](uint32_t, uint32_t, const Rgb& c) { pixels.push_back({Luminance(c), c}); });
    std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t tenth = std::max<size_t>(1, pixels.size() / 10);
    const auto mean = [&](size_t from) {
        Rgb sum;
        for (size_t i = from; i < from + tenth; ++i) {
            sum.r += pixels[i].second.r / static_cast<double>(tenth);
            sum.g += pixels[i].second.g / static_cast<double>(tenth);
            sum.b += pixels[i].second.b / static_cast<double>(tenth);
        }
        return sum;
    };
    return Contrast(mean(0), mean(pixels.size() - tenth));
}

/// The mean colour of the region's pixels.
inline Rgb MeanColour(const RgbaImage& image, const Region& at) {
    Rgb sum;
    size_t all = 0;
    ForEachPixel(image, at, [&](uint32_t, uint32_t, const Rgb& c) {
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        ++all;
    });
    const auto count = static_cast<double>(all);
    return all == 0 ? sum : Rgb{sum.r / count, sum.g / count, sum.b / count};
}

/// The region's most luminous pixel.
inline Rgb Lightest(const RgbaImage& image, const Region& at) {
    Rgb lightest;
    ForEachPixel(image, at, [&](uint32_t, uint32_t, const Rgb& c) {
        if (Luminance(c) > Luminance(lightest)) lightest = c;
    });
    return lightest;
}

/// The share of the region's pixels whose colour `holds`.
template <typename Test> double ShareWhere(const RgbaImage& image, const Region& at, Test holds) {
    size_t held = 0, all = 0;
    ForEachPixel(image, at, [&](uint32_t, uint32_t, const Rgb& c) {
        held += holds(c) ? 1 : 0;
        ++all;
    });
    return all == 0 ? 0 : static_cast<double>(held) / static_cast<double>(all);
}

/// The smallest box, in the picture's own pixels (its far edges past the last pixel), of the
/// region's pixels whose colour `holds`; an empty one (x1 <= x0) when none does.
template <typename Test> Region BoxWhere(const RgbaImage& image, const Region& at, Test holds) {
    const Region region = Scaled(image, at);
    Region box{region.x1, region.y1, 0, 0};
    ForEachPixel(image, at, [&](uint32_t x, uint32_t y, const Rgb& c) {
        if (holds(c))
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                   std::max(box.y1, y + 1)};
    });
    return box;
}

/// The resolution a screen is played at.
struct Resolution {
    int width, height;
};
inline void PrintTo(const Resolution& resolution, std::ostream* out) {
    *out << resolution.width << " x " << resolution.height;
}

inline constexpr Resolution kSmallestResolution{640, 360};
inline constexpr Resolution kDefaultResolution{1920, 1080};

/// The sheet's name of the picture of `screen` at `resolution`: the screen's own at the smallest
/// resolution, followed by the size at another.
inline std::string SheetName(const std::string& screen, const Resolution& resolution) {
    if (resolution.width == kSmallestResolution.width) return screen;
    return screen + "_" + std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
}

/// A test's name for a run at a resolution: its height.
inline std::string ResolutionName(const ::testing::TestParamInfo<Resolution>& info) {
    return std::to_string(info.param.height);
}

} // namespace vornak::game::testing
