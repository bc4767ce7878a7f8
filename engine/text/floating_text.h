#pragma once
// Floating-point numbers to and from text, exactly as std::to_chars and std::from_chars
// do it.  emscripten 3.1.6's libc++ has neither for floating point, so the web build
// brings its own (from fmt's shortest digits and the C library's correctly rounded
// strtod); elsewhere these are the standard calls.
#include <charconv>
#include <string>

namespace lantern {

// The shortest text that reads back as `value`, fixed or scientific, whichever is
// shorter (fixed on a tie): std::to_chars(first, last, value).  Finite values only.
void AppendShortestText(std::string& out, double value);
void AppendShortestText(std::string& out, float value);

// std::from_chars(first, last, value, format): the longest number at `first`, no
// leading space or '+'; result_out_of_range when it does not fit.
std::from_chars_result ReadFloating(const char* first, const char* last, double& value,
                                    std::chars_format format = std::chars_format::general);
std::from_chars_result ReadFloating(const char* first, const char* last, float& value,
                                    std::chars_format format = std::chars_format::general);

namespace floating_text_detail {
// The web build's forms, built everywhere so the desktop tests hold them to the standard.
void AppendShortestFromDigits(std::string& out, double value);
void AppendShortestFromDigits(std::string& out, float value);
std::from_chars_result ReadWithStrtod(const char* first, const char* last, double& value,
                                      std::chars_format format);
std::from_chars_result ReadWithStrtod(const char* first, const char* last, float& value,
                                      std::chars_format format);
}  // namespace floating_text_detail

}  // namespace lantern
