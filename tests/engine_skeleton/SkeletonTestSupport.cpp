/*
 * Supplies the content root that SkeletonTest::SetUp installs before each test.
 */
#include "SkeletonTestSupport.h"

namespace skeletontest {

std::string fixtures() { return LETTROVA_SKELETON_FIXTURES; }

} // namespace skeletontest
