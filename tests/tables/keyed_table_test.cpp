#include "tables/keyed_table.h"
#include "tables/text_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Allocations through operator new that are still to succeed, for the tests of memory running
// out; negative while they are not counted.
static long g_allocations_left = -1;

static void* CountedNew(std::size_t size) {
  if (g_allocations_left == 0) throw std::bad_alloc();
  if (g_allocations_left > 0) --g_allocations_left;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* operator new(std::size_t size) {
  return CountedNew(size);
}
void* operator new[](std::size_t size) {
  return CountedNew(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace zelk {
namespace {

// A number, a text of 4 characters and a number form the key; a fourth field is the value.
constexpr int kTextWidth = 4;
const RecordFormat kFormat({0, kTextWidth, 0, 0}, 3);

std::vector<unsigned char> MakeRecord(double number, const std::string& text, double sub,
                                      double value = 0) {
  std::vector<unsigned char> record(kFormat.record_size(), 0);
  kFormat.SetNumber(record.data(), 1, number);
  kFormat.SetText(record.data(), 2, text);
  kFormat.SetNumber(record.data(), 3, sub);
  kFormat.SetNumber(record.data(), 4, value);
  return record;
}

// Copies the current record of `table` into `out` in the callers' form, every byte of it, as a
// fetch and the field operations read it; false when there is none.
bool UnpackCurrent(const KeyedTable& table, unsigned char* out) {
  if (!table.current()) return false;
  table.layout().Unpack(table.CurrentStored(), out, table.texts());
  return true;
}

TEST(KeyedTableTest, CursorFollowsItsRecordWhenStoresComeOutOfOrder) {
  KeyedTable table(kFormat);
  ASSERT_TRUE(table.Insert(MakeRecord(5, "", 0).data()));
  ASSERT_TRUE(table.Insert(MakeRecord(1, "", 0).data()));
  ASSERT_TRUE(table.SeekFirst());  // on 1
  ASSERT_TRUE(table.Insert(MakeRecord(3, "", 0).data()));
  ASSERT_TRUE(table.Insert(MakeRecord(0, "", 0).data()));
  std::vector<unsigned char> record(kFormat.record_size());
  std::vector<double> walked;
  do {
    ASSERT_TRUE(UnpackCurrent(table, record.data()));
    walked.push_back(kFormat.GetNumber(record.data(), 1));
  } while (table.SeekNext());
  EXPECT_EQ(walked, (std::vector<double>{1, 3, 5}));
}

// The table against a std::map over random sequences of stores (in and out of key order, new
// and taken keys), walks, key finds, rewrites and stores in the middle of a walk.
class ModelCheck {
 public:
  using Key = std::tuple<double, std::string, double>;

  // `hints`: also look ahead in walks, rewrite only the values, hint at keys before stores and
  // reserve room now and then.
  explicit ModelCheck(uint32_t seed, bool hints = false) : random_(seed), hints_(hints) {}

  void Run(int steps) {
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      switch (Pick(8)) {
        case 0:
        case 1:
        case 2:
          Store(RandomKey());
          break;
        case 3:
          Store(NextKeyInOrder());
          break;
        case 4:
          if (!model_.empty()) Store(std::next(model_.begin(), Pick(model_.size()))->first);
          break;
        case 5:
          StepThroughAll();
          break;
        case 6:
          if (Pick(2) == 0) {
            FindKey();
          } else {
            FindWholeKeyAndStepOn();
          }
          break;
        case 7:
          Rewrite();
          break;
      }
    }
    StepThroughAll();
  }

 private:
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  // Texts as the table holds them: cut to the width, trailing blanks dropped.
  static std::string Stored(std::string text) {
    text.resize(std::min(text.size(), static_cast<size_t>(kTextWidth)));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  Key RandomKey() {
    static const double kNumbers[] = {-1e9, -1.5, -0.0, 0.0, 1, 2.5, 1e9};
    static const char kLetters[] = {' ', 'A', 'a', '\xE9'};
    std::string text;
    for (size_t length = Pick(6); length > 0; --length) text += kLetters[Pick(4)];
    return {kNumbers[Pick(7)], text, static_cast<double>(Pick(3))};
  }

  Key NextKeyInOrder() {
    double top = model_.empty() ? 0 : std::get<0>(model_.rbegin()->first);
    return {top + 1, "A", 0};
  }

  std::vector<unsigned char> Record(const Key& key, double value) const {
    return MakeRecord(std::get<0>(key), std::get<1>(key), std::get<2>(key), value);
  }

  // Stores `key` with a fresh value, as the model says it should go.
  void Store(Key key) {
    double value = next_value_++;
    if (hints_ && Pick(2) == 0) table_.PrefetchKey(Record(key, 0).data());
    if (hints_ && Pick(40) == 0) table_.Reserve(Pick(3000));
    bool stored = table_.Insert(Record(key, value).data());
    std::get<1>(key) = Stored(std::get<1>(key));
    bool is_new = model_.find(key) == model_.end();
    ASSERT_EQ(stored, is_new) << Describe(key);
    if (is_new) model_[key] = value;
    CheckCurrent();
  }

  void CheckCurrent() {
    std::vector<unsigned char> record(kFormat.record_size());
    ASSERT_EQ(UnpackCurrent(table_, record.data()), cursor_.has_value());
    if (!cursor_) return;
    Key key{kFormat.GetNumber(record.data(), 1), std::string(kFormat.GetText(record.data(), 2)),
            kFormat.GetNumber(record.data(), 3)};
    ASSERT_EQ(key, *cursor_) << Describe(key) << " instead of " << Describe(*cursor_);
    ASSERT_EQ(kFormat.GetNumber(record.data(), 4), model_.at(key)) << Describe(key);
  }

  // Steps from the first record to the last; now and then rewrites the current record, tries a
  // rewrite that changes the key, or stores another record before moving on.
  void StepThroughAll() {
    ASSERT_EQ(table_.SeekFirst(), !model_.empty());
    if (model_.empty()) return;
    cursor_ = model_.begin()->first;
    while (true) {
      CheckCurrent();
      switch (Pick(16)) {
        case 0:
          Rewrite();
          break;
        case 1:
          Store(RandomKey());
          break;
        case 2:
          if (hints_) LookAhead();
          break;
        case 3:
          if (hints_) RewriteValues();
          break;
      }
      auto next = model_.upper_bound(*cursor_);
      ASSERT_EQ(table_.SeekNext(), next != model_.end());
      if (next == model_.end()) break;
      cursor_ = next->first;
    }
    CheckCurrent();
  }

  // Finds by the first two key fields; a miss leaves the cursor where it was.
  void FindKey() {
    Key probe = RandomKey();
    std::get<1>(probe) = Stored(std::get<1>(probe));
    auto first = model_.lower_bound(
        {std::get<0>(probe), std::get<1>(probe), -std::numeric_limits<double>::infinity()});
    bool found = first != model_.end() && std::get<0>(first->first) == std::get<0>(probe) &&
                 std::get<1>(first->first) == std::get<1>(probe);
    ASSERT_EQ(table_.SeekKey(Record(probe, 0).data(), 2), found) << Describe(probe);
    if (found) cursor_ = first->first;
    CheckCurrent();
  }

  // Finds by the whole key, then takes a few steps of a walk from there.
  void FindWholeKeyAndStepOn() {
    Key probe = RandomKey();
    std::get<1>(probe) = Stored(std::get<1>(probe));
    bool found = model_.count(probe) != 0;
    ASSERT_EQ(table_.SeekKey(Record(probe, 0).data(), 3), found) << Describe(probe);
    if (found) cursor_ = probe;
    CheckCurrent();
    for (size_t steps = Pick(4); steps > 0 && cursor_; --steps) {
      auto next = model_.upper_bound(*cursor_);
      ASSERT_EQ(table_.SeekNext(), next != model_.end());
      if (next == model_.end()) break;
      cursor_ = next->first;
      CheckCurrent();
    }
  }

  // Reads a record a few places ahead of the cursor, which stays.
  void LookAhead() {
    size_t distance = Pick(4);
    auto ahead = model_.find(*cursor_);
    for (size_t i = 0; i < distance && ahead != model_.end(); ++i) ++ahead;
    std::vector<unsigned char> record(kFormat.record_size(), 0xAA);
    const unsigned char* stored = table_.StoredAhead(distance);
    ASSERT_EQ(stored != nullptr, ahead != model_.end()) << distance;
    if (stored != nullptr) {
      table_.layout().Unpack(stored, record.data(), table_.texts());
      ASSERT_EQ(record, Record(ahead->first, ahead->second));
    }
    CheckCurrent();
  }

  // Rewrites the value of the current record as read, leaving its key alone.
  void RewriteValues() {
    std::vector<unsigned char> record(kFormat.record_size());
    ASSERT_TRUE(UnpackCurrent(table_, record.data()));
    double value = next_value_++;
    kFormat.SetNumber(record.data(), 4, value);
    ASSERT_TRUE(table_.RewriteCurrentValues(record.data()));
    model_[*cursor_] = value;
    CheckCurrent();
  }

  void Rewrite() {
    using Result = KeyedTable::RewriteResult;
    if (!cursor_) {
      ASSERT_EQ(table_.RewriteCurrent(Record(RandomKey(), 0).data()), Result::kNoCurrentRecord);
      return;
    }
    Key changed = *cursor_;
    std::get<2>(changed) += 0.5;
    ASSERT_EQ(table_.RewriteCurrent(Record(changed, -1).data()), Result::kKeyChanged);
    double value = next_value_++;
    ASSERT_EQ(table_.RewriteCurrent(Record(*cursor_, value).data()), Result::kDone);
    model_[*cursor_] = value;
    CheckCurrent();
  }

  static std::string Describe(const Key& key) {
    std::string text;
    for (unsigned char c : std::get<1>(key)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += c < 128 ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return "(" + std::to_string(std::get<0>(key)) + ", '" + text + "', " +
           std::to_string(std::get<2>(key)) + ")";
  }

  std::mt19937 random_;
  bool hints_ = false;
  KeyedTable table_{kFormat};
  std::map<Key, double> model_;
  std::optional<Key> cursor_;
  double next_value_ = 1;
};

TEST(KeyedTableTest, MatchesOrderedMapOverRandomOperations) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ModelCheck(seed).Run(300);
    if (HasFailure()) break;
  }
}

TEST(KeyedTableTest, MatchesOrderedMapWithLookAheadsHintsAndValueRewrites) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ModelCheck(seed, true).Run(300);
    if (HasFailure()) break;
  }
}

// Keys whose low bits are all alike must still spread over the whole hash index: frequencies
// that passed through single precision, whole numbers of seconds, calls that differ only in
// their last character. 100,000 distinct keys stored out of order each sit close to their home
// slot; a hash that keeps the low bits would put them all on one chain.
TEST(KeyedTableTest, HashIndexSpreadsKeysWithAlikeLowBits) {
  const RecordFormat pair_format({0, 0, 0}, 2);  // two numbers form the key, as in `jumps`
  const RecordFormat text_format({20, 0}, 2);    // a call and a number, as in `doubles`
  struct Case {
    const char* what;
    const RecordFormat& format;
    void (*make)(const RecordFormat&, uint32_t, unsigned char*);
  } cases[] = {
      {"single-precision frequencies", pair_format,
       [](const RecordFormat& f, uint32_t i, unsigned char* record) {
         // 100,000 floats in a row from 3.49 up, each the next above the one before.
         f.SetNumber(record, 1, std::bit_cast<float>(std::bit_cast<uint32_t>(3.49f) + i));
         f.SetNumber(record, 2, static_cast<float>(7.01 - (i % 7) * 1e-3));
       }},
      {"whole seconds", pair_format,
       [](const RecordFormat& f, uint32_t i, unsigned char* record) {
         f.SetNumber(record, 1, 6.3e10 + 3600.0 * i);
         f.SetNumber(record, 2, 1);
       }},
      {"calls", text_format,
       [](const RecordFormat& f, uint32_t i, unsigned char* record) {
         std::string call = "DL" + std::to_string(i % 10) + "ABCDEFGHIJKLM";
         call += static_cast<char>('A' + i / 10 % 26);
         call += static_cast<char>('A' + i / 260 % 26);
         call += static_cast<char>('A' + i / 6760);
         f.SetText(record, 1, call);
         f.SetNumber(record, 2, 12);
       }},
  };
  constexpr uint32_t kKeys = 100000;
  std::vector<uint32_t> order(kKeys);
  for (uint32_t i = 0; i < kKeys; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (const Case& c : cases) {
    KeyedTable table(c.format);
    std::vector<unsigned char> record(c.format.record_size(), 0);
    for (uint32_t i : order) {
      c.make(c.format, i, record.data());
      ASSERT_TRUE(table.Insert(record.data())) << c.what << ": key " << i << " taken";
    }
    KeyedTable::IndexShape shape = table.index_shape();
    EXPECT_EQ(shape.keys, kKeys) << c.what;
    EXPECT_LT(shape.total_distance, 2 * shape.keys) << c.what;
    EXPECT_LT(shape.longest_distance, 100u) << c.what;
  }
}

// Stores out of key order mixed with searches by the whole key, as the count of band changes
// does them, cost no sort; a walk sorts once and then sees every record in key order.
// Room reserved for a million records makes the index big at once (a block of huge pages
// where the system has them); it answers as one grown step by step.
TEST(KeyedTableTest, ReservedIndexAnswersAsAGrownOne) {
  KeyedTable reserved(kFormat), grown(kFormat);
  reserved.Reserve(1000000);
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    std::vector<unsigned char> record =
        MakeRecord(static_cast<double>(random() % 5000), i % 3 == 0 ? "A" : "LONGER", 0, i);
    ASSERT_EQ(reserved.Insert(record.data()), grown.Insert(record.data())) << i;
  }
  EXPECT_EQ(reserved.size(), grown.size());
  EXPECT_EQ(reserved.index_shape().keys, reserved.size());
  std::vector<unsigned char> a(kFormat.record_size()), b(kFormat.record_size());
  for (bool ok = reserved.SeekFirst() && grown.SeekFirst(); ok;) {
    ASSERT_TRUE(UnpackCurrent(reserved, a.data()) && UnpackCurrent(grown, b.data()));
    ASSERT_EQ(a, b);
    bool more = reserved.SeekNext();
    ASSERT_EQ(more, grown.SeekNext());
    ok = more;
  }
}

TEST(KeyedTableTest, SearchesByWholeKeyNeedNoSort) {
  const RecordFormat format({0, 0, 0}, 2);
  KeyedTable table(format);
  std::vector<unsigned char> record(format.record_size(), 0);
  std::mt19937 random(97);
  for (int i = 0; i < 20000; ++i) {
    format.SetNumber(record.data(), 1, static_cast<double>(random() % 500));
    format.SetNumber(record.data(), 2, static_cast<double>(random() % 500));
    format.SetNumber(record.data(), 3, 1);
    if (table.Insert(record.data())) continue;
    ASSERT_TRUE(table.SeekKey(record.data(), 2));
    ASSERT_TRUE(UnpackCurrent(table, record.data()));
    format.SetNumber(record.data(), 3, format.GetNumber(record.data(), 3) + 1);
    ASSERT_EQ(table.RewriteCurrent(record.data()), KeyedTable::RewriteResult::kDone);
  }
  EXPECT_EQ(table.sorts(), 0u);
  double total = 0;
  std::vector<unsigned char> previous;
  for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext()) {
    ASSERT_TRUE(UnpackCurrent(table, record.data()));
    if (!previous.empty()) {
      ASSERT_LT(format.CompareKeys(previous.data(), record.data(), 2), 0);
    }
    previous = record;
    total += format.GetNumber(record.data(), 3);
  }
  EXPECT_EQ(total, 20000);
  EXPECT_EQ(table.sorts(), 1u);
}

// A search by the whole key through the index leaves the cursor where a walk goes on from.
TEST(KeyedTableTest, WalkGoesOnFromARecordFoundThroughTheIndex) {
  KeyedTable table(kFormat);
  for (double number : {5.0, 1.0, 3.0, 2.0, 4.0}) {
    ASSERT_TRUE(table.Insert(MakeRecord(number, "A", 0).data()));
  }
  ASSERT_TRUE(table.SeekKey(MakeRecord(3, "A", 0).data(), 3));
  EXPECT_EQ(table.sorts(), 0u);
  std::vector<unsigned char> record(kFormat.record_size());
  std::string walked;
  do {
    ASSERT_TRUE(UnpackCurrent(table, record.data()));
    walked += std::to_string(static_cast<int>(kFormat.GetNumber(record.data(), 1)));
  } while (table.SeekNext());
  EXPECT_EQ(walked, "345");
  EXPECT_FALSE(table.SeekKey(MakeRecord(6, "A", 0).data(), 3));
  ASSERT_TRUE(UnpackCurrent(table, record.data()));
  EXPECT_EQ(kFormat.GetNumber(record.data(), 1), 5) << "a failed search moved the cursor";
}

// A stored record holds a short text itself and a longer one as its number in the table's
// text pool: 10,000 QSOs with a handful of calls keep the long ones once, every record reads
// back whole, and texts of every length keep their order.
TEST(KeyedTableTest, StoresLongTextsOnce) {
  const RecordFormat format({0, 20, 0}, 1);  // a number key, a call and a value
  KeyedTable table(format);
  const char* const kCalls[] = {"DL1ABC", "ZELK", "", "OK1XYZ/P", "SEVEN77", "DL1ABC/MM"};
  std::vector<unsigned char> record(format.record_size(), 0);
  auto fill = [&](std::vector<unsigned char>& r, int i) {
    format.SetNumber(r.data(), 1, (i * 7919) % 10000);  // out of key order
    format.SetText(r.data(), 2, kCalls[i % 6]);
    format.SetNumber(r.data(), 3, i);
  };
  for (int i = 0; i < 10000; ++i) {
    fill(record, i);
    ASSERT_TRUE(table.Insert(record.data()));
  }
  EXPECT_EQ(table.texts().size(), 2u) << "the two calls of more than seven characters";
  EXPECT_LT(table.stored_size(), format.record_size());
  int count = 0;
  for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++count) {
    std::vector<unsigned char> read(format.record_size(), 0xAA);
    ASSERT_TRUE(UnpackCurrent(table, read.data()));
    std::vector<unsigned char> expected(format.record_size(), 0);
    fill(expected, static_cast<int>(format.GetNumber(read.data(), 3)));
    ASSERT_EQ(read, expected) << "record " << count << " reads back other bytes";
    ASSERT_EQ(format.GetNumber(read.data(), 1), count);
  }
  EXPECT_EQ(count, 10000);
}

