/*
 * Runs the game's behaviour on a platform built for tests, with a recording audio service, chosen
 * settings and either baked or made-up assets. The constructor wires everything up, Start starts
 * the behaviour, and time then passes only through Frame, which the input helpers call after each
 * event. Input is given in design coordinates and turned into stage points by ToStage;
 * DesignPositionOf goes the other way so that a node can be tapped. The atlas manager, random
 * generator and log sink are shared by the whole process, so two harnesses should not be alive at
 * once.
 */
#include "support/GameHarness.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "platform/util/Random.h"
#include "support/TestPaths.h"

namespace tavix::test {

namespace {

// The elements the shell itself draws, at their real sizes.
const std::vector<TestElement>& ShellElements() {
    static const std::vector<TestElement> elements = {
        {"bg_outer_stencil", 64, 64},
        {"bg_stencil", 340, 420},
        {"toast", 360, 44},
        {"dialog_layer_background", 128, 128},
    };
    return elements;
}

// A fixed-pitch ASCII font whose glyph sheet is the element "visitor2" (384 × 264).
std::string FontText() {
    // Glyphs sit in cells of 24 × 44, 16 to a row, so the 95 characters fill 6 rows: 16 × 24 = 384
    // and 6 × 44 = 264. 'A' is code 65, index 33, and lies at x = 24, y = 88. The space has no
    // picture but still advances by 22, and '1' advances by 12.
    std::ostringstream fnt;
    fnt << "info face=\"synthetic\" size=32\n";
    fnt << "common lineHeight=40 base=34 scaleW=384 scaleH=264 pages=1\n";
    fnt << "page id=0 file=\"visitor2.png\"\n";
    fnt << "chars count=95\n";
    for (int c = 32; c < 127; ++c) {
        int index = c - 32;
        int w = c == ' ' ? 0 : 20;
        fnt << "char id=" << c << " x=" << (index % 16) * 24 << " y=" << (index / 16) * 44
            << " width=" << w << " height=" << (c == ' ' ? 0 : 28)
            << " xoffset=1 yoffset=6 xadvance=" << (c == '1' ? 12 : 22) << " page=0 chnl=15\n";
    }
    return fnt.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Visits a node before its children. An invisible node hides its whole subtree; a visitor
// returning false skips only the children of that node, and its siblings are still visited.
void Walk(const FNode& node, const std::function<bool(const FNode&)>& visit) {
    if (!node.IsVisible()) return;
    if (!visit(node)) return;
    if (auto* container = dynamic_cast<const FContainer*>(&node)) {
        auto children = container->Children();
        for (const auto& child : children)
            Walk(*child, visit);
    }
}

}  // namespace

GameHarness::GameHarness(GameHarnessOptions options) : _options(std::move(options)) {
    // Set before anything else so that lines logged while the platform is built are kept too. The
    // sink holds this, which is why the destructor has to put the previous one back.
    _previousSink = Log::SetSink([this](const std::string& line) {
        _logLines.push_back(line);
        if (_options.echoLog) std::fprintf(stderr, "%s\n", line.c_str());
    });
    FAtlasManager::Shared().Clear();
    // Seeded before the platform and behaviour exist, so random numbers drawn while they are built
    // also follow from the seed.
    Random::Shared().Seed(_options.seed);

    std::filesystem::path root = BakedAssetsDir();
    if (_options.assets == GameHarnessOptions::Assets::Synthetic) {
        PrepareSyntheticAssets();
        root = _syntheticRoot;
    }
    Platform::Services services;
    services.settings = _options.settingsFile.empty()
                            ? std::make_unique<Settings>()
                            : std::make_unique<Settings>(_options.settingsFile);
    // Applied after the settings file has been named, so a value given in the options takes the
    // place of one under the same key.
    for (const auto& [key, value] : _options.settings) {
        if (auto* i = std::get_if<int>(&value)) services.settings->SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) services.settings->SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) services.settings->SetString(key, *s);
    }
    auto audio = std::make_unique<RecordingAudio>();
    // The platform owns the services; _audio and _ads are plain pointers for the tests to look at
    // and are good only as long as the platform lives.
    _audio = audio.get();
    services.audio = std::move(audio);
    if (_options.fakeAds) {
        auto ads = std::make_unique<FakeAdService>();
        ads->loadsAtOnce = _options.fakeAdsLoadAtOnce;
        _ads = ads.get();
        services.ads = std::move(ads);
    }
    services.assetRoot = root;
    _platform = std::make_unique<Platform>(std::move(services));
    _platform->SetScreenSize(_options.screenWidth, _options.screenHeight);
    _behaviour = std::make_unique<TavixBehaviour>();
}

