/*
 * Holds the process-wide backend that screen and keyboard services draw through.
 */
#include "platform/backend.h"

#include "platform/headless.h"

namespace platform {
namespace {
std::unique_ptr<Backend>& Slot() {
  // Created on first use, so a headless backend exists before any terminal is set.
  static std::unique_ptr<Backend> backend = std::make_unique<HeadlessBackend>();
  return backend;
}
} // namespace

Backend& CurrentBackend() { return *Slot(); }
void SetBackend(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

} // namespace platform