// A key whose text is longer than a stored record holds itself (a call and an hour, as a
// duplicate check keys them) is found through the pool: a taken key is refused, a text the pool
// has not seen is a new key, and the hint before each store changes nothing.
TEST(KeyedTableTest, KeysWithLongTextsAreTakenOnce) {
  const RecordFormat format({20, 0}, 2);
  KeyedTable table(format);
  struct Case {
    const char* call;
    double hour;
    bool stored;
  };
  const Case kCases[] = {
      {"OK1XYZ/P", 10, true},  {"DL1ABC/MM", 10, true}, {"DL1ABC/MM", 11, true},
      {"OK1XYZ/P", 10, false}, {"DL1ABC", 10, true},    {"DL1ABC/MM", 11, false},
      {"DL1ABC/M", 11, true},  {"SEVEN77", 10, true},   {"SEVEN77", 10, false},
  };
  std::vector<unsigned char> record(format.record_size(), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.hour));
    format.SetText(record.data(), 1, c.call);
    format.SetNumber(record.data(), 2, c.hour);
    table.PrefetchKey(record.data());
    EXPECT_EQ(table.Insert(record.data()), c.stored);
    ASSERT_TRUE(table.SeekKey(record.data(), 2));
    std::vector<unsigned char> read(format.record_size(), 0xAA);
    ASSERT_TRUE(UnpackCurrent(table, read.data()));
    EXPECT_EQ(read, record);
  }
  EXPECT_EQ(table.size(), 6u);
}

