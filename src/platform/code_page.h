#pragma once
// Conversion between UTF-8 and GBK (code page 936), and into the code page of narrow file names:
// the one place that asks the operating system for it. glibc's iconv on Linux
// (code_page_iconv.cpp), MultiByteToWideChar and WideCharToMultiByte through UTF-16 on Windows
// (code_page_windows.cpp).
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// FileNames: the code page in which the C library reads a narrow file name (fopen): on Windows the
// system's ANSI code page (1252, 936, ..., UTF-8 where the system is set so), on Linux UTF-8.
enum class CodePage { Utf8, Gbk, FileNames };

// A converter from one code page to the other, kept open: opening one is far dearer than a short
// conversion. Not for use by two threads at once.
class CodePageConverter {
  public:
    CodePageConverter(CodePage to, CodePage from);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool valid() const { return state_ != nullptr; }

    // Converts as much of `in` as it can into `out`, which holds `used` bytes of result and may
    // carry spare room behind them (grown as needed; `used` counts the result). Stops at the first
    // character the target cannot hold or the source does not form (`in` then starts with it) and
    // returns false; true when all of `in` was converted.
    bool Convert(std::string_view& in, std::string& out, std::size_t& used) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
