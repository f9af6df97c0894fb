#pragma once

// Marks a function whose loops gain from wider vector instructions: on x86-64
// the compiler builds a clone for each instruction set named and a plain one,
// and the program picks the best its processor runs when it loads, as in
// VECTOR_CLONES("arch=x86-64-v4", "avx2") void f(). Elsewhere the function is
// built once; so under ThreadSanitizer, whose instrumented code cannot run in
// the clone chooser, which runs before its runtime is set up; and with clang,
// which leaves out the chooser of a clone that its own file does not call.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define VECTOR_CLONES(...) __attribute__((target_clones(__VA_ARGS__, "default")))
#else
#define VECTOR_CLONES(...)
#endif