// A number field is kept in four bytes while every value stored in it is exactly a float. A
// value that is not one, met by a store or a rewrite after many records, widens the field in
// every record: each record still reads back bit for bit and is found by its key.
TEST(KeyedTableTest, FieldsWidenForValuesThatAreNoFloats) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInfinity = std::numeric_limits<double>::infinity();
  const double kOtherNaN = std::bit_cast<double>(0x7ff8000000000001ULL);
  struct Case {
    const char* name;
    double key, value;  // stored after 5,000 records of small whole numbers
    bool rewrite;       // by a rewrite of an existing record instead of a store
    bool widens;
  };
  const Case kCases[] = {
      {"all floats", 0.5, -0.0, false, false},
      {"decimal key", 14.025, 1, false, true},
      {"decimal value", 7000, 3.5023371, false, true},
      {"whole number past 2^24", 16777217, 16777219, false, true},
      {"huge", 1e300, -1e300, false, true},
      {"NaN value", 9000, kNaN, false, true},
      {"infinite key", kInfinity, 1, false, true},
      {"rewrite to a decimal", 100, 0.1, true, true},
      {"rewrite to NaN", 100, kNaN, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyedTable table(kFormat);
    std::map<double, std::vector<unsigned char>> expected;  // by the keys' first fields
    for (int i = 0; i < 5000; ++i) {
      expected[i] = MakeRecord(i, i % 2 ? "A" : "LONG", i % 3, 5000 - i);
      ASSERT_TRUE(table.Insert(expected[i].data()));
    }
    const size_t narrow_size = table.stored_size();
    std::vector<unsigned char> odd = MakeRecord(c.key, "ZZ", -0.0, c.value);
    if (c.rewrite) {
      ASSERT_TRUE(table.SeekKey(expected[100].data(), 3));
      odd = MakeRecord(100, "LONG", 1, c.value);
      ASSERT_EQ(table.RewriteCurrent(odd.data()), KeyedTable::RewriteResult::kDone);
      expected[100] = odd;
      odd = MakeRecord(101, "A", 2, c.value);
      ASSERT_TRUE(table.SeekKey(odd.data(), 3));
      ASSERT_TRUE(table.RewriteCurrentValues(odd.data()));
      expected[101] = odd;
    } else {
      ASSERT_TRUE(table.Insert(odd.data()));
      ASSERT_FALSE(table.Insert(odd.data())) << "the key is taken";
      expected[c.key] = odd;
    }
    EXPECT_EQ(table.stored_size() > narrow_size, c.widens);
    std::vector<unsigned char> read(kFormat.record_size());
    auto next = expected.begin();
    for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++next) {
      ASSERT_NE(next, expected.end());
      ASSERT_TRUE(UnpackCurrent(table, read.data()));
      ASSERT_EQ(read, next->second) << "key " << next->first;
    }
    EXPECT_EQ(next, expected.end());
    for (const auto& [key, record] : expected) {
      ASSERT_TRUE(table.SeekKey(record.data(), 3)) << "key " << key;
      ASSERT_TRUE(UnpackCurrent(table, read.data()));
      ASSERT_EQ(read, record) << "key " << key;
    }
    EXPECT_FALSE(table.SeekKey(MakeRecord(2.000001, "LONG", 2).data(), 3));
  }
  // Every NaN is one key.
  KeyedTable table(kFormat);
  ASSERT_TRUE(table.Insert(MakeRecord(kNaN, "A", 0).data()));
  EXPECT_FALSE(table.Insert(MakeRecord(kOtherNaN, "A", 0).data()));
  EXPECT_TRUE(table.SeekKey(MakeRecord(kOtherNaN, "A", 0).data(), 3));
  ASSERT_TRUE(table.Insert(MakeRecord(1, "A", 0).data()));
  EXPECT_FALSE(table.Insert(MakeRecord(kOtherNaN, "A", 0).data()));
  EXPECT_TRUE(table.SeekKey(MakeRecord(kOtherNaN, "A", 0).data(), 3));
}

