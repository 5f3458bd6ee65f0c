// Whether the tests run under AddressSanitizer, which reserves terabytes of
// address space for its shadow memory: tests that bound a child process's
// address space skip themselves there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define OPT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef OPT_ADDRESS_SANITIZER
#define OPT_ADDRESS_SANITIZER 0
#endif

namespace opt::test {
constexpr bool UnderAddressSanitizer = OPT_ADDRESS_SANITIZER != 0;
}  // namespace opt::test
