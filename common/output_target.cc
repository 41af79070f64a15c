/*
 * Platform-neutral writers built on the inspect, claim, write and replace steps. BeginOutput
 * starts a writer, PendingOutput holds one claimed file until Finish or its destructor, and
 * WriteReplacing runs the whole cycle for a small file. The temporary name is claimed beside
 * write_path rather than beside the given path.
 */
#include "output_target.h"

#include <cstdio>

namespace kit {

std::string BeginOutput(const std::string& path, OutputTarget* target) {
  *target = InspectOutput(path);
  unsigned long error = 0;
  // The claim's own error is dropped, so an empty name is the only failure a caller sees.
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
  // Clearing temp_ before Abandon keeps the file just placed from being removed.
  if (placed) temp_.clear();
  Abandon();
  return placed;
}

void PendingOutput::Abandon() {
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

unsigned long WriteReplacing(const std::string& path, std::string_view bytes) {
  const OutputTarget target = InspectOutput(path);
  if (target.refusal != 0) return target.refusal;
  unsigned long error = 0;
  const std::string temp = ClaimTempName(target.write_path, &error);
  if (temp.empty()) return error;
  if (WriteTempFile(temp, bytes, target.exists ? target.mode : 0, &error) &&
      ReplaceTarget(temp, target.write_path, &error))
    return 0;
  std::remove(temp.c_str());
  return error;
}

}  // namespace kit
