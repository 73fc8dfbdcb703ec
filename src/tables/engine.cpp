#include "tables/engine.h"

#include <algorithm>
#include <cstring>

namespace zelk {

namespace {

constexpr int kMaxTextWidth = 255;
constexpr int32_t kLastDayNumber = 3652059;  // 31 December 9999

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days before 1 January of `year` since 1 January of year 1.
int32_t DaysBeforeYear(int year) {
  int y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Width of a field type: 0 for "N", 1..255 for "A1".."A255", -1 for anything else.
int ParseFieldType(const char* type) {
  if (type == nullptr) return -1;
  if (std::strcmp(type, "N") == 0) return 0;
  if (type[0] != 'A' || type[1] == '\0') return -1;
  int width = 0;
  for (const char* c = type + 1; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || width > kMaxTextWidth) return -1;
    width = width * 10 + (*c - '0');
  }
  return width >= 1 && width <= kMaxTextWidth ? width : -1;
}

}  // namespace

void Engine::FailForTests(const std::string& operation, const std::string& table) {
  faults_.emplace_back(operation, table);
}

bool Engine::Faulted(const char* operation, const std::string& table) const {
  return std::any_of(faults_.begin(), faults_.end(), [&](const auto& fault) {
    return fault.first == operation && (fault.second.empty() || fault.second == table);
  });
}

PXResult Engine::PXSetDefaults(int buffer_pages, int max_tables, int max_record_buffers,
                               int max_locks, int max_files, int swap_size) {
  if (Faulted("PXSetDefaults", "")) return kPxInjectedFault;
  if (buffer_pages < 0 || max_tables < 0 || max_record_buffers < 0 || max_locks < 0 ||
      max_files < 0 || swap_size < 0) {
    return kPxInvalidArgument;
  }
  return kPxSuccess;
}

PXResult Engine::PXInit() {
  if (Faulted("PXInit", "")) return kPxInjectedFault;
  initialized_ = true;
  return kPxSuccess;
}

PXResult Engine::PXTblCreateMode(int mode) {
  if (Faulted("PXTblCreateMode", "")) return kPxInjectedFault;
  if (!initialized_) return kPxNotInitialized;
  return mode == 0 || mode == 1 ? kPxSuccess : kPxInvalidArgument;
}

PXResult Engine::PXTblCreate(const char* name, int field_count, const char* const* field_names,
                             const char* const* field_types) {
  if (!initialized_) return kPxNotInitialized;
  if (name == nullptr || field_count < 1 || field_names == nullptr || field_types == nullptr) {
    return kPxInvalidArgument;
  }
  if (Faulted("PXTblCreate", name)) return kPxInjectedFault;
  std::vector<int> widths;
  for (int i = 0; i < field_count; ++i) {
    int width = ParseFieldType(field_types[i]);
    if (width < 0 || field_names[i] == nullptr) return kPxInvalidArgument;
    widths.push_back(width);
  }
  auto existing = tables_.find(name);
  if (existing != tables_.end() && existing->second.attached) return kPxInvalidArgument;
  Table& table = tables_[name];
  table = Table{};
  table.name = name;
  table.format = RecordFormat(widths, 0);
  return kPxSuccess;
}

PXResult Engine::PXKeyDefine(const char* name, int field_count, const int16_t* fields, int mode) {
  if (!initialized_) return kPxNotInitialized;
  if (name == nullptr || fields == nullptr || mode != 0) return kPxInvalidArgument;
  if (Faulted("PXKeyDefine", name)) return kPxInjectedFault;
  auto it = tables_.find(name);
  if (it == tables_.end()) return kPxNoSuchTable;
  Table& table = it->second;
  if (table.attached || field_count < 1 || field_count > table.format.field_count()) {
    return kPxInvalidArgument;
  }
  for (int i = 0; i < field_count; ++i) {
    if (fields[i] != i + 1) return kPxInvalidArgument;  // a primary key leads the record
  }
  std::vector<int> widths;
  for (int number = 1; number <= table.format.field_count(); ++number) {
    widths.push_back(table.format.field(number).width);
  }
  table.format = RecordFormat(widths, field_count);
  table.rows = std::make_unique<KeyedTable>(table.format);
  return kPxSuccess;
}

PXResult Engine::PXTblAttach(const char* name, TableHandle* table, int index, int lock) {
  if (!initialized_) return kPxNotInitialized;
  if (name == nullptr || table == nullptr || index != 0 || lock != 0) return kPxInvalidArgument;
  if (Faulted("PXTblAttach", name)) return kPxInjectedFault;
  auto it = tables_.find(name);
  if (it == tables_.end()) return kPxNoSuchTable;
  if (it->second.attached || !it->second.rows) return kPxInvalidArgument;
  if (attached_.size() >= 32767) return kPxInvalidArgument;
  it->second.attached = true;
  attached_.push_back(&it->second);
  *table = static_cast<TableHandle>(attached_.size());
  return kPxSuccess;
}

PXResult Engine::PXBufAttach(TableHandle table, RecordHandle* record) {
  Table* t = FindAttached(table);
  if (t == nullptr || record == nullptr) return kPxInvalidHandle;
  if (Faulted("PXBufAttach", t->name)) return kPxInjectedFault;
  if (buffers_.size() >= 32767) return kPxInvalidArgument;
  auto buffer = std::make_unique<RecordBuffer>();
  buffer->table = table;
  buffer->format = &t->format;
  buffer->rows = t->rows.get();
  buffer->record.assign(t->format.record_size(), 0);
  buffer->image.assign(t->format.block_size(), 0);
  buffers_.push_back(std::move(buffer));
  *record = static_cast<RecordHandle>(buffers_.size());
  return kPxSuccess;
}

PXResult Engine::PXTblNRecs(TableHandle table, int32_t* records) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  if (records == nullptr) return kPxInvalidArgument;
  *records = static_cast<int32_t>(std::min<size_t>(t->rows->size(), INT32_MAX));
  return kPxSuccess;
}

