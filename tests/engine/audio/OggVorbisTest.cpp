// Decoding goes through the system's stb_vorbis. There is no encoder on the machine, so the test
// writes the smallest valid stream by hand: the three Vorbis headers with one trivial codebook,
// floor, residue, mapping and mode, then audio packets whose channels are all marked unused, which
// decode to silence of a known length.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

class BitWriter {
public:
    // Vorbis packs fields least significant bit first.
    void Put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (_bit == 0) {
                _bytes.push_back(0);
            }
            if ((value >> i) & 1u) {
                _bytes.back() |= static_cast<uint8_t>(1u << _bit);
            }
            _bit = (_bit + 1) & 7;
        }
    }
    void Bytes(const std::string& text) {
        for (char c : text) {
            Put(static_cast<uint8_t>(c), 8);
        }
    }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<uint8_t> _bytes;
    int _bit = 0;
};

uint32_t OggCrc(const std::vector<uint8_t>& data) {
    uint32_t crc = 0;
    for (uint8_t byte : data) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
    }
    return crc;
}

void AppendPage(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& packets, uint8_t flags,
                uint64_t granule, uint32_t sequence) {
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
    for (int i = 0; i < 8; ++i) {
        page.push_back(static_cast<uint8_t>(granule >> (8 * i)));
    }
    for (uint32_t v : {0x1234u, sequence, 0u}) {  // serial, sequence, CRC (filled below)
        for (int i = 0; i < 4; ++i) {
            page.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    std::vector<uint8_t> lacing;
    for (const auto& p : packets) {
        size_t size = p.size();
        while (size >= 255) {
            lacing.push_back(255);
            size -= 255;
        }
        lacing.push_back(static_cast<uint8_t>(size));
    }
    page.push_back(static_cast<uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    for (const auto& p : packets) {
        page.insert(page.end(), p.begin(), p.end());
    }
    const uint32_t crc = OggCrc(page);
    for (int i = 0; i < 4; ++i) {
        page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    out.insert(out.end(), page.begin(), page.end());
}

// Blocks of 256 samples: every audio packet after the first adds 128 samples per channel.
std::vector<uint8_t> SilentVorbis(int channels, int rate, int audioPackets) {
    BitWriter id;
    id.Put(1, 8);
    id.Bytes("vorbis");
    id.Put(0, 32);
    id.Put(static_cast<uint32_t>(channels), 8);
    id.Put(static_cast<uint32_t>(rate), 32);
    id.Put(0, 32);
    id.Put(0, 32);
    id.Put(0, 32);
    id.Put(8, 4);  // short blocks of 2^8
    id.Put(8, 4);  // long blocks of 2^8
    id.Put(1, 1);

    BitWriter comment;
    comment.Put(3, 8);
    comment.Bytes("vorbis");
    comment.Put(4, 32);
    comment.Bytes("test");
    comment.Put(0, 32);
    comment.Put(1, 1);

    BitWriter setup;
    setup.Put(5, 8);
    setup.Bytes("vorbis");
    setup.Put(0, 8);          // one codebook:
    setup.Put(0x564342, 24);  //   sync
    setup.Put(1, 16);         //   dimensions
    setup.Put(2, 24);         //   entries
    setup.Put(0, 1);          //   not ordered
    setup.Put(0, 1);          //   not sparse
    setup.Put(0, 5);          //   both entries one bit long
    setup.Put(0, 5);
    setup.Put(0, 4);  //   no value lookup
    setup.Put(0, 6);  // one time-domain placeholder
    setup.Put(0, 16);
    setup.Put(0, 6);  // one floor, type 1, no partitions
    setup.Put(1, 16);
    setup.Put(0, 5);
    setup.Put(0, 2);  //   multiplier 1
    setup.Put(8, 4);  //   range bits
    setup.Put(0, 6);  // one residue, type 0, empty range
    setup.Put(0, 16);
    setup.Put(0, 24);
    setup.Put(0, 24);
    setup.Put(0, 24);
    setup.Put(0, 6);  //   one classification
    setup.Put(0, 8);  //   class book 0
    setup.Put(0, 3);  //   no cascade
    setup.Put(0, 1);
    setup.Put(0, 6);  // one mapping, type 0
    setup.Put(0, 16);
    setup.Put(0, 1);  //   one submap
    setup.Put(0, 1);  //   no coupling
    setup.Put(0, 2);
    setup.Put(0, 8);  //   submap: time, floor 0, residue 0
    setup.Put(0, 8);
    setup.Put(0, 8);
    setup.Put(0, 6);  // one mode: short blocks, mapping 0
    setup.Put(0, 1);
    setup.Put(0, 16);
    setup.Put(0, 16);
    setup.Put(0, 8);
    setup.Put(1, 1);  // framing

    std::vector<uint8_t> stream;
    AppendPage(stream, {id.Take()}, 0x02, 0, 0);
    AppendPage(stream, {comment.Take(), setup.Take()}, 0x00, 0, 1);
    std::vector<std::vector<uint8_t>> audio;
    for (int i = 0; i < audioPackets; ++i) {
        BitWriter packet;
        packet.Put(0, 1);  // audio packet; the only mode needs no bits
        for (int c = 0; c < channels; ++c) {
            packet.Put(0, 1);  // channel unused: silence
        }
        audio.push_back(packet.Take());
    }
    AppendPage(stream, audio, 0x04, static_cast<uint64_t>(audioPackets - 1) * 128, 2);
    return stream;
}

TEST(OggVorbis, DecodesChannelsRateAndLength) {
    for (int channels : {1, 2}) {
        const std::vector<uint8_t> bytes = SilentVorbis(channels, 22050, 11);
        auto clip = AudioClip::FromOggVorbis("silence", bytes);
        ASSERT_NE(clip, nullptr) << channels << " channels";
        EXPECT_EQ(clip->Channels(), channels);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_EQ(clip->Samples(), 10 * 128);
        EXPECT_NEAR(clip->Length(), 1280.f / 22050.f, 1e-6f);
        for (int16_t s : clip->Data()) {
            ASSERT_EQ(s, 0);
        }
    }
}

TEST(OggVorbis, TruncatedStreamIsRefused) {
    std::vector<uint8_t> bytes = SilentVorbis(1, 22050, 11);
    bytes.resize(40);  // inside the first header
    EXPECT_EQ(AudioClip::FromOggVorbis("cut", bytes), nullptr);
}

}  // namespace
}  // namespace engine
