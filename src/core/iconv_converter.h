#pragma once
// An iconv converter between two encodings, kept open: opening one is far dearer than a short
// conversion.
#include <memory>
#include <string>
#include <string_view>

namespace core::detail {

class IconvConverter {
  public:
    IconvConverter(const char* to, const char* from);

    bool valid() const { return handle_ != nullptr; }

    // Converts as much of `in` as it can into `out`, which holds `used` bytes of result and may
    // carry spare room behind them. Stops at the first byte the converter refuses and returns the
    // errno then (0 when everything was converted).
    int Convert(std::string_view& in, std::string& out, std::size_t& used) const;

  private:
    struct Closer {
        void operator()(void* cd) const;
    };
    std::unique_ptr<void, Closer> handle_;
};

}  // namespace core::detail