GameHarness::~GameHarness() {
    // The behaviour's scene goes while the platform is still there, as in the program.
    _behaviour.reset();
    _platform.reset();
    FAtlasManager::Shared().Clear();
    if (!_syntheticRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_syntheticRoot, ec);
    }
    // Put back last, so what the behaviour and platform log while being torn down still goes to
    // this harness.
    Log::SetSink(_previousSink);
}

// Writes a small asset tree into a directory of its own, named by process id and counter so that
// test programs running side by side do not share one. The atlases are descriptions only; no
// picture files are written.
void GameHarness::PrepareSyntheticAssets() {
    static int counter = 0;
    _syntheticRoot =
        std::filesystem::temp_directory_path() /
        ("tavix-harness-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::vector<TestElement> main = ShellElements();
    main.push_back({"visitor2", 384, 264});
    main.insert(main.end(), _options.syntheticElements.begin(), _options.syntheticElements.end());
    WriteFile(_syntheticRoot / "Atlases/1_main.json", TestAtlasJson(main, "1_main.png"));
    WriteFile(_syntheticRoot / "Atlases/2_bg.json",
              TestAtlasJson({{"bg_plain", 32, 32}}, "2_bg.png"));
    WriteFile(_syntheticRoot / "Atlases/visitor2.fnt", FontText());
    // The hand-written documents serve as they are.
    std::error_code ec;
    std::filesystem::path dialogs = SourceAssetsDir() / "dialogs";
    // A link, not a copy: remove_all in the destructor deletes the link and leaves the source
    // documents alone. The root directory already exists by now because WriteFile made it.
    if (std::filesystem::is_directory(dialogs, ec))
        std::filesystem::create_directory_symlink(dialogs, _syntheticRoot / "dialogs", ec);
}

bool GameHarness::HaveBakedAssets() {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(BakedAssetsDir() / "Atlases/1_main.json", ec) &&
           std::filesystem::exists(BakedAssetsDir() / "Atlases/visitor2.fnt", ec);
}

bool GameHarness::LogContains(const std::string& fragment) const {
    for (const auto& line : _logLines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool GameHarness::Start() {
    // The behaviour is started only once; further calls just report how that went.
    if (!_started) {
        _started = true;
        _behaviour->Start(*_platform);
    }
    return _behaviour->StartedOk();
}

// The platform moves on first, then the behaviour, both by the same fixed step, so a run does not
// depend on the speed of the machine.
void GameHarness::Frame() {
    _platform->AdvanceFrame(_options.frameSeconds);
    _behaviour->Update(_options.frameSeconds);
    _elapsed += _options.frameSeconds;
}

void GameHarness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

void GameHarness::RunSeconds(float seconds) {
    // Rounds to the nearest whole frame: with frames of 0.02 s, 0.05 s comes to 2.5 + 0.5 = 3
    // frames. At least one frame is run, even for zero seconds.
    int frames = static_cast<int>(seconds / _options.frameSeconds + 0.5f);
    RunFrames(frames < 1 ? 1 : frames);
}

FVector2 GameHarness::ToStage(FVector2 design) const {
    // Where the game lays its screens out, as scripted input finds them.
    if (_platform->designToStage) return _platform->designToStage(design);
    const auto& layer = _behaviour->GetParentLayer();
    if (layer) return layer->LocalToGlobal(design);
    return design;
}

// Each touch event is followed by one frame, so the game has reacted by the time the call returns.
// A Tap therefore takes two frames.
void GameHarness::Press(FVector2 design, int finger) {
    _platform->Touches().Press(finger, ToStage(design), _mouse);
    Frame();
}

void GameHarness::Move(FVector2 design, int finger) {
    _platform->Touches().Move(finger, ToStage(design));
    Frame();
}

void GameHarness::Release(FVector2 design, int finger) {
    _platform->Touches().Release(finger, ToStage(design));
    Frame();
}

void GameHarness::Tap(FVector2 design, int finger) {
    Press(design, finger);
    Release(design, finger);
}

void GameHarness::Drag(FVector2 from, FVector2 to, int steps, int finger) {
    Press(from, finger);
    if (steps < 1) steps = 1;
    // Starts at 1 because Press has already touched the starting point. With 4 steps from x = 0 to
    // x = 100 the moves go to 25, 50, 75 and 100, and the whole drag takes 6 frames.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t, finger);
    }
    Release(to, finger);
}

// Finds the design point which ToStage sends to the middle of the node: the centre of a sprite's
// or label's rectangle, the background's centre for a button, and the node's own origin for
// anything else.
FVector2 GameHarness::DesignPositionOf(const FNode& node) const {
    FVector2 local{0, 0};
    if (auto* sprite = dynamic_cast<const FSprite*>(&node)) {
        FRect r = sprite->GetTextureRect();
        local = {r.x + r.width / 2, r.y + r.height / 2};
    } else if (auto* label = dynamic_cast<const FLabel*>(&node)) {
        FRect r = label->GetTextRect();
        local = {r.x + r.width / 2, r.y + r.height / 2};
    } else if (auto* button = dynamic_cast<const Button*>(&node)) {
        if (const auto& bg = button->GetBackgroundSprite()) return DesignPositionOf(*bg);
    }
    FVector2 stage = node.LocalToGlobal(local);
    const auto& layer = _behaviour->GetParentLayer();
    FVector2 design = layer ? layer->GlobalToLocal(stage) : stage;
    // Where the game's layout moves a part of the screen (or lays a dialog out anew), the
    // design point it places there: ToStage is a translation and a scale on each part, so a few
    // steps of Newton's method find it.
    for (int step = 0; step < 6 && _platform->designToStage; ++step) {
        const FVector2 at = ToStage(design);
        if ((at - stage).Length() < 1e-3f) break;
        constexpr float H = 1e-2f;
        // The slope of the layout along x, measured over a small step. If stage x = 2 × design x +
        // 30 and the guess is 10, at is 50; for a target of 70 the correction is (70 - 50) / 2 =
        // 10, giving 20, which lands on 70.
        const float dx = (ToStage(design + FVector2(H, 0)).x - at.x) / H;
        const float dy = (ToStage(design + FVector2(0, H)).y - at.y) / H;
        // A flat slope gives no direction to go in and would divide by zero, so the last guess is
        // returned.
        if (dx == 0 || dy == 0) break;
        design = design + FVector2((stage.x - at.x) / dx, (stage.y - at.y) / dy);
    }
    return design;
}

void GameHarness::TapNode(const FNode& node) {
    Tap(DesignPositionOf(node));
}

void GameHarness::PressKey(FKey key) {
    _platform->SignalKey.Emit(key);
    Frame();
}

void GameHarness::Hover(FVector2 design) {
    _platform->Touches().Hover(ToStage(design));
    Frame();
}

void GameHarness::SecondaryClick(FVector2 design) {
    _platform->SignalSecondaryClick.Emit(ToStage(design));
    Frame();
}

// Runs no frame, unlike the input helpers; call Frame or RunFrames to let the behaviour update at
// the new size.
void GameHarness::Resize(float width, float height) {
    _platform->SetScreenSize(width, height);
}

std::vector<std::string> GameHarness::VisibleTexts() const {
    std::vector<std::string> texts;
    Walk(_platform->Stage(), [&](const FNode& node) {
        // Returning false drops the children as well, so text under a fully transparent container
        // does not count as visible.
        if (node.GetAlpha() <= 0) return false;
        if (auto* label = dynamic_cast<const FLabel*>(&node)) texts.push_back(label->GetText());
        return true;
    });
    return texts;
}

bool GameHarness::IsTextVisible(const std::string& text) const {
    return FindLabel(text) != nullptr;
}

// Returns the first label in tree order whose text matches exactly, or null. The scene owns the
// label, so the pointer should not be kept across frames that may remove it.
FLabel* GameHarness::FindLabel(const std::string& text) const {
    FLabel* found = nullptr;
    Walk(_platform->Stage(), [&](const FNode& node) {
        // Walk cannot be stopped from inside, so after a hit the remaining nodes are turned away
        // here and the first match stands.
        if (found || node.GetAlpha() <= 0) return false;
        if (auto* label = dynamic_cast<const FLabel*>(&node); label && label->GetText() == text)
            found = const_cast<FLabel*>(label);
        return true;
    });
    return found;
}

FSprite* GameHarness::FindSprite(const std::string& elementName) const {
    FSprite* found = nullptr;
    Walk(_platform->Stage(), [&](const FNode& node) {
        if (found || node.GetAlpha() <= 0) return false;
        // A sprite may have no element, so that is tested before its name is read.
        if (auto* sprite = dynamic_cast<const FSprite*>(&node);
            sprite && sprite->GetElement() && sprite->GetElement()->name == elementName)
            found = const_cast<FSprite*>(sprite);
        return true;
    });
    return found;
}

}  // namespace tavix::test
