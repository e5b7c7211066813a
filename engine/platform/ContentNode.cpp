/*
 * Parses JSON into a shared constant tree and hands out views that convert one value at a time,
 * throwing a ContentError with the value's path when its kind or range is wrong. Load runs the
 * text through DuplicateKeys first, then parses it again into the tree that FromJson wraps. While
 * a ContentReadCheck is open, FromJson gives the views one ReadLog per file name, and they note
 * there what they take, ask for and still hold. Finish walks each logged tree against those notes,
 * so a file loaded before the check opened is not covered.
 */
#include "engine/platform/ContentNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "engine/platform/ContentError.h"
#include "engine/platform/DataFile.h"

namespace engine {

// What the readers of one file did while a check is open, shared by every load of that file.
struct ContentNode::ReadLog {
  std::string file;
  // Held here as well as in the views, since Finish may run after the last view of the file is
  // gone.
  std::shared_ptr<const nlohmann::json> root;  // the first load's tree, walked by the check
  std::set<std::string> read;                  // paths of the members read
  std::set<std::string> whole;                 // paths read raw, all below included
  // Goes up in the constructors and down in the destructor; an entry back at 0 stays in the map
  // but no longer covers its path.
  std::map<std::string, int> live;             // views alive, by path
  // Filled by asking, whether or not the field was there, so an absent optional field can still be
  // suggested for a misspelt one.
  std::map<std::string, std::set<std::string>> known;  // field names asked for, by object path with [] for indices
};

namespace {

struct CheckSession {
  bool open = false;
  std::map<std::string, std::shared_ptr<ContentNode::ReadLog>> files;
};

// One session for the whole program, built on first use, so FromJson finds the open check without
// being handed it.
CheckSession& Session() {
  static CheckSession session;
  return session;
}

// "weapons[3].silhouette" -> "weapons[].silhouette": one set of names for every element of a list.
std::string Pattern(const std::string& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    out.push_back(path[i]);
    // Skips the index: in "a[12].b" the inner loop stops on the 2 and the next turn copies the
    // closing bracket, which gives "a[].b".
    if (path[i] == '[') {
      while (i + 1 < path.size() && path[i + 1] != ']') ++i;
    }
  }
  return out;
}

std::string MemberPath(const std::string& object, const std::string& key) { return object.empty() ? key : object + "." + key; }

// Finds a key written twice in one object while the text is parsed; JSON lets the last one win
// without a word.
class DuplicateKeys : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DuplicateKeys(std::string file) : file_(std::move(file)) {}
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // The path must be taken before Value() moves the enclosing list on: the first object of
    // "weapons" is "weapons[0]", and the list's index is 1 afterwards. Value() in turn must run
    // before the push, or it would look at the new frame instead of the enclosing one.
    std::string path = Here();
    Value();
    frames_.push_back({false, 0, path, {}, ""});
    return true;
  }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    // Each open object has its own key set, so the same name in a nested or neighbouring object is
    // no duplicate. The ContentError passes through the catch in Load, which takes only the JSON
    // library's exceptions.
    if (!f.keys.insert(k).second) throw ContentError(file_, MemberPath(f.path, k), "is written twice; keep one");
    f.key = k;
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    std::string path = Here();
    Value();
    frames_.push_back({true, 0, path, {}, ""});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw ContentError(file_, "", std::string("is not valid JSON: ") + e.what());
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string path;
    std::set<std::string> keys;
    std::string key;
  };
  // The path of the value about to start.
  std::string Here() const {
    if (frames_.empty()) return "";
    const Frame& f = frames_.back();
    return f.array ? f.path + "[" + std::to_string(f.index) + "]" : MemberPath(f.path, f.key);
  }
  bool Value() {
    // Only lists count their values; inside an object the place is given by the last key instead.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  std::string file_;
  std::vector<Frame> frames_;
};

