#include "engine/platform/ContentNode.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/platform/ContentError.h"
#include "engine/platform/DataFile.h"

namespace engine {

ContentNode ContentNode::Load(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ContentError(path, "", "is a folder, not a content file");
  std::string bytes, error;
  if (!DataFile::Read(path, bytes, error)) throw ContentError(path, "", "cannot be read");
  try {
    return FromJson(nlohmann::json::parse(bytes), path);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers too large for any type (1e999), which the parser throws as
    // out of range.
    throw ContentError(path, "", std::string("is not valid JSON: ") + e.what());
  }
}

ContentNode ContentNode::FromJson(nlohmann::json value, const std::string& file) {
  auto root = std::make_shared<const nlohmann::json>(std::move(value));
  const nlohmann::json* ptr = root.get();
  return ContentNode(std::move(root), ptr, std::make_shared<const std::string>(file), "");
}

void ContentNode::Fail(const std::string& reason) const { throw ContentError(*file_, path_, reason); }

ContentNode ContentNode::operator[](const std::string& key) const {
  std::string path = path_.empty() ? key : path_ + "." + key;
  if (!value_->is_object()) Fail("is not an object");
  auto it = value_->find(key);
  if (it == value_->end()) throw ContentError(*file_, path, "is missing");
  return ContentNode(root_, &*it, file_, path);
}

ContentNode ContentNode::operator[](size_t index) const {
  std::string path = path_ + "[" + std::to_string(index) + "]";
  if (!value_->is_array()) Fail("is not a list");
  if (index >= value_->size()) throw ContentError(*file_, path, "is missing");
  return ContentNode(root_, &(*value_)[index], file_, path);
}

bool ContentNode::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

size_t ContentNode::Size() const {
  if (!value_->is_array()) Fail("is not a list");
  return value_->size();
}

std::vector<std::string> ContentNode::Keys() const {
  if (!value_->is_object()) Fail("is not an object");
  std::vector<std::string> keys;
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

int ContentNode::Int() const { return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

int ContentNode::Int(int lo, int hi) const {
  if (!value_->is_number_integer()) Fail("must be a whole number");
  // Read wide first: a number beyond the type is an error, never a truncated value.
  bool huge = value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  int64_t v = huge ? 0 : value_->get<int64_t>();
  if (huge || v < lo || v > hi) Fail("must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

float ContentNode::Float() const {
  if (!value_->is_number()) Fail("must be a number");
  double d = value_->get<double>();
  // Content numbers are sizes, times, gains and forces; beyond this they only overflow later.
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
    Fail("must be a finite number from -1e9 to 1e9");
  return static_cast<float>(d);
}

float ContentNode::Positive() const {
  float f = Float();
  if (f <= 0.0f) Fail("must be greater than 0");
  return f;
}

Vector3 ContentNode::PositiveVec3() const {
  Vector3 v = Vec3();
  if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f) Fail("must be three sizes greater than 0");
  return v;
}

bool ContentNode::Bool() const {
  if (!value_->is_boolean()) Fail("must be true or false");
  return value_->get<bool>();
}

std::string ContentNode::String() const {
  if (!value_->is_string()) Fail("must be a text");
  return value_->get<std::string>();
}

Vector3 ContentNode::Vec3() const {
  if (!value_->is_array() || value_->size() != 3) Fail("must be a list of three numbers [x, y, z]");
  return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

Color ContentNode::ColorValue() const {
  if (value_->is_string()) {
    std::string s = value_->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
      return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }
    Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  if (!value_->is_array() || value_->size() < 3 || value_->size() > 4)
    Fail("must be a colour [r, g, b] or [r, g, b, a] in 0..1");
  Color c{(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float(), value_->size() == 4 ? (*this)[3].Float() : 1.0f};
  return c;
}

}  // namespace engine
