# The start-up tests load the baked atlases and font.
if(TARGET tavix_assets)
  add_dependencies(tests_${name} tavix_assets)
endif()
