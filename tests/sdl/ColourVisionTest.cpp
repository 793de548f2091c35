// Colour is never the only signal: the placement's states (a square the tower may take and one
// where it would close the last route; a step of the current routes and one the tower would
// add), drawn by the game's own renderer and seen through simulated deuteranopia and protanopia
// (Machado, Oliveira and Fernandes 2009, severity 1), still differ, and differ in lightness
// alone, which only a shape or a pattern gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "board/RouteView.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "screens/ScreenTestKit.h"

namespace tavix::test {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Applied to linear RGB.
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};

double Linear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Seen {
    std::array<double, 3> rgb;  // linear, as the simulated eye has it
    double lightness;           // relative luminance
};

Seen Simulate(uint32_t argb, const Matrix& m) {
    const std::array<double, 3> in = {Linear((argb >> 16) & 0xff), Linear((argb >> 8) & 0xff),
                                      Linear(argb & 0xff)};
    Seen s{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j)
            v += m[static_cast<size_t>(i)][static_cast<size_t>(j)] * in[static_cast<size_t>(j)];
        s.rgb[static_cast<size_t>(i)] = std::clamp(v, 0.0, 1.0);
    }
    s.lightness = 0.2126 * s.rgb[0] + 0.7152 * s.rgb[1] + 0.0722 * s.rgb[2];
    return s;
}

// A square of the picture, centred on a design point.
struct Crop {
    std::vector<uint32_t> pixels;
};

class ColourVisionTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (!harness) return;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        IMG_Init(IMG_INIT_PNG);
        const FStage& stage = harness->GetPlatform().Stage();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(stage.GetWidth()),
                                                  static_cast<int>(stage.GetHeight()), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(_surface, nullptr);
        _renderer = std::make_unique<SdlHeadlessRenderer>(_surface, 1);
        ASSERT_TRUE(_renderer->PreparePages(FAtlasManager::Shared()));
    }
    void TearDown() override {
        _renderer.reset();
        if (_surface) SDL_FreeSurface(_surface);
        IMG_Quit();
        ScreenTest::TearDown();
    }
    // The picture of this frame around a design point, half wide each way.
    Crop Shoot(FVector2 design, int half) {
        Platform& platform = harness->GetPlatform();
        const FStage& stage = platform.Stage();
        _renderer->Render(platform.BuildDrawList(), FAtlasManager::Shared(), stage.GetWidth(),
                          stage.GetHeight());
        const FVector2 at = harness->ToStage(design);
        const int cx = static_cast<int>(at.x + stage.GetWidth() / 2);
        const int cy = static_cast<int>(stage.GetHeight() / 2 - at.y);
        Crop crop;
        const auto* pixels = static_cast<const uint32_t*>(_surface->pixels);
        const int pitch = _surface->pitch / 4;
        for (int y = cy - half; y < cy + half; ++y) {
            for (int x = cx - half; x < cx + half; ++x) {
                crop.pixels.push_back(pixels[static_cast<size_t>(y) * pitch + x]);
            }
        }
        return crop;
    }
    // The share of pixels that look different to the simulated eye: in colour, and in lightness
    // alone.
    static std::pair<double, double> Differ(const Crop& a, const Crop& b, const Matrix& m) {
        int colour = 0, light = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            const Seen p = Simulate(a.pixels[i], m), q = Simulate(b.pixels[i], m);
            double d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(
                    d, std::abs(p.rgb[static_cast<size_t>(k)] - q.rgb[static_cast<size_t>(k)]));
            colour += d > 0.1;
            light += std::abs(p.lightness - q.lightness) > 0.1;
        }
        const double n = static_cast<double>(a.pixels.size());
        return {colour / n, light / n};
    }
    void ExpectApart(const Crop& a, const Crop& b, const char* what) {
        for (const auto& [name, m] :
             {std::pair{"deuteranopia", DEUTERANOPIA}, std::pair{"protanopia", PROTANOPIA}}) {
            const auto [colour, light] = Differ(a, b, m);
            EXPECT_GT(colour, 0.03) << what << " through " << name;
            EXPECT_GT(light, 0.02) << what << " through " << name;
        }
    }

    SDL_Surface* _surface = nullptr;
    std::unique_ptr<SdlHeadlessRenderer> _renderer;
};

TEST_F(ColourVisionTest, AllowedAndRefusedSquaresAndNewRouteStepsReadApartWithoutColour) {
    StartGame("EASY");
    Player().power = 1000;
    harness->UseMouse(true);
    // A wall across the board with a two-tile gap: a tower in the gap closes the last route.
    Board& board = CurrentBoard();
    std::optional<Point> refused;
    for (int row : {10, 6, 14}) {
        for (int x = 0; x <= 16; x += 2) {
            auto tower = Towers::TEMPLATES()[0]->Duplicate();
            tower->SetPosition(x, row);
            board.AddTower(tower);
        }
        harness->RunFrames(1);
        if (Play().PreviewPlacementAt(Point(18, row))) {
            refused = Point(18, row);
            break;
        }
    }
    Play().ClearPlacementPreview();
    ASSERT_TRUE(refused) << "no square found that closes the route";
    const Point allowed(refused->x - 4, refused->y - 3);

    harness->PressKey(FKey::Digit1);
    const int half = static_cast<int>(UIConstants::BOARD_TILE_SIZE * 1.5f);
    harness->Hover(PointerFor(allowed.x, allowed.y));
    harness->RunFrames(1);
    ASSERT_EQ(Play().GetCursorPosition().x, allowed.x);
    ASSERT_EQ(Play().GetCursorPosition().y, allowed.y);
    const Crop yes = Shoot(GameInProgressScreen::FootprintCentre(allowed.x, allowed.y), half);
    harness->Hover(PointerFor(refused->x, refused->y));
    harness->RunFrames(1);
    ASSERT_EQ(Play().GetCursorPosition().x, refused->x);
    ASSERT_EQ(Play().GetCursorPosition().y, refused->y);
    // Moved to where the allowed one stood, so that only the state differs in the picture.
    Play().GetBracketsSprite()->SetPosition(
        GameInProgressScreen::FootprintCentre(allowed.x, allowed.y));
    Play().GetPlacingTowerSprite()->SetPosition(
        GameInProgressScreen::FootprintCentre(allowed.x, allowed.y));
    Play().GetRangeSprite()->SetVisible(false);
    const Crop no = Shoot(GameInProgressScreen::FootprintCentre(allowed.x, allowed.y), half);
    ExpectApart(yes, no, "allowed and refused squares");

    // A route step as it is and one the tower would add, each alone on the board's background.
    Play().CancelPlacing();
    harness->RunFrames(1);
    auto dot = std::make_shared<FSprite>(RouteView::DOT_ELEMENT);
    dot->SetScale(4);
    harness->GetPlatform().Stage().AddChild(dot);
    dot->SetPosition(harness->ToStage({0, 0}));
    dot->SetColor(RouteView::ROUTE_COLOR);
    const Crop shared = Shoot({0, 0}, 32);
    dot->SetElementByName(RouteView::NEW_DOT_ELEMENT);
    dot->SetColor(RouteView::PREVIEW_COLOR);
    const Crop added = Shoot({0, 0}, 32);
    ExpectApart(shared, added, "a shared and a new route step");
    // In one and the same tint the two marks still differ: by their shape.
    dot->SetColor(RouteView::ROUTE_COLOR);
    const Crop addedInTheSameTint = Shoot({0, 0}, 32);
    dot->RemoveFromContainer();
    ExpectApart(shared, addedInTheSameTint, "the two route marks in one tint");
}

}  // namespace
}  // namespace tavix::test
