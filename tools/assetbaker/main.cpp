// The asset baker: draws every picture of the game, packs the two atlases, bakes the pixel font
// and synthesises the sounds into one output folder.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AtlasWriter.h"
#include "ContactSheet.h"
#include "Families.h"
#include "PixelFont.h"
#include "SoundSynth.h"

using namespace tavix::baker;

namespace {

uintmax_t FolderSize(const std::filesystem::path& dir) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out / "Atlases");
        std::filesystem::create_directories(out / "sounds");

        PictureSet set;
        AddBoardPictures(set);
        AddTowerPictures(set);
        AddCreepPictures(set);
        AddEffectPictures(set);
        AddUiPictures(set);
        AddIconPictures(set);
        AddFontPicture(set);
        unsigned threads = std::thread::hardware_concurrency();
        set.Render(threads == 0 ? 2 : std::min(threads, 16u));

        auto report = [](const char* name, const std::vector<AtlasPageInfo>& pages) {
            for (const auto& p : pages)
                std::printf("  %s: %s %dx%d, %d elements\n", name, p.imageFile.c_str(), p.width,
                            p.height, p.elements);
        };
        report("1_main", AtlasWriter::Write(set, AtlasId::Main, out / "Atlases", "1_main"));
        report("2_bg", AtlasWriter::Write(set, AtlasId::Background, out / "Atlases", "2_bg"));
        {
            std::ofstream fnt(out / "Atlases" / "visitor2.fnt", std::ios::binary | std::ios::trunc);
            fnt << PixelFont::Shared().Descriptor();
            if (!fnt) throw std::runtime_error("cannot write visitor2.fnt");
        }
        for (const auto& sound : SoundSynth::MakeAll())
            SoundSynth::WriteWav(out / "sounds" / (sound.name + ".wav"), sound.samples);
        int sheets = ContactSheet::Write(set, out);

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("  %zu pictures, %d contact sheet pages, %.1f MB of assets, %.2f s\n",
                    set.All().size(), sheets,
                    static_cast<double>(FolderSize(out)) / (1024.0 * 1024.0), seconds);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "tavix_assetbaker: %s\n", ex.what());
        return 1;
    }
    return 0;
}
