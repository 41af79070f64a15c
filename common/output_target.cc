#include "output_target.h"

namespace kit {

std::string BeginOutput(const std::string& path, OutputTarget* target) {
  *target = InspectOutput(path);
  unsigned long error = 0;
  return target->refusal != 0 ? std::string() : ClaimTempName(target->write_path, &error);
}

}  // namespace kit
