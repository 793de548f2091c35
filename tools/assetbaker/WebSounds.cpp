/*
 * Gives each WAV clip of a folder the form that costs less to download. A clip is read whole,
 * parsed into samples and encoded as FLAC in memory; both forms are then compressed to compare
 * their sizes, and the smaller one is written. The original bytes are kept throughout, so a clip
 * that stays WAV is copied byte for byte. The first failure throws and ends the run, leaving the
 * clips already written. The output folder is emptied of regular files first, so it has to differ
 * from the input.
 */
#include "WebSounds.h"

#include <FLAC/stream_encoder.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavix::baker {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of up to 4 bytes, from the highest byte down: 44 AC 00 00 gives
// 0xAC44 = 44100. The caller makes sure that the bytes exist.
uint32_t Le(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// The samples are 16-bit values held in 32 bits, because libFLAC takes its input in that width at
// any depth.
struct Clip {
    uint32_t sampleRate = 0;
    std::vector<FLAC__int32> samples;
};

// The samples of the baker's own kind of WAV file: 16-bit PCM, one channel.
Clip ReadWav(const std::filesystem::path& file, const std::string& bytes) {
    // Builds the exception and leaves the throwing to the caller, so each exit is a visible
    // `throw`.
    auto fail = [&](const std::string& why) {
        return std::runtime_error(file.string() + ": " + why);
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw fail("not a WAV file");
    Clip clip;
    // A data chunk counts only after a format chunk; one that comes earlier is skipped like an
    // unknown chunk.
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Le(bytes, at + 4, 4);
        const size_t body = at + 8;
        // Keeps the reads below inside the file, whatever size the chunk header claims.
        if (body + size > bytes.size()) throw fail("a chunk runs past the end");
        if (id == "fmt " && size >= 16) {
            // Offsets within the chunk: 0 is the format tag (1 is PCM), 2 the channel count, 14
            // the bits per sample.
            if (Le(bytes, body, 2) != 1 || Le(bytes, body + 2, 2) != 1 ||
                Le(bytes, body + 14, 2) != 16)
                throw fail("not 16-bit mono PCM");
            clip.sampleRate = Le(bytes, body + 4, 4);
            format = true;
        } else if (id == "data" && format) {
            // The cast restores the sign: FF FF reads as 65535 and becomes -1. An odd last byte is
            // left out.
            for (size_t i = 0; i + 1 < size; i += 2)
                clip.samples.push_back(static_cast<int16_t>(Le(bytes, body + i, 2)));
            return clip;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    throw fail("no samples");
}

std::string EncodeFlac(const std::filesystem::path& file, const Clip& clip) {
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder) throw std::runtime_error("libFLAC cannot make an encoder");
    std::string out;
    FLAC__stream_encoder_set_channels(encoder, 1);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, clip.sampleRate);
    FLAC__stream_encoder_set_compression_level(encoder, 8);
    // There is no seek callback, so the encoder cannot return to fill in the header; the length
    // has to be known before it starts.
    FLAC__stream_encoder_set_total_samples_estimate(encoder, clip.samples.size());
    // Captures nothing, so it converts to the C callback; the output string arrives through
    // `data`.
    auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t,
                    uint32_t, void* data) {
        static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), bytes);
        return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    };
    // Stops at the first step that fails. With one channel, interleaved samples are simply the
    // samples in order. `finish` flushes the last frames into `out`, and the encoder is deleted
    // before any throw.
    const bool ok = FLAC__stream_encoder_init_stream(encoder, write, nullptr, nullptr, nullptr,
                                                     &out) == FLAC__STREAM_ENCODER_INIT_STATUS_OK &&
                    FLAC__stream_encoder_process_interleaved(
                        encoder, clip.samples.data(), static_cast<uint32_t>(clip.samples.size())) &&
                    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    if (!ok) throw std::runtime_error("libFLAC cannot encode " + file.string());
    return out;
}

// Measures zlib's format, whose wrapper is a few bytes shorter than gzip's. The difference is the
// same for both forms, so the comparison holds.
size_t GzippedSize(const std::string& bytes) {
    // The worst-case size, so the buffer always suffices; compress2 then replaces it with the size
    // actually used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> buffer(size);
    if (compress2(buffer.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("zlib cannot compress");
    return size;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteWebSounds(const std::filesystem::path& sounds, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    // What an earlier run wrote goes first: a clip changes kind when its sizes do.
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    // Listed in full first, so a folder without clips is reported instead of yielding an empty
    // result.
    std::vector<std::filesystem::path> clips;
    for (const auto& entry : std::filesystem::directory_iterator(sounds))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            clips.push_back(entry.path());
    if (clips.empty()) throw std::runtime_error("no WAV clips in " + sounds.string());
    for (const auto& file : clips) {
        const std::string wav = ReadFile(file);
        const std::string flac = EncodeFlac(file, ReadWav(file, wav));
        const size_t wavSize = GzippedSize(wav);
        const size_t flacSize = GzippedSize(flac);
        // On a tie the WAV stays.
        const bool smaller = flacSize < wavSize;
        std::filesystem::path copy = out / file.filename();
        if (smaller) copy.replace_extension(".flac");
        WriteFile(copy, smaller ? flac : wav);
        std::printf("%s: %zu bytes gzipped as WAV, %zu as FLAC: %s\n",
                    file.filename().string().c_str(), wavSize, flacSize, smaller ? "FLAC" : "WAV");
    }
}

}  // namespace tavix::baker
