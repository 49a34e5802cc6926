#pragma once
// An INI file with Windows profile semantics: section and key names compare without regard to
// case, a missing file or key reads as empty text (number 0). The file is GBK on disk; texts in
// and out are UTF-8. Every write rewrites the file atomically through one locked temporary beside
// it (path + ".tmp", renamed into place; writers take turns, a crash leaves no more); a write that
// cannot be done is lost silently, as the profile routines do.
#include <string>
#include <string_view>

namespace core {

class IniFile {
  public:
    explicit IniFile(std::string path);

    const std::string& path() const { return path_; }
    std::string ReadText(std::string_view section, std::string_view key) const;
    long ReadNumber(std::string_view section, std::string_view key) const;
    // Returns false when the file could not be written (callers may ignore it).
    bool WriteText(std::string_view section, std::string_view key, std::string_view value) const;

  private:
    std::string path_;
};

}  // namespace core
