// gallery_check FOLDER: checks the few pixels that matter in each picture of the gallery
// (scripts/screenshots): pictures are not blank, the level's sky is not black, a dialog's backdrop
// dims what lies behind it, the Chinese end text is drawn as glyphs, not as empty boxes, the menus
// stand in the world, the HUD's controls have a backing and sit clear of the range, the lock's brackets
// frame its target, each soldier wears
// his own gear, the course's next sign and the hazard's label read from afar, and a result row with a
// hidden button closes up.
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "tests/support/png_reader.h"

namespace {

using engine::gl::RgbaImage;
using Pictures = std::map<std::string, RgbaImage>;

float luminance(const RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return 0.3f * image.pixels[at] + 0.59f * image.pixels[at + 1] + 0.11f * image.pixels[at + 2];
}

// The mean brightness of a block of pixels.
float meanLuminance(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x, ++count) sum += luminance(image, x, y);
    return count ? static_cast<float>(sum / count) : 0.0f;
}

// How many different colours a block holds.
int distinctColoursIn(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> colours;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            colours.insert(uint32_t{image.pixels[at]} << 16 | uint32_t{image.pixels[at + 1]} << 8 | image.pixels[at + 2]);
        }
    return static_cast<int>(colours.size());
}

// Glyphs differ from one another; a font without them draws the same empty box for each. The first
// two character cells of the bright text in the block are compared.
bool drawsDistinctGlyphs(const RgbaImage& image, int x0, int y0, int x1, int y1, std::string& why) {
    int minX = x1, maxX = x0, minY = y1, maxY = y0, bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (luminance(image, x, y) > 200.0f) {
                ++bright;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (bright < 150) {
        why = "almost no text pixels (" + std::to_string(bright) + ")";
        return false;
    }
    const int cell = maxY - minY + 1;
    int differ = 0, inked = 0;
    for (int y = minY; y <= maxY; ++y)
        for (int x = 0; x < cell && minX + cell + x <= maxX; ++x) {
            const bool a = luminance(image, minX + x, y) > 200.0f, b = luminance(image, minX + cell + x, y) > 200.0f;
            differ += a != b;
            inked += a || b;
        }
    if (inked == 0 || differ < inked / 4) {
        why = "the first two characters look alike (" + std::to_string(differ) + " of " + std::to_string(inked) + " pixels differ)";
        return false;
    }
    return true;
}

struct Check {
    std::string picture;
    std::string what;
    std::function<bool(const Pictures&, std::string&)> holds;
};

bool isLevel(const std::string& name) {
    return name.starts_with("training_") || name.starts_with("driving_") || name.starts_with("shooting_") || name == "scene_GamePlay" || name == "scene_TowerScene" ||
           name == "scene_DrivingScene";
}

// A point away from the dialogs is at most `ratio` as bright with the dialog open as without it.
Check dims(std::string dialog, std::string without, int x, int y, float ratio = 0.7f) {
    return {dialog, "the backdrop dims what lies behind it", [=](const Pictures& p, std::string& why) {
                if (!p.count(without)) return why = without + " is missing", false;
                const float open = meanLuminance(p.at(dialog), x - 8, y - 8, x + 8, y + 8);
                const float closed = meanLuminance(p.at(without), x - 8, y - 8, x + 8, y + 8);
                why = "brightness " + std::to_string(open) + " with the dialog, " + std::to_string(closed) + " without";
                return open <= closed * ratio;
            }};
}

// The HUD's pills are translucent black: a point just inside one is at most `ratio` as bright as the
// world beside it at the same height.
Check onPill(std::string picture, std::string what, int xInside, int xOutside, int y, float ratio = 0.8f) {
    return {picture, std::move(what), [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                const float inside = meanLuminance(image, xInside - 4, y - 4, xInside + 4, y + 4);
                const float outside = meanLuminance(image, xOutside - 4, y - 4, xOutside + 4, y + 4);
                why = "brightness " + std::to_string(inside) + " on the pill, " + std::to_string(outside) + " beside it";
                return inside <= outside * ratio;
            }};
}

// A block of the picture that shows the game's world rather than a flat colour: a sky, grass and
// pieces of the course hold dozens of colours where a flat ground holds one.
Check showsTheWorld(std::string picture, int x0, int y0, int x1, int y1) {
    return {picture, "the world shows behind the screen", [=](const Pictures& p, std::string& why) {
                const int colours = distinctColoursIn(p.at(picture), x0, y0, x1, y1);
                why = std::to_string(colours) + " colours in the block";
                return colours >= 40;
            }};
}

bool plainlyRed(const RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return image.pixels[at] > 140 && image.pixels[at + 1] < 90 && image.pixels[at + 2] < 90;
}

// The fire button is a red disc: red below its label, the world in the corner of its square.
Check fireDisc(std::string picture, int centreX, int centreY, int radius) {
    return {picture, "the fire button is a red disc", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                const bool disc = plainlyRed(image, centreX, centreY + radius / 2);
                const bool corner = plainlyRed(image, centreX - radius + 4, centreY - radius + 4);
                why = std::string(disc ? "red" : "not red") + " inside, " + (corner ? "red" : "not red") + " in the square's corner";
                return disc && !corner;
            }};
}

