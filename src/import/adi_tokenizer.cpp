#include "import/adi_tokenizer.h"

#include "platform/ascii_case.h"

namespace zelk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`; 0 when it starts none.
size_t SequenceLength(char lead) {
  auto c = static_cast<unsigned char>(lead);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  UpperCaseAscii(upper);
  return upper;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
  return Upper(text) == upper;
}

// Reads the decimal digits of `text` into `value`, which saturates; false when `text` is
// empty or holds anything else.
bool ReadLength(std::string_view text, uint64_t* value) {
  if (text.empty()) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    if (number < UINT64_MAX / 100) number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  *value = number;
  return true;
}

}  // namespace

AdiTokenizer::AdiTokenizer(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
}

void AdiTokenizer::Advance(size_t pos) {
  for (; pos_ < pos; ++pos_) {
    if (text_[pos_] == '\n') ++line_;
  }
}

size_t AdiTokenizer::ValueEnd(size_t start, uint64_t length) const {
  size_t byte_end = start + static_cast<size_t>(length);

  // The same length counted in UTF-8 characters; none when the text is no UTF-8 there.
  size_t char_end = start;
  bool utf8 = true;
  for (uint64_t count = 0; count < length && char_end < text_.size(); ++count) {
    size_t size = SequenceLength(text_[char_end]);
    if (size == 0 || char_end + size > text_.size()) {
      utf8 = false;
      break;
    }
    for (size_t i = 1; i < size; ++i) {
      if (!IsContinuationByte(text_[char_end + i])) utf8 = false;
    }
    if (!utf8) break;
    char_end += size;
  }
  if (!utf8 || char_end == byte_end) return byte_end;

  // Only blanks between `end` and the next "<" (or the end of the text).
  auto clean = [this](size_t end) {
    for (size_t i = end; i < text_.size() && text_[i] != '<'; ++i) {
      if (!IsBlank(text_[i])) return false;
    }
    return true;
  };
  bool cuts_character = byte_end < text_.size() && IsContinuationByte(text_[byte_end]);
  bool bytes_fit = !cuts_character && clean(byte_end);
  bool chars_fit =
      text_.substr(byte_end, char_end - byte_end).find('<') == std::string_view::npos &&
      clean(char_end);
  return chars_fit && !bytes_fit ? char_end : byte_end;
}

bool AdiTokenizer::Next(AdiToken* token) {
  while (true) {
    size_t open = text_.find('<', pos_);
    if (open == std::string_view::npos) {
      Advance(text_.size());
      return false;
    }
    Advance(open);
    size_t close = text_.find_first_of("<>", open + 1);
    if (close == std::string_view::npos || text_[close] == '<') {
      Advance(open + 1);  // a "<" that opens no tag is text
      continue;
    }
    std::string_view tag = text_.substr(open + 1, close - open - 1);
    size_t colon = tag.find(':');
    if (colon == std::string_view::npos) {
      Advance(close + 1);
      bool end_of_header = EqualsIgnoringCase(tag, "EOH");
      if (!end_of_header && !EqualsIgnoringCase(tag, "EOR")) continue;  // <APP_LoTW_EOF>
      *token = AdiToken{};
      token->kind = end_of_header ? AdiToken::Kind::kEndOfHeader : AdiToken::Kind::kEndOfRecord;
      token->line = line_;
      return true;
    }
    std::string_view name = tag.substr(0, colon);
    std::string_view length_text = tag.substr(colon + 1);
    length_text = length_text.substr(0, length_text.find(':'));  // drops the type letter
    uint64_t length;
    if (name.empty() || !ReadLength(length_text, &length)) {
      Advance(open + 1);
      continue;
    }
    token->name = Upper(name);
    token->line = line_;
    size_t start = close + 1;
    if (length > text_.size() - start) {
      token->kind = AdiToken::Kind::kPastEnd;
      token->value = std::string(length_text);
      token->left = text_.size() - start;
      Advance(start);
      return true;
    }
    token->kind = AdiToken::Kind::kField;
    size_t end = ValueEnd(start, length);
    token->value = std::string(text_.substr(start, end - start));
    Advance(end);
    return true;
  }
}

SourceLog ReadAdi(std::string_view text) {
  SourceLog log;
  AdiTokenizer tokenizer(text);
  SourceRecord current;
  AdiToken token;
  while (tokenizer.Next(&token)) {
    switch (token.kind) {
      case AdiToken::Kind::kField:
        if (current.fields.empty()) current.line = token.line;
        current.fields.push_back({std::move(token.name), std::move(token.value)});
        break;
      case AdiToken::Kind::kEndOfHeader:
        for (SourceField& field : current.fields) {
          if (log.header.Find(field.name) == nullptr) log.header.fields.push_back(field);
        }
        current = SourceRecord{};
        break;
      case AdiToken::Kind::kEndOfRecord:
        if (!current.fields.empty()) log.records.push_back(std::move(current));
        current = SourceRecord{};
        break;
      case AdiToken::Kind::kPastEnd:
        log.faults.push_back(
            {token.line,
             {ImportReason::kFieldPastEnd,
              "field " + CutForMessage(token.name) + " declares " + CutForMessage(token.value) +
                  " characters, but only " + std::to_string(token.left) +
                  " are left in the file; the field is passed over"}});
        break;
    }
  }
  if (!current.fields.empty()) log.records.push_back(std::move(current));
  return log;
}

}  // namespace zelk
