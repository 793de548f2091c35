# The asset tests read what the baker wrote, and run the baker again to check it repeats itself.
add_dependencies(tests_${name} tavix_assets)
if(TARGET tavix_assetbaker)
  target_compile_definitions(tests_${name} PRIVATE
    TAVIX_ASSETBAKER_EXE="$<TARGET_FILE:tavix_assetbaker>")
endif()
target_compile_definitions(tests_${name} PRIVATE TAVIX_TEST_ICONS_DIR="${TAVIX_ICONS_DIR}")