// The lock marker is four red corner brackets round the locked target: the red in the block spans a
// frame wider than the target's bull, red at each corner of it and clear in the middle of its sides, so
// that the target shows between the brackets.
Check lockBrackets(std::string picture, int x0, int y0, int x1, int y1) {
    return {picture, "the lock brackets frame the target", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                int minX = x1, maxX = x0, minY = y1, maxY = y0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (plainlyRed(image, x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                if (maxX - minX < 30 || maxY - minY < 30) return why = "no red frame of 30 pixels in the block", false;
                const auto redNear = [&](int x, int y) {
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            if (plainlyRed(image, x + dx, y + dy)) return true;
                    return false;
                };
                const bool corners = redNear(minX + 2, minY + 2) && redNear(maxX - 2, minY + 2) && redNear(minX + 2, maxY - 2) && redNear(maxX - 2, maxY - 2);
                const int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
                const bool sidesOpen = !plainlyRed(image, midX, minY + 1) && !plainlyRed(image, minX + 1, midY);
                why = "a red frame " + std::to_string(maxX - minX) + " x " + std::to_string(maxY - minY) + (corners ? ", red" : ", not red") +
                      " at its corners" + (sidesOpen ? ", open" : ", closed") + " in the middle of its sides";
                return corners && sidesOpen;
            }};
}

bool plainlyGreen(const RgbaImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return image.pixels[at + 1] > 110 && image.pixels[at + 1] > image.pixels[at] + 40 && image.pixels[at + 1] > image.pixels[at + 2] + 40;
}

// With Next hidden, Retry (the green button) sits just right of the middle and nothing green stands in
// the middle itself, where it stood beside Next.
Check rowCentred(std::string picture, int retryX, int middleX, int y) {
    return {picture, "Home and Retry sit centred with Next hidden", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                const bool retry = plainlyGreen(image, retryX, y), middle = plainlyGreen(image, middleX, y);
                why = std::string(retry ? "green" : "not green") + " right of the middle, " + (middle ? "green" : "not green") + " in it";
                return retry && !middle;
            }};
}

// A won star is drawn gold; an empty slot only as a faint outline of one.
int goldPixels(const RgbaImage& image, int cx, int cy, int half) {
    int gold = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            const int r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2];
            gold += r > 190 && g > 150 && b < 130 && r > b + 90 ? 1 : 0;
        }
    return gold;
}

Check starsWon(std::string picture, std::vector<std::pair<int, int>> won, std::vector<std::pair<int, int>> empty) {
    return {picture, "the stars won are gold, the others not", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                bool holds = true;
                for (const auto& [x, y] : won) {
                    const int gold = goldPixels(image, x, y, 6);
                    why += std::to_string(gold) + " gold at " + std::to_string(x) + "," + std::to_string(y) + "; ";
                    holds = holds && gold >= 20;
                }
                for (const auto& [x, y] : empty) {
                    const int gold = goldPixels(image, x, y, 6);
                    why += std::to_string(gold) + " gold at the empty " + std::to_string(x) + "," + std::to_string(y) + "; ";
                    holds = holds && gold < 5;
                }
                return holds;
            }};
}

// A label's letters are many dark pixels on its bar: at a size that reads, hundreds of them.
Check labelReads(std::string picture, std::string what, int x0, int y0, int x1, int y1, int atLeast) {
    return {picture, std::move(what), [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                int dark = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) dark += luminance(image, x, y) < 60.0f;
                why = std::to_string(dark) + " dark pixels";
                return dark >= atLeast;
            }};
}

// The mean colour of a block, channel by channel.
std::array<float, 3> meanColour(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + c];
    return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
}

// The same block (a soldier's pack) in two pictures differs in colour by at least 30 over the channels.
Check ownGear(std::string picture, std::string other, int x, int y) {
    return {picture, "the soldier's gear differs from " + other + "'s", [=](const Pictures& p, std::string& why) {
                if (!p.count(other)) return why = other + " is missing", false;
                const auto a = meanColour(p.at(picture), x - 4, y - 4, x + 4, y + 4), b = meanColour(p.at(other), x - 4, y - 4, x + 4, y + 4);
                const float apart = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                why = "the colours are " + std::to_string(apart) + " apart";
                return apart >= 30.0f;
            }};
}

// The next section's sign, some 23 m ahead at the start, is large: its letters are many dark pixels.
Check signReads(std::string picture, int x0, int y0, int x1, int y1) {
    return {picture, "the sign ahead has letters large enough to read", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                int dark = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) dark += luminance(image, x, y) < 50.0f;
                why = std::to_string(dark) + " dark pixels on the board";
                return dark >= 400;
            }};
}

