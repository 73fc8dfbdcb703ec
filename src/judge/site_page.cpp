#include "judge/site_page.h"

#include "platform/shown_text.h"
#include "platform/version.h"

namespace zelk {

namespace {

// One style sheet for every page: readable on a 360-pixel screen (tables scroll sideways
// inside their box, the pictures shrink to the width), printable, no fonts to load.
constexpr char kStyle[] =
    "*{box-sizing:border-box}"
    "body{font:15px/1.45 system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;margin:0 auto;"
    "max-width:1100px;padding:0 12px 24px;color:#1f2328;background:#fff}"
    "h1{font-size:1.5em;margin:.6em 0 .3em}h2{font-size:1.2em;margin:1.2em 0 .4em}"
    "a{color:#0969da}"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch}"
    "table{border-collapse:collapse;margin:.3em 0;font-variant-numeric:tabular-nums}"
    "th,td{padding:3px 8px;border-bottom:1px solid #d0d7de;text-align:left;white-space:nowrap}"
    "td.n,th.n{text-align:right}"
    "thead th{background:#f6f8fa;position:sticky;top:0}"
    "th[data-sort]{cursor:pointer}"
    "svg{max-width:100%;height:auto;display:block}"
    ".legend span{display:inline-block;margin:0 12px 4px 0;white-space:nowrap}"
    ".swatch{display:inline-block;width:.8em;height:.8em;margin-right:4px;vertical-align:-1px}"
    "footer{margin-top:2em;color:#656d76;font-size:.85em}"
    "pre{white-space:pre-wrap;font-size:.9em}";

constexpr char kColours[kQsoClassCount][8] = {
    "#8c8c8c",  // out-of-period
    "#b07aa1",  // dupe
    "#5a5a5a",  // self
    "#1a7f37",  // ok
    "#e69f00",  // busted-exchange
    "#d55e00",  // busted-call
    "#cc79a7",  // wrong-band
    "#c00000",  // nil
    "#0072b2",  // unique
    "#56b4e9",  // unverified
};

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  size_t plain = 0;  // the start of the run of bytes that need nothing
  auto flush = [&](size_t end) { html.append(text.substr(plain, end - plain)); };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* entity = nullptr;
    switch (c) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&#39;";
        break;
      default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    const bool control = (byte < 32 && c != '\t' && c != '\n') || byte == 127;
    if (entity == nullptr && !control) continue;
    flush(i);
    if (entity != nullptr) {
      html += entity;
    } else {
      html += ShownText(text.substr(i, 1));
    }
    plain = i + 1;
  }
  flush(text.size());
  return html;
}

std::string PageStart(std::string_view title, std::string_view extra_style) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += HtmlText(title);
  page += "</title>\n<style>";
  page += kStyle;
  page += extra_style;
  page += "</style>\n</head>\n<body>\n";
  return page;
}

std::string PageEnd() {
  std::string end = "<footer>Made by zelk-judge (";
  end += kToolkitName;
  end += ' ';
  end += kToolkitVersion;
  end += ").</footer>\n</body>\n</html>\n";
  return end;
}

std::string_view ClassColour(QsoClass value) {
  return kColours[static_cast<size_t>(value)];
}

}  // namespace zelk
