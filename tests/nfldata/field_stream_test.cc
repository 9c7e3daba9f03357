/*
 * Exercises the tagged field format that FieldWriter builds and FieldReader walks: a 40-byte
 * header, then fields made of a 4-byte little-endian tag, a 1-byte type and a value, with a 4-byte
 * length before any string text. The writer leaves zero values out unless they are forced. The
 * caller drives the reader: it reads a tag, then asks for the type it expects. The tests cover
 * round trips, type mismatches and skipping, damaged buffers that must leave the reader failed at
 * the buffer's end, and end-marked records.
 */
#include "nfldata/field_stream.h"

#include <gtest/gtest.h>

namespace scrimlet::nfldata {
namespace {

TEST(FieldWriterTest, ZeroValuesAreLeftOutUnlessForced) {
  FieldWriter w;
  w.WriteIntField(5, 0);
  EXPECT_EQ(w.data().size(), 0u);
  w.WriteIntField(5, 0, true);
  // A forced zero int costs 4 tag bytes, 1 type byte and 4 value bytes, 9 in all.
  EXPECT_EQ(w.data().size(), 9u);
  FieldWriter s;
  s.WriteStringField(7, "", true);
  // An empty string still carries its zero length, so it also takes 9 bytes.
  EXPECT_EQ(s.data(), std::string("\x07\0\0\0\x03\0\0\0\0", 9));
}

TEST(FieldReaderTest, RoundTripsEveryType) {
  FieldWriter w;
  DataFileHeader header;
  header.season = 2025;
  header.version = 0x10005;  // readers see the low 16 bits
  header.week = 3;
  header.date = 155000;
  w.WriteHeader(header);
  w.WriteByteField(1, 200);
  w.WriteIntField(2, -123456);
  w.WriteStringField(3, "Smith,John");
  w.WriteRealField(4, 45912.5);
  // The sizes traced after the 40-byte header are: byte field 4+1+1=6, int 4+1+4=9, string
  // 4+1+4+10 letters=19, real 4+1+8=13.
  ASSERT_EQ(w.data().size(), 40u + 6 + 9 + 19 + 13);

  FieldReader r(w.data());
  DataFileHeader read;
  ASSERT_TRUE(r.ReadHeader(read));
  EXPECT_EQ(read.season, 2025);
  EXPECT_EQ(read.Version16(), 5);
  EXPECT_EQ(read.week, 3);
  EXPECT_EQ(read.date, 155000);
  EXPECT_EQ(r.ReadTag(), 1);
  EXPECT_EQ(r.ReadByteField(), 200);
  EXPECT_EQ(r.ReadTag(), 2);
  EXPECT_EQ(r.ReadIntField(), -123456);
  EXPECT_EQ(r.ReadTag(), 3);
  // The capacity only trims the result. The whole text is still consumed, which is why the next
  // tag reads correctly.
  EXPECT_EQ(r.ReadStringField(5), "Smith");  // cut to the field's capacity
  EXPECT_EQ(r.ReadTag(), 4);
  EXPECT_EQ(r.ReadRealField(), 45912.5);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.failed());
}

TEST(FieldReaderTest, WrongTypeYieldsZeroAndSkipsItsValue) {
  FieldWriter w;
  w.WriteStringField(1, "text");
  w.WriteIntField(2, 77);
  FieldReader r(w.data());
  EXPECT_EQ(r.ReadTag(), 1);
  // Asking for an int from a string field returns 0 without failing and moves past the string, so
  // the following field stays aligned.
  EXPECT_EQ(r.ReadIntField(), 0);
  EXPECT_EQ(r.ReadTag(), 2);
  EXPECT_EQ(r.ReadIntField(), 77);
  EXPECT_FALSE(r.failed());
}

TEST(FieldReaderTest, UnknownStringTagIsSkippedWhole) {
  FieldWriter w;
  w.WriteStringField(500, "ignored text");
  w.WriteIntField(2, 9);
  FieldReader r(w.data());
  EXPECT_EQ(r.ReadTag(), 500);
  // SkipField passes over the string's length and text and leaves the reader on the next tag.
  r.SkipField();
  EXPECT_EQ(r.ReadTag(), 2);
  EXPECT_EQ(r.ReadIntField(), 9);
}

struct DamageCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class FieldDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(FieldDamageTest, EndsWithReadErrorInsideTheBuffer) {
  FieldReader r(GetParam().bytes);
  // This loop ends only because a failed read leaves the reader at the end of the buffer. A reader
  // stuck mid-buffer would spin here forever.
  while (!r.AtEnd()) {
    r.ReadTag();
    r.ReadStringField();
  }
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.position(), GetParam().bytes.size());
}

// Each row damages one part of a single string field: the tag, the type byte or the length, or
// gives a length that is past the end, negative or far larger than the buffer.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldDamageTest,
    testing::Values(DamageCase{"tag_cut_short", std::string("\x01\x00", 2)},
                    DamageCase{"type_missing", std::string("\x01\0\0\0", 4)},
                    DamageCase{"length_cut_short", std::string("\x01\0\0\0\x03\x05\0", 7)},
                    DamageCase{"length_past_end", std::string("\x01\0\0\0\x03\x05\0\0\0ab", 11)},
                    DamageCase{"negative_length", std::string("\x01\0\0\0\x03\xFF\xFF\xFF\xFF"
                                                              "ab",
                                                              11)},
                    DamageCase{"huge_length", std::string("\x01\0\0\0\x03\xFF\xFF\xFF\x7F", 9)}),
    [](const auto& row) { return row.param.name; });

TEST(FieldReaderTest, ShortFileHasNoHeader) {
  // This is one byte short of the 40-byte header, so ReadHeader must fail without touching its
  // output or advancing.
  std::string bytes(39, '\0');
  FieldReader r(bytes);
  DataFileHeader header;
  header.season = 1999;
  EXPECT_FALSE(r.ReadHeader(header));
  EXPECT_EQ(header.season, 1999);
  EXPECT_EQ(r.position(), 0u);
}

TEST(EndMarkedRecordTest, ZeroEndMarkerDoesNotEndRecord) {
  FieldWriter w;
  w.WriteIntField(1, 5);
  // A forced end-of-record marker holding 0 is read as an ordinary field, not as the end of the
  // record.
  w.WriteByteField(kEndOfRecordTag, 0, true);
  w.WriteIntField(2, 6);
  w.EndRecord();
  w.WriteIntField(1, 7);  // second record, no end marker
  FieldReader r(w.data());
  std::vector<std::pair<int, int>> seen;
  // Returns false for tags it does not handle, and true after consuming the int value itself.
  auto apply = [&](int32_t tag, FieldReader& reader) {
    if (tag != 1 && tag != 2) return false;
    seen.emplace_back(tag, reader.ReadIntField());
    return true;
  };
  ASSERT_TRUE(ReadEndMarkedRecord(r, apply));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}}));
  seen.clear();
  // The last record has no end marker. Reaching the buffer's end finishes it and still counts as
  // success.
  ASSERT_TRUE(ReadEndMarkedRecord(r, apply));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 7}}));
  EXPECT_TRUE(r.AtEnd());
}

}  // namespace
}  // namespace scrimlet::nfldata
