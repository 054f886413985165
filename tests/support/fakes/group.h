// group.h -- the fake of the group tool's services (core/above/group.h):
// each leaving of an empty level is counted.
#ifndef TESTS_SUPPORT_FAKES_GROUP_H
#define TESTS_SUPPORT_FAKES_GROUP_H

struct FakeGroup {
  int gooutEmpty = 0;  // calls of groupGooutEmpty
};

// The record the fake's functions write to.
FakeGroup& fakeGroup();

#endif