// Records fill chunks of whole huge pages; a field that widens moves every record to chunks of
// another size. Across chunk bounds, before and after, each record keeps its values.
TEST(KeyedTableTest, MemoryRunningOutWhileAFieldWidensLeavesTheTable) {
  // Every allocation of a widening made to fail in turn, for a store, a rewrite and a rewrite of
  // the values: each either is done or throws leaving every record, and the table's working, as
  // they were.
  const RecordFormat format({0, 16, 0}, 1);  // a number key, a text and a value
  auto fill = [&](std::vector<unsigned char>& record, int key, double value) {
    format.SetNumber(record.data(), 1, key);
    format.SetText(record.data(), 2, key % 2 == 0 ? "long text " + std::to_string(key) : "s");
    format.SetNumber(record.data(), 3, value);
  };
  auto walk = [&](KeyedTable& table) {
    std::string out;
    std::vector<unsigned char> record(format.record_size());
    for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext()) {
      UnpackCurrent(table, record.data());
      out += std::to_string(format.GetNumber(record.data(), 1)) + " " +
             std::string(format.GetText(record.data(), 2)) + " " +
             std::to_string(format.GetNumber(record.data(), 3)) + "|";
    }
    return out;
  };
  for (int change = 0; change < 3; ++change) {
    SCOPED_TRACE(change);
    bool done = false;
    for (long allowed = 0; !done; ++allowed) {
      ASSERT_LT(allowed, 1000);
      KeyedTable table(format);
      std::vector<unsigned char> record(format.record_size());
      for (int key = 0; key < 100; ++key) {
        fill(record, key, key * 0.5);
        ASSERT_TRUE(table.Insert(record.data()));
      }
      const std::string before = walk(table);
      fill(record, change == 0 ? 100 : 40, 0.1);  // no float
      if (change > 0) {
        ASSERT_TRUE(table.SeekKey(record.data(), 1));
      }
      g_allocations_left = allowed;
      try {
        if (change == 0) {
          done = table.Insert(record.data());
        } else if (change == 1) {
          done = table.RewriteCurrent(record.data()) == KeyedTable::RewriteResult::kDone;
        } else {
          done = table.RewriteCurrentValues(record.data());
        }
      } catch (const std::bad_alloc&) {
      }
      g_allocations_left = -1;
      if (done) break;
      ASSERT_EQ(walk(table), before) << allowed << " allocations";
      fill(record, 200, 0.1);  // the table still stores and widens
      ASSERT_TRUE(table.Insert(record.data()));
      ASSERT_EQ(walk(table), before + "200.000000 long text 200 0.100000|");
    }
  }
}

