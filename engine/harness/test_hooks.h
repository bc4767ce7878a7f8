#pragma once
// What the program's own tests may ask of it through the environment: faults they cannot
// bring about from outside.  Nothing changes while the variables are unset.
//   LANTERN_TEST_RENAME_DELAY_MS=N  every rename of a safe write (atomic_write.h) waits
//       N milliseconds first (at most 60,000), so the tests of the ways out of the program
//       meet slot writes still in flight on the writer's thread.
#include <memory>

namespace lantern {

class FileOperations;
class ScopedFileOperations;

class EnvironmentTestHooks {
public:
    // Reads the variables and puts what they ask in place, for as long as this lives
    // (made before any thread writes a file).
    EnvironmentTestHooks();
    ~EnvironmentTestHooks();
    EnvironmentTestHooks(const EnvironmentTestHooks&) = delete;
    EnvironmentTestHooks& operator=(const EnvironmentTestHooks&) = delete;

private:
    std::unique_ptr<FileOperations> slowRenames_;
    std::unique_ptr<ScopedFileOperations> inUse_;
};

}  // namespace lantern
