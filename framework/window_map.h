// The map from a dialog's window to its dialog object. An entry lives from the
// window's WM_INITDIALOG until it is destroyed; a lookup never adds one. Safe
// for dialogs on several threads; an empty map holds no memory.
#pragma once

#include <map>
#include <mutex>

namespace framework {

template <class Window, class Object>
class WindowMap {
  public:
    // May throw std::bad_alloc.
    void add(Window window, Object* object) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.insert_or_assign(window, object);
    }
    // The window's object, or null.
    Object* find(Window window) const {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = entries_.find(window);
        return it == entries_.end() ? nullptr : it->second;
    }
    void remove(Window window) noexcept {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.erase(window);
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::map<Window, Object*> entries_;
};

}  // namespace framework
