#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used: start-up stops with this one message, which names the file
// and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& field, const std::string& reason)
      : std::runtime_error(file + (field.empty() ? "" : ": field \"" + field + "\"") + ": " + reason),
        file_(file), field_(field) {}
  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace engine