PXResult Engine::PXTblReserve(TableHandle table, int32_t records) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  if (records < 0) return kPxInvalidArgument;
  t->rows->Reserve(static_cast<size_t>(records));
  return kPxSuccess;
}

PXResult Engine::PXFldSetText(RecordHandle record, int field, const char* text) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr || text == nullptr) return kPxInvalidArgument;
  if (!f->is_text) return kPxWrongFieldType;
  if (field <= buffer->format->key_fields()) buffer->key_as_fetched = false;
  if (buffer->stored != nullptr) buffer->Unfold();
  // Only the first `width` characters can matter; the text may be much longer.
  size_t length = 0;
  while (length < static_cast<size_t>(f->width) && text[length] != '\0') ++length;
  buffer->format->SetText(buffer->record.data(), field, std::string_view(text, length));
  return kPxSuccess;
}

PXResult Engine::PXFldGetText(RecordHandle record, int field, int size, char* text) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr || text == nullptr || size < 1) return kPxInvalidArgument;
  if (!f->is_text) return kPxWrongFieldType;
  const std::string_view value = AccessOf(*buffer).GetText(field);
  size_t length = std::min(value.size(), static_cast<size_t>(size - 1));
  std::memcpy(text, value.data(), length);
  text[length] = '\0';
  return kPxSuccess;
}

PXResult Engine::PXTblToFirst(TableHandle table) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  return t->rows->SeekFirst() ? kPxSuccess : kPxNoCurrentRecord;
}

PXResult Engine::PXKeyFind(TableHandle table, RecordHandle record, int key_fields, int mode) {
  Table* t = FindAttached(table);
  RecordBuffer* buffer = FindBuffer(record);
  if (t == nullptr || buffer == nullptr || buffer->table != table) return kPxInvalidHandle;
  if (key_fields < 1 || key_fields > t->format.key_fields() || mode != 0) {
    return kPxInvalidArgument;
  }
  if (buffer->stored != nullptr) buffer->Unfold();
  return t->rows->SeekKey(buffer->record.data(), key_fields) ? kPxSuccess : kPxRecordNotFound;
}

PXResult Engine::RewriteUnfolded(RecordBuffer& buffer) {
  KeyedTable* rows = buffer.rows;
  const bool key_as_fetched = buffer.key_as_fetched && rows->current() == buffer.fetched;
  if (buffer.stored != nullptr) buffer.Unfold();
  if (key_as_fetched) {  // no comparison and no packing of the key
    rows->RewriteCurrentValues(buffer.record.data());
    return kPxSuccess;
  }
  switch (rows->RewriteCurrent(buffer.record.data())) {
    case KeyedTable::RewriteResult::kDone:
      buffer.key_as_fetched = true;
      buffer.fetched = *rows->current();
      return kPxSuccess;
    case KeyedTable::RewriteResult::kNoCurrentRecord:
      return kPxNoCurrentRecord;
    case KeyedTable::RewriteResult::kKeyChanged:
      return kPxKeyChanged;
  }
  return kPxInvalidArgument;
}

PXResult Engine::PXBufDetach(RecordHandle record) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  *buffer = RecordBuffer{};
  return kPxSuccess;
}

PXResult Engine::PXTblDetach(TableHandle table) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  t->attached = false;
  attached_[table - 1] = nullptr;
  for (auto& buffer : buffers_) {
    if (buffer->table == table) *buffer = RecordBuffer{};
  }
  return kPxSuccess;
}

PXResult Engine::PXDone() {
  if (!initialized_) return kPxNotInitialized;
  initialized_ = false;
  buffers_.clear();
  attached_.clear();
  tables_.clear();
  return kPxSuccess;
}

PXResult Engine::PXDayFromDate(int16_t month, int16_t day, int16_t year, int32_t* day_number) {
  if (day_number == nullptr) return kPxInvalidArgument;
  int full_year = year >= 0 && year <= 99 ? year + 1900 : year;
  if (month < 1 || month > 12 || full_year < 1 || full_year > 9999 || day < 1 ||
      day > DaysInMonth(full_year, month)) {
    return kPxInvalidArgument;
  }
  int32_t days = DaysBeforeYear(full_year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(full_year, m);
  *day_number = days + day;
  return kPxSuccess;
}

PXResult Engine::PXDateFromDay(int32_t day_number, int16_t* month, int16_t* day, int16_t* year) {
  if (month == nullptr || day == nullptr || year == nullptr) return kPxInvalidArgument;
  if (day_number < 1 || day_number > kLastDayNumber) return kPxInvalidArgument;
  // Estimate the year from the mean Gregorian year, then correct by at most one either way.
  int y = static_cast<int>(static_cast<int64_t>(day_number) * 400 / 146097) + 1;
  while (y > 1 && DaysBeforeYear(y) >= day_number) --y;
  while (DaysBeforeYear(y + 1) < day_number) ++y;
  int rest = day_number - DaysBeforeYear(y);
  int m = 1;
  while (rest > DaysInMonth(y, m)) rest -= DaysInMonth(y, m++);
  *month = static_cast<int16_t>(m);
  *day = static_cast<int16_t>(rest);
  *year = static_cast<int16_t>(y);
  return kPxSuccess;
}

}  // namespace zelk
