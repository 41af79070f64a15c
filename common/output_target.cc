#include "output_target.h"

#include <cstdio>

namespace kit {

std::string BeginOutput(const std::string& path, OutputTarget* target) {
  *target = InspectOutput(path);
  unsigned long error = 0;
  return target->refusal != 0 ? std::string() : ClaimTempName(target->write_path, &error);
}

bool PendingOutput::Begin(const std::string& path, OutputTarget* target) {
  Abandon();
  temp_ = BeginOutput(path, target);
  target_ = target->write_path;
  return !temp_.empty();
}

bool PendingOutput::Finish(bool complete) {
  unsigned long error = 0;
  const bool placed = complete && !temp_.empty() && ReplaceTarget(temp_, target_, &error);
  if (placed) temp_.clear();
  Abandon();
  return placed;
}

void PendingOutput::Abandon() {
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

}  // namespace kit