// A text pool whose slots must grow for a new text, and whose memory runs out as they do, keeps
// every text under its number and still finds it: a later text is never given a second number.
TEST(TextPoolTest, MemoryRunningOutWhileTheSlotsGrowLeavesThePool) {
  for (int texts : {8, 16, 32}) {  // each the last count before the slots double
    SCOPED_TRACE(texts);
    TextPool pool;
    std::vector<uint32_t> numbers;
    for (int i = 0; i < texts; ++i) numbers.push_back(pool.Add("TEXT" + std::to_string(i)));
    const std::string next = "TEXT" + std::to_string(texts);
    g_allocations_left = 0;
    EXPECT_THROW(pool.Add(next), std::bad_alloc);
    g_allocations_left = -1;
    for (int i = 0; i < texts; ++i) {
      const std::string text = "TEXT" + std::to_string(i);
      EXPECT_EQ(pool.Find(text), numbers[i]) << text;
      EXPECT_EQ(pool.Add(text), numbers[i]) << text;
    }
    EXPECT_EQ(pool.size(), static_cast<size_t>(texts));
    EXPECT_EQ(pool.Text(pool.Add(next)), next);
  }
}

TEST(KeyedTableTest, SmallTablesGrowAndWidenAtEveryStep) {
  // The first chunk starts small and doubles: a widening before, at and after each doubling,
  // with keys stored in order and against it.
  const RecordFormat format({0, 0}, 1);
  constexpr int kRecords = 300;
  for (bool reverse : {false, true}) {
    for (int widen_at : {0, 1, 63, 64, 65, 127, 128, 129, 299}) {
      SCOPED_TRACE(std::to_string(widen_at) + (reverse ? " reversed" : ""));
      KeyedTable table(format);
      std::vector<unsigned char> record(format.record_size());
      auto value_of = [&](int key) { return key == widen_at ? 0.1 : key * 0.5; };
      for (int i = 0; i < kRecords; ++i) {
        const int key = reverse ? kRecords - 1 - i : i;
        format.SetNumber(record.data(), 1, key);
        format.SetNumber(record.data(), 2, value_of(key));
        ASSERT_TRUE(table.Insert(record.data()));
        ASSERT_FALSE(table.Insert(record.data()));
      }
      int key = 0;
      for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++key) {
        ASSERT_TRUE(UnpackCurrent(table, record.data()));
        ASSERT_EQ(format.GetNumber(record.data(), 1), key);
        ASSERT_EQ(format.GetNumber(record.data(), 2), value_of(key));
      }
      EXPECT_EQ(key, kRecords);
    }
  }
}