// The health bar's heart: a block of the picture that is plainly red.
Check heartShows(std::string picture) {
    return {picture, "the health bar shows its heart", [=](const Pictures& p, std::string& why) {
                const RgbaImage& image = p.at(picture);
                int red = 0;
                for (int y = 190; y < 210; ++y)
                    for (int x = 38; x < 58; ++x) {
                        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
                        red += image.pixels[at] > 160 && image.pixels[at + 1] < 110 && image.pixels[at + 2] < 110;
                    }
                why = std::to_string(red) + " red pixels left of the bar";
                return red >= 60;
            }};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gallery_check FOLDER\n";
        return 2;
    }
    Pictures pictures;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".png") continue;
        std::string error;
        auto image = engine::testing::readPng(entry.path(), error);
        if (!image) {
            std::cerr << entry.path().string() << ": " << error << "\n";
            return 1;
        }
        pictures.emplace(entry.path().stem().string(), std::move(*image));
    }

    std::vector<Check> checks;
    for (const auto& [name, image] : pictures) {
        checks.push_back({name, "is a picture, not a blank", [name = name](const Pictures& p, std::string& why) {
                              const int colours = engine::testing::distinctColours(p.at(name), 64);
                              why = std::to_string(colours) + " colours";
                              return colours >= 32;
                          }});
        if (isLevel(name))
            checks.push_back({name, "the sky is not black", [name = name](const Pictures& p, std::string& why) {
                                  const float top = meanLuminance(p.at(name), 0, 0, p.at(name).width, 6);
                                  why = "the top rows' brightness is " + std::to_string(top);
                                  // A dialog's backdrop may dim it to below half; black is below 20.
                                  return top > 30.0f;
                              }});
    }
    checks.push_back(dims("dialog_pause", "training_1", 40, 690));
    checks.push_back(dims("dialog_home_exit", "scene_Home", 100, 650));
    checks.push_back(dims("dialog_settings", "scene_Home", 100, 690));
    checks.push_back(dims("dialog_rate", "result_shooting", 60, 60));
    for (const char* level : {"training_1", "driving_1"})
        checks.push_back(onPill(level, "the timer sits on a pill", 545, 470, 50));
    checks.push_back(onPill("shooting_1", "the ammo count sits on a pill", 1005, 960, 375));
    checks.push_back(heartShows("training_1"));
    // The mission lists and the result screen stand in the world: the band below their panel.
    for (const char* screen : {"scene_Training_LevelSelection", "scene_Driving_LevelSelection", "scene_Shooting_LevelSelection", "scene_LevelEnd",
                               "result_complete", "result_failed", "result_driving", "result_shooting"})
        checks.push_back(showsTheWorld(screen, 0, 630, 1280, 720));
    checks.push_back(lockBrackets("shooting_1", 560, 180, 720, 290));
    // The combat buttons sit in the lower right, below the targets of the range.
    checks.push_back(fireDisc("shooting_1", 1065, 470, 65));
    checks.push_back(rowCentred("result_failed", 800, 640, 545));
    // Three stars and the gold "New record!" badge on the result screen; on the mission list mission 1
    // has three, mission 3 one of three.
    checks.push_back(starsWon("result_record", {{570, 235}, {640, 235}, {710, 235}, {875, 222}}, {}));
    checks.push_back(starsWon("missions_stars", {{166, 363}, {200, 363}, {234, 363}, {606, 363}}, {{640, 363}, {674, 363}}));
    checks.push_back(dims("records_page", "scene_Home", 100, 690));
    checks.push_back(labelReads("effect_energy_bar", "the hazard's Energy label reads under the level's bars", 80, 272, 328, 292, 100));
    checks.push_back(ownGear("soldier_army2", "training_1", 625, 395));
    checks.push_back(ownGear("soldier_army3", "training_1", 625, 395));
    checks.push_back(ownGear("soldier_army3", "soldier_army2", 625, 395));
    for (const char* army : {"garage_army2", "garage_army3"}) checks.push_back(ownGear(army, "scene_Garage", 637, 290));
    checks.push_back(ownGear("garage_army3", "garage_army2", 637, 290));
    checks.push_back(signReads("training_1", 660, 90, 820, 240));
    checks.push_back({"dialog_complete", "the Chinese end text renders glyphs", [](const Pictures& p, std::string& why) {
                          return drawsDistinctGlyphs(p.at("dialog_complete"), 300, 180, 980, 520, why);
                      }});

    int failed = 0;
    for (const Check& check : checks) {
        std::string why;
        if (!pictures.count(check.picture)) {
            std::cout << "FAIL " << check.picture << ": the picture is missing\n";
            ++failed;
        } else if (!check.holds(pictures, why)) {
            std::cout << "FAIL " << check.picture << ": " << check.what << " (" << why << ")\n";
            ++failed;
        }
    }
    std::cout << "gallery_check: " << pictures.size() << " pictures, " << checks.size() - static_cast<size_t>(failed) << " of "
              << checks.size() << " checks hold\n";
    return failed ? 1 : 0;
}
