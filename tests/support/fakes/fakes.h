// fakes.h -- the fakes of the modules above the core, for the tests that
// link the core (or the user interface) without them.
//
// Each header of core/above/ has a fake here (fakes/<header>.cpp) that
// defines every function of that header and forwards it to a record of
// std::function members, one per function, named as the function. A test
// sets a member by assignment to watch or steer the calls; the defaults do
// what the module's stand-in does (nothing, no answer). Every record is put
// back to its defaults before each test (the tests' main calls fakesReset).
#ifndef TESTS_SUPPORT_FAKES_FAKES_H
#define TESTS_SUPPORT_FAKES_FAKES_H

// Puts every fake linked into the test program back to its defaults.
void fakesReset(void);

// How a fake takes part in fakesReset: it registers its reset once, at
// static initialisation. Returns true.
bool fakesRegisterReset(void (*reset)(void));

#endif