TEST(KeyedTableTest, RecordsKeepTheirValuesAcrossChunksAndAWidening) {
  const RecordFormat format({0, 0}, 1);  // a number key and a value
  KeyedTable table(format);
  constexpr int kRecords = 600000;  // more than two chunks of eight-byte records
  std::vector<unsigned char> record(format.record_size());
  auto value_of = [](int i) { return i % 7 == 0 ? -0.0 : i * 0.25; };
  for (int i = 0; i < kRecords; ++i) {
    format.SetNumber(record.data(), 1, i);
    format.SetNumber(record.data(), 2, value_of(i));
    ASSERT_TRUE(table.Insert(record.data()));
  }
  auto check = [&](double last_value) {
    int i = 0;
    for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++i) {
      ASSERT_TRUE(UnpackCurrent(table, record.data()));
      ASSERT_EQ(format.GetNumber(record.data(), 1), i);
      const double expected = i == kRecords ? last_value : value_of(i);
      ASSERT_EQ(std::bit_cast<uint64_t>(format.GetNumber(record.data(), 2)),
                std::bit_cast<uint64_t>(expected))
          << "record " << i;
    }
    EXPECT_EQ(i, kRecords + 1);
  };
  format.SetNumber(record.data(), 1, kRecords);
  format.SetNumber(record.data(), 2, 1.5);
  ASSERT_TRUE(table.Insert(record.data()));
  EXPECT_EQ(table.stored_size(), 8u);
  check(1.5);
  format.SetNumber(record.data(), 2, 0.1);  // no float
  ASSERT_TRUE(table.SeekKey(record.data(), 1));
  ASSERT_EQ(table.RewriteCurrent(record.data()), KeyedTable::RewriteResult::kDone);
  EXPECT_EQ(table.stored_size(), 12u);
  check(0.1);
}

