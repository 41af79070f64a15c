/*
 * Each error class renders its message by loading a numbered catalog message and formatting it
 * with its own arguments, and Show prints that text. Source errors use fixed numbers 401 to 407,
 * while file errors use their stored value as the message number.
 */
#include "errors.h"

#include "catalog.h"
#include "console.h"
#include "text_format.h"

namespace TVask {

using scribal::FormatText;
using scribal::LoadMessage;

void TError::Show() const { kit::Out(Text()); }

// Value() here is the message number, not a line.
std::string TFileError::Text() const { return FormatText(LoadMessage(static_cast<int>(Value())), {}); }

std::string TFileErrorNumber::Text() const {
  return FormatText(LoadMessage(static_cast<int>(Value())), {File(), error_});
}

std::string TErrorUnknownPreProcess::Text() const { return FormatText(LoadMessage(401), {File(), Line(), word_}); }
std::string TErrorMissingDoubleQuote::Text() const { return FormatText(LoadMessage(402), {File(), Line()}); }
std::string TErrorUnterminateComment::Text() const {
  return FormatText(LoadMessage(403), {File(), Line(), start_line_});
}
std::string TErrorUnterminateString::Text() const { return FormatText(LoadMessage(404), {File(), Line()}); }
std::string TErrorUnknownWord::Text() const { return FormatText(LoadMessage(405), {File(), Line(), word_}); }
std::string TErrorNeedIdentify::Text() const { return FormatText(LoadMessage(406), {File(), Line()}); }
std::string TErrorIncludeCycle::Text() const { return FormatText(LoadMessage(407), {File(), Line(), included_}); }

}  // namespace TVask
