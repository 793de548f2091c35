# The bad-input tests run the whole game on the baked assets, and start the built program itself.
if(TARGET tavix_assets)
  add_dependencies(tests_${name} tavix_assets)
endif()
if(TARGET tavix)
  add_dependencies(tests_${name} tavix)
  target_compile_definitions(tests_${name} PRIVATE TAVIX_PROGRAM="$<TARGET_FILE:tavix>")
endif()
# A test holds the desktop's data-folder lock itself, as a first copy of the game would.
if(TARGET tavix_sdl)
  target_link_libraries(tests_${name} PRIVATE tavix_sdl)
endif()
