// Little-endian reading and writing of the records the game stores raw (character records,
// board squares, the camera): save files, map files and the test fixtures all go through the
// same field lists, so a record is laid out in exactly one place.
//
// A record type provides   template <class R, class V> static void visitFields(R& r, V& v)
// that names every field (reserved bytes included) in stored order; ByteWriter and ByteReader
// are the two visitors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace stored {

inline void put32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline int32_t get32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

// Writes fields one after the other from out.
class ByteWriter {
 public:
  explicit ByteWriter(uint8_t* out) : out_(out) {}
  void i32(const int32_t& v) {
    put32(out_ + at_, v);
    at_ += 4;
  }
  void u8(const uint8_t& v) { out_[at_++] = v; }
  template <size_t N>
  void bytes(const uint8_t (&v)[N]) {
    std::memcpy(out_ + at_, v, N);
    at_ += N;
  }
  template <size_t N>
  void bytes(const char (&v)[N]) {
    std::memcpy(out_ + at_, v, N);
    at_ += N;
  }
  template <size_t N>
  void i32s(const int32_t (&v)[N]) {
    for (const int32_t& x : v) i32(x);
  }
  size_t offset() const { return at_; }

 private:
  uint8_t* out_;
  size_t at_ = 0;
};

// Reads fields one after the other from in.
class ByteReader {
 public:
  explicit ByteReader(const uint8_t* in) : in_(in) {}
  void i32(int32_t& v) {
    v = get32(in_ + at_);
    at_ += 4;
  }
  void u8(uint8_t& v) { v = in_[at_++]; }
  template <size_t N>
  void bytes(uint8_t (&v)[N]) {
    std::memcpy(v, in_ + at_, N);
    at_ += N;
  }
  template <size_t N>
  void bytes(char (&v)[N]) {
    std::memcpy(v, in_ + at_, N);
    at_ += N;
  }
  template <size_t N>
  void i32s(int32_t (&v)[N]) {
    for (int32_t& x : v) i32(x);
  }
  size_t offset() const { return at_; }

 private:
  const uint8_t* in_;
  size_t at_ = 0;
};

// One record to and from its stored bytes (Record::kStoredBytes of them).
template <class Record>
void writeRecord(const Record& r, uint8_t* out) {
  ByteWriter w(out);
  Record::visitFields(r, w);
}

template <class Record>
void readRecord(Record& r, const uint8_t* in) {
  ByteReader rd(in);
  Record::visitFields(r, rd);
}

// count records back to back.
template <class Record>
void writeRecords(const Record* r, size_t count, uint8_t* out) {
  for (size_t i = 0; i < count; ++i) writeRecord(r[i], out + i * Record::kStoredBytes);
}

template <class Record>
void readRecords(Record* r, size_t count, const uint8_t* in) {
  for (size_t i = 0; i < count; ++i) readRecord(r[i], in + i * Record::kStoredBytes);
}

// Counts the bytes a field list covers, so a static_assert can hold it to the stored size.
class ByteCounter {
 public:
  constexpr void i32(const int32_t&) { at_ += 4; }
  constexpr void u8(const uint8_t&) { at_ += 1; }
  template <class T, size_t N>
  constexpr void bytes(const T (&)[N]) { at_ += N; }
  template <size_t N>
  constexpr void i32s(const int32_t (&)[N]) { at_ += 4 * N; }
  constexpr size_t offset() const { return at_; }

 private:
  size_t at_ = 0;
};

template <class Record>
constexpr size_t fieldListBytes() {
  Record r{};
  ByteCounter c;
  Record::visitFields(r, c);
  return c.offset();
}

}  // namespace stored
