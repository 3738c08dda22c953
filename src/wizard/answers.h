// The numeric answers of the wizard dialogues: a prompt on the top line, a
// field read after it, and the number read wide, so that a long answer can
// be refused by its range instead of wrapping into the field.
#pragma once

#include <cstdint>

enum class answer_kind { escaped, empty, number };

// Shows prompt at (0, 0) and reads up to width characters at column col
// (the column after the prompt when col is negative). Text that is no
// number reads as 0.
answer_kind ask_decimal(const char* prompt, int col, int width, int64_t& value);
// The same, read as hexadecimal.
answer_kind ask_hex(const char* prompt, int col, int width, int64_t& value);
