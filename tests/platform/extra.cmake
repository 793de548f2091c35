# The web backend's plain C++ parts (its options and key table) are tested here, natively.
target_sources(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/web/WebOptions.cpp)