// Fewest single-letter insertions, removals and replacements that turn a into b, so "damge" and
// "damage" are 1 apart. One row of the usual table is enough: diagonal keeps the value up and to
// the left, which the row has already overwritten.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The first member under `value` that no reader asked for, as a ContentError; none: nothing.
void CheckRead(const ContentNode::ReadLog& log, const nlohmann::json& value, const std::string& path) {
  // A raw read or a live view covers everything below its path. A view of the root still held at
  // Finish therefore covers the whole file.
  if (log.whole.count(path)) return;
  auto alive = log.live.find(path);
  if (alive != log.live.end() && alive->second > 0) return;
  if (value.is_array()) {
    // Elements are not logged when they are indexed, so a skipped one shows up only through the
    // unread members of an object in it; plain numbers and texts in a list are not reported.
    for (size_t i = 0; i < value.size(); ++i) CheckRead(log, value[i], path + "[" + std::to_string(i) + "]");
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    std::string member = MemberPath(path, it.key());
    // Reading an object does not cover its members, so the walk goes on below it.
    if (log.read.count(member)) {
      CheckRead(log, it.value(), member);
      continue;
    }
    std::string reason = "is not a field the game knows";
    auto names = log.known.find(Pattern(path));
    if (names != log.known.end()) {
      std::string best;
      // Starting at 3 with a strict comparison admits distances 1 and 2, and the first name in
      // sorted order wins a tie. Distance 0 is possible, when the field was only tested with Has
      // or was read in another element of the list, and suggesting the same name would not help.
      size_t bestDistance = 3;
      for (const std::string& name : names->second) {
        size_t d = EditDistance(it.key(), name);
        if (d > 0 && d < bestDistance) {
          best = name;
          bestDistance = d;
        }
      }
      if (!best.empty()) reason += "; did you mean \"" + best + "\"?";
    }
    throw ContentError(log.file, member, reason);
  }
}

}  // namespace

ContentNode::ContentNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value,
                         std::shared_ptr<const std::string> file, std::string path, std::shared_ptr<ReadLog> log)
    : root_(std::move(root)), value_(value), file_(std::move(file)), path_(std::move(path)), log_(std::move(log)) {
  // The count belongs to this view and is given back in the destructor, so every way of making a
  // view has to add one. As the copy operations are declared, there is no implicit move, and
  // moving a view copies it and counts it too.
  if (log_) ++log_->live[path_];
}

ContentNode::ContentNode(const ContentNode& other)
    : root_(other.root_), value_(other.value_), file_(other.file_), path_(other.path_), log_(other.log_) {
  if (log_) ++log_->live[path_];
}

ContentNode& ContentNode::operator=(const ContentNode& other) {
  if (this == &other) return *this;
  // The old path has to be released before path_ and log_ are overwritten, or the count would come
  // off the wrong entry. Self-assignment has already returned by then.
  if (log_) --log_->live[path_];
  root_ = other.root_;
  value_ = other.value_;
  file_ = other.file_;
  path_ = other.path_;
  log_ = other.log_;
  if (log_) ++log_->live[path_];
  return *this;
}

ContentNode::~ContentNode() {
  if (log_) --log_->live[path_];
}

ContentNode ContentNode::Child(const nlohmann::json* value, std::string path) const {
  // Sharing root_ lets the child outlive the view it came from.
  return ContentNode(root_, value, file_, std::move(path), log_);
}

const nlohmann::json& ContentNode::Json() const {
  if (log_) log_->whole.insert(path_);
  return *value_;
}

ContentReadCheck::ContentReadCheck() {
  // Opening a check discards whatever an earlier one recorded, so only one can be in use at a
  // time.
  Session().files.clear();
  Session().open = true;
}

ContentReadCheck::~ContentReadCheck() {
  // Reached without Finish, for instance when a ContentError unwinds the stack, this drops the
  // logs unchecked. After Finish there is nothing left to drop.
  Session().open = false;
  Session().files.clear();
}

void ContentReadCheck::Finish() {
  CheckSession& session = Session();
  // Closed and emptied before the walk, because CheckRead may throw; the session is then already
  // clear for the next check. Files are walked in name order, and the first unread field ends it.
  session.open = false;
  auto files = std::move(session.files);
  session.files.clear();
  for (const auto& [file, log] : files) CheckRead(*log, *log->root, "");
}