TEST(KeyedTableTest, TextsOfEveryLengthKeepTheirOrder) {
  const RecordFormat format({12, 0}, 2);
  KeyedTable table(format);
  std::set<std::pair<std::string, double>> model;
  std::mt19937 random(12);
  static const char kLetters[] = {'A', 'B', 'a', '\x01', '\xE9', '\xFF', ' '};
  std::vector<unsigned char> record(format.record_size(), 0);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (size_t length = random() % 13; length > 0; --length) text += kLetters[random() % 7];
    double number = random() % 3;
    format.SetText(record.data(), 1, text);
    format.SetNumber(record.data(), 2, number);
    bool is_new = model.emplace(std::string(format.GetText(record.data(), 1)), number).second;
    ASSERT_EQ(table.Insert(record.data()), is_new) << text;
    // A whole-key search, and now and then (each sorts) a first-field search.
    const std::string stored(format.GetText(record.data(), 1));
    std::vector<unsigned char> found(format.record_size());
    ASSERT_TRUE(table.SeekKey(record.data(), 2)) << text;
    ASSERT_TRUE(UnpackCurrent(table, found.data()));
    EXPECT_EQ(format.GetText(found.data(), 1), stored);
    EXPECT_EQ(format.GetNumber(found.data(), 2), number);
    if (i % 50 == 0) {
      ASSERT_TRUE(table.SeekKey(record.data(), 1)) << text;
      ASSERT_TRUE(UnpackCurrent(table, found.data()));
      EXPECT_EQ(format.GetText(found.data(), 1), stored);
      EXPECT_EQ(format.GetNumber(found.data(), 2), model.lower_bound({stored, -1})->second);
    }
  }
  auto expected = model.begin();
  for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++expected) {
    ASSERT_NE(expected, model.end());
    ASSERT_TRUE(UnpackCurrent(table, record.data()));
    ASSERT_EQ(format.GetText(record.data(), 1), expected->first);
    ASSERT_EQ(format.GetNumber(record.data(), 2), expected->second);
  }
  EXPECT_EQ(expected, model.end());
}

