#include "import/adx_reader.h"

#ifdef ZELK_HAVE_EXPAT

#include <expat.h>

#include "platform/ascii_case.h"

namespace zelk {

namespace {

std::string Upper(const XML_Char* text) {
  std::string upper(text);
  UpperCaseAscii(upper);
  return upper;
}

const XML_Char* Attribute(const XML_Char** attributes, std::string_view name) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (Upper(attributes[i]) == name) return attributes[i + 1];
  }
  return nullptr;
}

// The state of one parse: where in the ADX tree the parser stands and what it has read.
class AdxParse {
 public:
  AdxParse(SourceLog& log, XML_Parser parser) : log_(log), parser_(parser) {}
  AdxParse(const AdxParse&) = delete;
  AdxParse& operator=(const AdxParse&) = delete;

  void Start(const XML_Char* element, const XML_Char** attributes) {
    std::string name = Upper(element);
    ++depth_;
    if (depth_ == 2) {
      in_header_ = name == "HEADER";
      in_records_ = name == "RECORDS";
    } else if (depth_ == 3 && in_records_ && name == "RECORD") {
      record_ = SourceRecord{};
      record_.line = static_cast<int32_t>(XML_GetCurrentLineNumber(parser_));
    } else if ((depth_ == 3 && in_header_) || (depth_ == 4 && in_records_)) {
      field_name_ = FieldName(name, attributes);
      value_.clear();
    }
  }

  void End() {
    if (depth_ == 3 && in_header_) {
      if (!field_name_.empty() && log_.header.Find(field_name_) == nullptr) {
        log_.header.fields.push_back({field_name_, value_});
      }
    } else if (depth_ == 4 && in_records_) {
      if (!field_name_.empty()) record_.fields.push_back({field_name_, value_});
    } else if (depth_ == 3 && in_records_) {
      log_.records.push_back(std::move(record_));
      record_ = SourceRecord{};
    }
    if (depth_ <= 4) field_name_.clear();
    --depth_;
  }

  void Text(const XML_Char* text, int length) {
    if (!field_name_.empty() && depth_ == (in_header_ ? 3 : 4)) value_.append(text, length);
  }

 private:
  static std::string FieldName(const std::string& element, const XML_Char** attributes) {
    if (element == "APP") {
      const XML_Char* program = Attribute(attributes, "PROGRAMID");
      const XML_Char* field = Attribute(attributes, "FIELDNAME");
      if (program == nullptr || field == nullptr) return "";
      return "APP_" + Upper(program) + "_" + Upper(field);
    }
    if (element == "USERDEF") {
      const XML_Char* field = Attribute(attributes, "FIELDNAME");
      return field == nullptr ? "" : Upper(field);
    }
    return element;
  }

  SourceLog& log_;
  XML_Parser parser_;
  int depth_ = 0;
  bool in_header_ = false;
  bool in_records_ = false;
  SourceRecord record_;
  std::string field_name_;  // the field element open now, if any
  std::string value_;
};

struct ParserOwner {
  XML_Parser parser;
  ~ParserOwner() {
    if (parser != nullptr) XML_ParserFree(parser);
  }
};

}  // namespace

bool ReadAdx(std::string_view text, SourceLog* log, AdxError* error) {
  ParserOwner owner{XML_ParserCreate(nullptr)};
  XML_Parser parser = owner.parser;
  if (parser == nullptr) {
    *error = {0, "out of memory"};
    return false;
  }
  log->format = LogFormat::kAdx;
  AdxParse parse(*log, parser);
  XML_SetUserData(parser, &parse);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* element, const XML_Char** attributes) {
        static_cast<AdxParse*>(data)->Start(element, attributes);
      },
      [](void* data, const XML_Char*) { static_cast<AdxParse*>(data)->End(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    static_cast<AdxParse*>(data)->Text(text, length);
  });

  constexpr size_t kChunk = size_t{1} << 24;
  do {
    size_t size = text.size() < kChunk ? text.size() : kChunk;
    text.remove_prefix(size);
    bool last = text.empty();
    if (XML_Parse(parser, text.data() - size, static_cast<int>(size), last) == XML_STATUS_ERROR) {
      *error = {
          static_cast<int32_t>(XML_GetCurrentLineNumber(parser)),
          std::string("ADX is no well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser))};
      return false;
    }
  } while (!text.empty());
  return true;
}

}  // namespace zelk

#else  // a build without expat

namespace zelk {

bool ReadAdx(std::string_view, SourceLog*, AdxError* error) {
  *error = {0, "this build of zelk-import reads no ADX (it was built without expat)"};
  return false;
}

}  // namespace zelk

#endif
