#pragma once
// ChangeStamp: a number that a holder of game state renews whenever that state changes,
// so a reader that noted the number can tell, without looking at the state, that it is
// still what it read.  Numbers come from one process-wide counter and are never 0: no
// two holders, and no holder at two moments, share one, so a holder made at the address
// of a destroyed one (a new scene) never passes for it.  A copy is a different holder
// and gets a number of its own.
//
//   void ToolModel::AddTool(…) { …; stamp_.Renew(); }
//   uint64_t ToolModel::SavedStateStamp() const { return stamp_.Value(); }
#include <atomic>
#include <cstdint>

namespace lantern {

class ChangeStamp {
public:
    ChangeStamp() : value_(Next()) {}
    ChangeStamp(const ChangeStamp&) : value_(Next()) {}
    ChangeStamp& operator=(const ChangeStamp&) {
        value_ = Next();
        return *this;
    }

    void Renew() { value_ = Next(); }
    uint64_t Value() const { return value_; }

private:
    static uint64_t Next() {
        // Player threads of the simulator each run a game; the counter is shared.
        static std::atomic<uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    uint64_t value_;
};

}  // namespace lantern
