#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Names one subscription; the same type for every event, so holders need not spell the event's
// arguments.
struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A multicast list of handlers, called in subscription order. A handler may unsubscribe itself
// (or another) while the event is being raised: removed handlers are not called again, and
// handlers added during a raise are first called by the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = EventToken;

  Token Subscribe(Handler h) {
    handlers_.push_back({nextId_, std::move(h)});
    return Token{nextId_++};
  }

  void Unsubscribe(Token& token) {
    for (auto& e : handlers_) {
      if (e.id == token.id) e.id = 0;
    }
    token = {};
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      Handler h = handlers_[i].fn;  // the list may grow while h runs
      h(args...);
    }
    if (--raising_ == 0) Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& e : handlers_) n += e.id != 0;
    return n;
  }
  void Clear() {
    for (auto& e : handlers_) e.id = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    uint64_t id;
    Handler fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }

  std::vector<Entry> handlers_;
  uint64_t nextId_ = 1;
  int raising_ = 0;
};

}  // namespace engine
