// Errors of the page's own script, as C++ errors: a call whose script throws
// (a browser without a feature it uses, a canvas it cannot read) reports its
// message here, and the C++ side raises it, so that a click's error is reported
// and unwinds as any other does.
#pragma once

namespace ui::web {

// Where one call's script writes its error.
class ScriptError {
 public:
  char* Buffer() { return message_; }
  int Size() const { return sizeof message_; }
  // Raises std::runtime_error "`what`: message" if the call's script failed.
  void Check(int failed, const char* what) const;

 private:
  char message_[256] = {};
};

}  // namespace ui::web
