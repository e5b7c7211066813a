#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A view of one value inside a content file that knows its path ("weapons[3].damage"), so every
// read that fails throws a ContentError naming the file and the field. A key written twice in one
// object is an error at load. While a ContentReadCheck is open, the views record which fields
// were read, whoever reads them and however often the file is loaded; a field nothing read is a
// typo or a leftover, and the check names it.
class ContentNode {
 public:
  // Loads and parses a JSON file; a missing file or a syntax error is a ContentError.
  static ContentNode Load(const std::string& path);
  static ContentNode FromJson(nlohmann::json value, const std::string& file);

  ContentNode operator[](const std::string& key) const;  // required member
  ContentNode operator[](size_t index) const;            // required element
  bool Has(const std::string& key) const;  // names `key` as a field the reader knows
  size_t Size() const;  // elements of an array
  bool IsArray() const { return value_->is_array(); }
  bool IsObject() const { return value_->is_object(); }
  std::vector<std::string> Keys() const;  // reads every member: the keys are data here

  static constexpr double kMaxMagnitude = 1e9;  // largest number a content float may hold

  int Int() const;  // any 32-bit whole number; beyond is an error, not a truncation
  int Int(int lo, int hi) const;
  float Float() const;  // finite, within ±kMaxMagnitude
  float Positive() const;
  Vector3 PositiveVec3() const;  // three sizes above 0
  bool Bool() const;
  std::string String() const;
  Vector3 Vec3() const;  // [x, y, z]
  Color ColorValue() const;  // [r, g, b, a?] in 0..1, or "#RRGGBB[AA]"

  // Optional members with a default.
  int Int(const std::string& key, int def) const { return Has(key) ? (*this)[key].Int() : def; }
  float Float(const std::string& key, float def) const { return Has(key) ? (*this)[key].Float() : def; }
  bool Bool(const std::string& key, bool def) const { return Has(key) ? (*this)[key].Bool() : def; }
  std::string String(const std::string& key, const std::string& def) const {
    return Has(key) ? (*this)[key].String() : def;
  }

  [[noreturn]] void Fail(const std::string& reason) const;
  const std::string& Path() const { return path_; }
  const std::string& File() const { return *file_; }
  const nlohmann::json& Json() const;  // the raw value: all of it counts as read

  ContentNode(const ContentNode& other);
  ContentNode& operator=(const ContentNode& other);
  ~ContentNode();

  struct ReadLog;

 private:
  ContentNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value,
              std::shared_ptr<const std::string> file, std::string path, std::shared_ptr<ReadLog> log);
  ContentNode Child(const nlohmann::json* value, std::string path) const;

  std::shared_ptr<const nlohmann::json> root_;  // keeps value_ alive
  const nlohmann::json* value_;
  std::shared_ptr<const std::string> file_;
  std::string path_;
  std::shared_ptr<ReadLog> log_;  // the file's reads while a check is open, else null
};

// Opened before the content is read and finished after: Finish throws a ContentError for the
// first field of a file loaded meanwhile that nothing read, with the known field one or two
// letters away when there is one. A part still held by a view when it finishes (a template that
// reads its section each time it builds) counts as read.
class ContentReadCheck {
 public:
  ContentReadCheck();
  ~ContentReadCheck();
  ContentReadCheck(const ContentReadCheck&) = delete;
  ContentReadCheck& operator=(const ContentReadCheck&) = delete;
  void Finish();
};

}  // namespace engine
