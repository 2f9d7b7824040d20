# The script reader needs the whole application (its commands come from every part), built with
# the fuzzer's instrumentation like everything else in a fuzz build.
add_executable(fuzz_script ScriptFuzz.cpp)
target_compile_options(fuzz_script PRIVATE -fsanitize=fuzzer,address)
target_link_options(fuzz_script PRIVATE -fsanitize=fuzzer,address)
target_link_libraries(fuzz_script PRIVATE quorrel_app)
list(APPEND FUZZ_TARGETS fuzz_script)