// Walks give numbers in value order whatever they are (both zeros one key, NaN after all, values
// that share their leading bits, in narrow fields and in wide ones) and the records of one first
// field in the order of the next.
TEST(KeyedTableTest, WalksGiveEveryKindOfNumberInOrder) {
  const double kInfinity = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Values that a narrow field holds, and with them others that widen it.
  const std::vector<double> kFloats = {0,          -0.0,       1,      -1,      2,       -2,
                                       3.5023371f, 3.5023374f, 1e-40f, -1e-40f, 3.4e38f, -3.4e38f};
  std::vector<double> wide = kFloats;
  for (double extra : {0.1, -0.1, 1.0000000001, 1.0000000002, 1e300, -1e300, 5e-324, kInfinity,
                       -kInfinity, kNaN}) {
    wide.push_back(extra);
  }
  // Orders as the table's keys do: NaN above every number and equal to itself.
  const auto before = [](double a, double b) {
    return std::isnan(a) ? false : std::isnan(b) || a < b;
  };
  const std::vector<double>* const kNumberSets[] = {&kFloats, &wide};
  for (const std::vector<double>* numbers : kNumberSets) {
    KeyedTable table(kFormat);
    std::vector<std::pair<double, double>> keys;  // first and third field
    for (double number : *numbers) {
      for (double sub : {2.0, 0.0, 1.0}) keys.emplace_back(number, sub);
    }
    std::mt19937 random(5);
    std::shuffle(keys.begin(), keys.end(), random);
    std::vector<std::pair<double, double>> stored;
    for (const std::pair<double, double>& key : keys) {
      const double number = key.first;
      const double sub = key.second;
      const bool taken = std::any_of(stored.begin(), stored.end(), [&](const auto& other) {
        return !before(other.first, number) && !before(number, other.first) && other.second == sub;
      });
      EXPECT_EQ(table.Insert(MakeRecord(number, "A", sub).data()), !taken) << number;
      if (!taken) stored.emplace_back(number, sub);
    }
    std::sort(stored.begin(), stored.end(), [&](const auto& a, const auto& b) {
      return before(a.first, b.first) || (!before(b.first, a.first) && a.second < b.second);
    });
    std::vector<unsigned char> record(kFormat.record_size());
    size_t position = 0;
    for (bool ok = table.SeekFirst(); ok; ok = table.SeekNext(), ++position) {
      ASSERT_LT(position, stored.size());
      ASSERT_TRUE(UnpackCurrent(table, record.data()));
      const double number = kFormat.GetNumber(record.data(), 1);
      EXPECT_TRUE(std::isnan(number) ? std::isnan(stored[position].first)
                                     : number == stored[position].first)
          << position << ": " << number << " for " << stored[position].first;
      EXPECT_EQ(kFormat.GetNumber(record.data(), 3), stored[position].second) << position;
    }
    EXPECT_EQ(position, stored.size());
  }
}

}  // namespace
}  // namespace zelk
