// Errors of the compiler. Raised where a failure happens, caught in the driver,
// which shows them and ends the run.
#pragma once

#include <string>

namespace TVask {

class TError {
 public:
  TError(std::string file, long value) : file_(std::move(file)), value_(value) {}
  virtual ~TError() = default;
  // Prints the message to standard output.
  virtual void Show() const;
  // The message as Show prints it.
  virtual std::string Text() const = 0;

  const std::string& File() const { return file_; }
  long Value() const { return value_; }

 private:
  std::string file_;
  long value_;
};

// The integer is a message number; the message takes no arguments.
class TFileError : public TError {
 public:
  TFileError(std::string file, int message) : TError(std::move(file), message) {}
  std::string Text() const override;
};

// A message with the file name and a system error number.
class TFileErrorNumber : public TFileError {
 public:
  TFileErrorNumber(std::string file, int message, unsigned long error)
      : TFileError(std::move(file), message), error_(error) {}
  std::string Text() const override;
  unsigned long Error() const { return error_; }

 private:
  unsigned long error_;
};

// Source errors; the integer is the line number.
class TErrorPhrasing : public TError {
 public:
  TErrorPhrasing(std::string file, int line) : TError(std::move(file), line) {}
  int Line() const { return static_cast<int>(Value()); }
};

class TErrorUnknownPreProcess : public TErrorPhrasing {
 public:
  TErrorUnknownPreProcess(std::string file, int line, std::string word)
      : TErrorPhrasing(std::move(file), line), word_(std::move(word)) {}
  std::string Text() const override;

 private:
  std::string word_;
};

class TErrorMissingDoubleQuote : public TErrorPhrasing {
 public:
  using TErrorPhrasing::TErrorPhrasing;
  std::string Text() const override;
};

class TErrorUnterminateComment : public TErrorPhrasing {
 public:
  TErrorUnterminateComment(std::string file, int line, int start_line)
      : TErrorPhrasing(std::move(file), line), start_line_(start_line) {}
  std::string Text() const override;

 private:
  int start_line_;
};

class TErrorUnterminateString : public TErrorPhrasing {
 public:
  using TErrorPhrasing::TErrorPhrasing;
  std::string Text() const override;
};

class TErrorUnknownWord : public TErrorPhrasing {
 public:
  TErrorUnknownWord(std::string file, int line, std::string word)
      : TErrorPhrasing(std::move(file), line), word_(std::move(word)) {}
  std::string Text() const override;

 private:
  std::string word_;
};

class TErrorNeedIdentify : public TErrorPhrasing {
 public:
  using TErrorPhrasing::TErrorPhrasing;
  std::string Text() const override;
};

// A source that includes itself, directly or through the files that include it.
class TErrorIncludeCycle : public TErrorPhrasing {
 public:
  TErrorIncludeCycle(std::string file, int line, std::string included)
      : TErrorPhrasing(std::move(file), line), included_(std::move(included)) {}
  std::string Text() const override;

 private:
  std::string included_;
};

}  // namespace TVask
