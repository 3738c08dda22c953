#include "wizard/answers.h"

#include <cstdlib>
#include <cstring>

#include "frame/terminal.h"

namespace {

constexpr int FIELD_LIMIT = 64;

answer_kind ask_number(const char* prompt, int col, int width, int base, int64_t& value) {
  prompt_text(prompt, 0, 0);
  if (col < 0) col = static_cast<int>(std::strlen(prompt));
  if (width > FIELD_LIMIT) width = FIELD_LIMIT;
  char answer[FIELD_LIMIT + 1] = "";
  if (!read_text_field(answer, 0, col, width)) return answer_kind::escaped;
  if (answer[0] == '\0') {
    value = 0;
    return answer_kind::empty;
  }
  // At most eight hexadecimal or a few decimal digits: long long holds any
  // of them, whatever its sign.
  value = std::strtoll(answer, nullptr, base);
  return answer_kind::number;
}

}  // namespace

answer_kind ask_decimal(const char* prompt, int col, int width, int64_t& value) {
  return ask_number(prompt, col, width, 10, value);
}

answer_kind ask_hex(const char* prompt, int col, int width, int64_t& value) {
  return ask_number(prompt, col, width, 16, value);
}
