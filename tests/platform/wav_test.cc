// WAV files as clips arrive from the clip server: a canonical file read
// back, the liberties real writers take, and damaged files refused.

#include "platform/wav.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/case_name.h"

namespace scrimlet::platform {
namespace {

// 8 kHz, 16-bit mono: 16 bytes a millisecond.
WavSound Sound(size_t bytes) {
  // Each rate has to agree with the others: 8000 samples a second times 2 bytes a sample is the
  // byte rate of 16000. So 1600 bytes last 100 ms.
  WavSound sound;
  sound.sample_rate = 8000;
  sound.byte_rate = 16000;
  sound.block_align = 2;
  sound.bits_per_sample = 16;
  // Byte i holds i*7, cut to 8 bits, so neighbouring bytes differ and any dropped or shifted byte
  // fails the comparison of data.
  for (size_t i = 0; i < bytes; ++i) sound.data += static_cast<char>(i * 7);
  return sound;
}

// Writes a 32-bit value lowest byte first, as WAV stores it, over 4 bytes that already exist. For
// example, 0xFFFFFFFF becomes four 0xFF bytes.
void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Where the canonical file keeps its fields.
constexpr size_t kByteRateAt = 28;
// A 12-byte RIFF header comes first, then the "fmt " chunk: an 8-byte header and a 16-byte body.
// The byte rate sits 16 bytes into the file, at 28, and the data chunk's id starts at 12+8+16 =
// 36.
constexpr size_t kDataIdAt = 36;
// The data chunk's 4-byte id is followed by its 4-byte size.
constexpr size_t kDataSizeAt = 40;
// The samples start after the data chunk's 8-byte header.
constexpr size_t kDataAt = 44;

TEST(WavTest, ACanonicalFileReadsBackAsWritten) {
  const WavSound written = Sound(1600);
  const std::string bytes = WavFileBytes(written);
  // A canonical file has nothing besides the 44-byte header and the samples.
  EXPECT_EQ(bytes.size(), kDataAt + 1600);
  WavSound read;
  ASSERT_TRUE(ParseWav(bytes, read));
  EXPECT_TRUE(read.SameFormat(written));
  EXPECT_EQ(read.data, written.data);
  // 1600 bytes divided by the byte rate of 16000 a second gives 100 ms.
  EXPECT_EQ(read.DurationMs(), 100);
  EXPECT_EQ(WavDurationMsOfBytes(bytes), 100);
}

TEST(WavTest, AnOddLengthKeepsItsPadByteOutOfTheSamples) {
  const WavSound written = Sound(3);
  const std::string bytes = WavFileBytes(written);
  // RIFF chunks are padded to an even length, so 3 samples become 44+3+1 = 48 bytes.
  EXPECT_EQ(bytes.size() % 2, 0u);
  WavSound read;
  ASSERT_TRUE(ParseWav(bytes, read));
  EXPECT_EQ(read.data, written.data);
}

struct WavCase {
  const char* name;
  std::function<void(std::string&)> change;  // of a canonical 1600-byte file
  // A value of -1 means WavDurationMsOfBytes refuses the bytes as a clip.
  int duration_ms;                           // -1: not a clip
};

class WavCasesTest : public testing::TestWithParam<WavCase> {};

TEST_P(WavCasesTest, DurationOrRefusal) {
  std::string bytes = WavFileBytes(Sound(1600));
  GetParam().change(bytes);
  EXPECT_EQ(WavDurationMsOfBytes(bytes), GetParam().duration_ms);
}

// "cut short" keeps 800 bytes of samples, which is 50 ms. The inserted LIST chunk has an 8-byte
// header, 3 bytes of body and one pad byte. The reader must skip the pad byte to find "data".
INSTANTIATE_TEST_SUITE_P(
    Table, WavCasesTest,
    testing::Values(
        // Stream writers leave the size unknown: the samples run to the end.
        WavCase{"data size zero", [](std::string& b) { PutLe32(b, kDataSizeAt, 0); }, 100},
        WavCase{"data size all ones", [](std::string& b) { PutLe32(b, kDataSizeAt, 0xFFFFFFFF); },
                100},
        WavCase{"cut short", [](std::string& b) { b.resize(kDataAt + 800); }, 50},
        WavCase{"a chunk of odd length before the samples",
                [](std::string& b) { b.insert(kDataIdAt, std::string("LIST\x03\0\0\0abc\0", 12)); },
                100},
        WavCase{"no samples at all", [](std::string& b) { b.resize(kDataAt); }, 0},
        WavCase{"empty", [](std::string& b) { b.clear(); }, -1},
        WavCase{"an error page", [](std::string& b) { b = "<html>Not Found</html>"; }, -1},
        WavCase{"not a wave", [](std::string& b) { b.replace(8, 4, "AVI "); }, -1},
        WavCase{"header only", [](std::string& b) { b.resize(12); }, -1},
        WavCase{"format cut short", [](std::string& b) { b.resize(30); }, -1},
        WavCase{"no byte rate", [](std::string& b) { PutLe32(b, kByteRateAt, 0); }, -1},
        WavCase{"samples before the format",
                [](std::string& b) {
                  // Moves the 24-byte "fmt " chunk from offset 12 to the end, so the data chunk
                  // comes before any format.
                  const std::string format = b.substr(12, 24);
                  b.erase(12, 24);
                  b += format;
                },
                -1},
        WavCase{"no samples chunk", [](std::string& b) { b.replace(kDataIdAt, 4, "junk"); }, -1}),
    testing_support::CaseName());

// A file that cannot be read gives -1, the same as bytes that are not a clip.
TEST(WavTest, AMissingFileHasNoDuration) { EXPECT_EQ(WavDurationMs("/nonexistent/clip.wav"), -1); }

}  // namespace
}  // namespace scrimlet::platform