ContentNode ContentNode::Load(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ContentError(path, "", "is a folder, not a content file");
  std::string bytes, error;
  if (!DataFile::Read(path, bytes, error)) throw ContentError(path, "", "cannot be read");
  try {
    // This pass builds no tree and only looks for repeated keys; it has to come first, since the
    // parse below would keep just one of the two values.
    DuplicateKeys keys(path);
    nlohmann::json::sax_parse(bytes, &keys);
    return FromJson(nlohmann::json::parse(bytes), path);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers too large for any type (1e999), which the parser throws as
    // out of range.
    throw ContentError(path, "", std::string("is not valid JSON: ") + e.what());
  }
}

ContentNode ContentNode::FromJson(nlohmann::json value, const std::string& file) {
  auto root = std::make_shared<const nlohmann::json>(std::move(value));
  // Taken before root is moved into the view; the tree itself stays where it is, so the pointer
  // remains valid.
  const nlohmann::json* ptr = root.get();
  std::shared_ptr<ReadLog> log;
  if (Session().open) {
    std::shared_ptr<ReadLog>& entry = Session().files[file];
    // A later load of the same file gets the existing log, so a field counts as read if the views
    // of either load read it.
    if (!entry) entry = std::make_shared<ReadLog>(ReadLog{file, root, {}, {}, {}, {}});
    log = entry;
  }
  return ContentNode(std::move(root), ptr, std::make_shared<const std::string>(file), "", std::move(log));
}

void ContentNode::Fail(const std::string& reason) const { throw ContentError(*file_, path_, reason); }

ContentNode ContentNode::operator[](const std::string& key) const {
  std::string path = path_.empty() ? key : path_ + "." + key;
  if (!value_->is_object()) Fail("is not an object");
  // Noted before the lookup, so the name is known even if this object lacks it. A missing member
  // is reported under its own path, a value of the wrong kind under this view's.
  if (log_) log_->known[Pattern(path_)].insert(key);
  auto it = value_->find(key);
  if (it == value_->end()) throw ContentError(*file_, path, "is missing");
  if (log_) log_->read.insert(path);
  return Child(&*it, path);
}

ContentNode ContentNode::operator[](size_t index) const {
  std::string path = path_ + "[" + std::to_string(index) + "]";
  if (!value_->is_array()) Fail("is not a list");
  if (index >= value_->size()) throw ContentError(*file_, path, "is missing");
  return Child(&(*value_)[index], path);
}

bool ContentNode::Has(const std::string& key) const {
  // Only makes the name known: a field that is tested but not taken with operator[] still counts
  // as unread. A value that is not an object gives false instead of an error.
  if (log_) log_->known[Pattern(path_)].insert(key);
  return value_->is_object() && value_->contains(key);
}

size_t ContentNode::Size() const {
  if (!value_->is_array()) Fail("is not a list");
  return value_->size();
}

std::vector<std::string> ContentNode::Keys() const {
  if (!value_->is_object()) Fail("is not an object");
  std::vector<std::string> keys;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    keys.push_back(it.key());
    // Marks the direct members only; what lies inside them still has to be read through views.
    if (log_) log_->read.insert(MemberPath(path_, it.key()));
  }
  return keys;
}

int ContentNode::Int() const { return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

int ContentNode::Int(int lo, int hi) const {
  // Goes by how the number is written: 3 passes, while 3.0 is parsed as a floating-point number
  // and refused.
  if (!value_->is_number_integer()) Fail("must be a whole number");
  // Read wide first: a number beyond the type is an error, never a truncated value.
  bool huge = value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  // 9223372036854775808 would not fit int64_t, so it is not converted; the 0 is a filler and huge
  // alone makes the test below fail. Both limits are inclusive.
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
  // Tested after narrowing to float, so a tiny positive number such as 1e-60, which becomes 0, is
  // refused as well.
  float f = Float();
  if (f <= 0.0f) Fail("must be greater than 0");
  return f;
}

Vector3 ContentNode::PositiveVec3() const {
  Vector3 v = Vec3();
  // Names the whole list, whereas a component that is no number fails inside Vec3() under its own
  // index, such as "size[1]".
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
      // The checks above leave only hex digits in pairs, so stoi cannot throw. "#FF8000" gives
      // 255, 128 and 0 from positions 1, 3 and 5, and alpha 255 because there is no fourth pair.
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
