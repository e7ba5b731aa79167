#include "Classes/AppDelegate.h"
#include "desktop/Runner.h"

#include <malloc.h>

#include <memory>

namespace {
// Pictures are large blocks that come and go with the screens. Each gets a
// mapping of its own, so a freed one goes back to the system at once; left
// to itself glibc raises this threshold as large blocks are freed, and they
// then pile up in the heap.
constexpr int kOwnMappingFromBytes = 128 * 1024;
} // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    return lettrova::runDesktop(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
