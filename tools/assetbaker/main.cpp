// The asset baker: draws every picture of the game, packs the two atlases, bakes the pixel font
// and synthesises the sounds into one output folder.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "AtlasWriter.h"
#include "ContactSheet.h"
#include "DrawAppIcon.h"
#include "Families.h"
#include "PixelFont.h"
#include "SoundSynth.h"
#include "WebPages.h"
#include "WebSounds.h"

using namespace tavix::baker;

namespace {

// Walks subfolders too and adds up regular files, so whatever already lay in the folder counts as
// well as this bake's output. A folder that does not exist makes the iterator throw, which main
// reports as a failed run.
uintmax_t FolderSize(const std::filesystem::path& dir) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// Pages of an earlier bake that this one may not write again (a pack that shrank from two pages
// to one) would otherwise linger beside the new ones.
void RemoveEarlierOutput(const std::filesystem::path& out) {
    auto starts = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
    // Neither folder is searched deeper, so the sounds folder is left alone. The .fnt file stays
    // too, and is truncated when it is written again.
    for (const auto& dir : {out, out / "Atlases"}) {
        // On a first bake the folders may not exist yet, and directory_iterator would throw.
        if (!std::filesystem::is_directory(dir)) continue;
        // Names are gathered first and deleted after the walk, because the standard leaves open
        // whether a running directory iterator notices entries removed under it.
        std::vector<std::filesystem::path> stale;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            const std::string ext = entry.path().extension().string();
            if ((ext == ".png" || ext == ".json") &&
                (starts(name, "1_main") || starts(name, "2_bg") || starts(name, "contact_sheet")))
                stale.push_back(entry.path());
        }
        for (const auto& file : stale)
            std::filesystem::remove(file);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool webPages = argc == 4 && std::string(argv[1]) == "--web-pages";
    if (webPages || (argc == 4 && std::string(argv[1]) == "--web-sounds")) {
        // The browser's copies of pages or sounds baked before:
        // tavix_assetbaker --web-pages|--web-sounds IN OUT.
        try {
            if (webPages) {
                WriteWebPages(argv[2], argv[3]);
            } else {
                WriteWebSounds(argv[2], argv[3]);
            }
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "tavix_assetbaker: %s\n", ex.what());
            return 1;
        }
        return 0;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_DIR [ICON_DIR]\n       %s --web-pages ATLASES OUT\n"
                     "       %s --web-sounds SOUNDS OUT\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const std::filesystem::path out = argv[1];
        RemoveEarlierOutput(out);
        std::filesystem::create_directories(out / "Atlases");
        std::filesystem::create_directories(out / "sounds");

        // The order matters: every family of pictures is added before Render is called, and Render
        // comes before the writers that read the set.
        PictureSet set;
        AddBoardPictures(set);
        AddTowerPictures(set);
        AddCreepPictures(set);
        AddEffectPictures(set);
        AddUiPictures(set);
        AddIconPictures(set);
        AddFontPicture(set);
        AddRoutePictures(set);
        // hardware_concurrency may return 0 when the count is unknown; two threads are used then.
        // Otherwise the count is capped: 8 stays 8, 32 becomes 16.
        unsigned threads = std::thread::hardware_concurrency();
        set.Render(threads == 0 ? 2 : std::min(threads, 16u));

        auto report = [](const char* name, const std::vector<AtlasPageInfo>& pages) {
            for (const auto& p : pages)
                std::printf("  %s: %s %dx%d, %d elements\n", name, p.imageFile.c_str(), p.width,
                            p.height, p.elements);
        };
        // The two atlases and the contact sheet are written side by side.
        auto mainAtlas = std::async(std::launch::async, [&] {
            return AtlasWriter::Write(set, AtlasId::Main, out / "Atlases", "1_main");
        });
        auto bgAtlas = std::async(std::launch::async, [&] {
            return AtlasWriter::Write(set, AtlasId::Background, out / "Atlases", "2_bg");
        });
        // All three tasks use the one set by reference. It is declared before their futures, so if
        // something below throws, the futures are destroyed first, and a future from std::async
        // waits for its task before set goes away.
        auto sheets = std::async(std::launch::async, [&] { return ContactSheet::Write(set, out); });
        // get() waits, and rethrows in this thread whatever the task threw, so the catch below
        // sees it.
        report("1_main", mainAtlas.get());
        report("2_bg", bgAtlas.get());
        {
            std::ofstream fnt(out / "Atlases" / "visitor2.fnt", std::ios::binary | std::ios::trunc);
            fnt << PixelFont::Shared().Descriptor();
            if (!fnt) throw std::runtime_error("cannot write visitor2.fnt");
        }
        for (const auto& sound : SoundSynth::MakeAll())
            SoundSynth::WriteWav(out / "sounds" / (sound.name + ".wav"), sound.samples);
        // The count is needed for the summary, and the wait also makes sure the sheet task has
        // ended before FolderSize measures the folder.
        const int sheetPages = sheets.get();
        // The window carries the icon too; the full set is for desktops and installers.
        AppIcon::WriteWindowIcon(out);
        if (argc == 3) AppIcon::Write(argv[2], out);

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // seconds is taken before the folder is walked, so the time leaves that walk out. A MB
        // here is 1024 * 1024 bytes: 5,242,880 bytes print as 5.0.
        std::printf("  %zu pictures, %d contact sheet pages, %.1f MB of assets, %.2f s\n",
                    set.All().size(), sheetPages,
                    static_cast<double>(FolderSize(out)) / (1024.0 * 1024.0), seconds);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "tavix_assetbaker: %s\n", ex.what());
        return 1;
    }
    return 0;
}
