#pragma once

namespace testing_support {

/// Makes file permissions bind this thread while it lives, also when the tests run as root: it
/// lowers the capabilities that let root read and write any file, and raises them again when it
/// goes. Without it a file of mode 0000 is still readable to root.
class FilePermissionGuard {
 public:
  FilePermissionGuard();
  ~FilePermissionGuard();
  FilePermissionGuard(const FilePermissionGuard&) = delete;
  FilePermissionGuard& operator=(const FilePermissionGuard&) = delete;

  /// Whether permissions now bind (false if the capabilities could not be lowered).
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool lowered_ = false;
  unsigned effective_[2] = {0, 0};
};

}  // namespace testing_support
